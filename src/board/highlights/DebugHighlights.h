/*
 * Declares highlights that react to `Highlight` and `Select` by setting a material at once, with
 * no animation. The base class owns both flags, and its subclasses supply only `UpdateMaterial`.
 */
#pragma once

#include "board/highlights/IBoardHighlight.h"
#include "kit/Kit.h"

namespace Engine {
class Material;
class MeshRenderer;
} // namespace Engine

namespace KVB::Dravik::Board {

/// A highlight for test boards, which only swaps a renderer's material.
class MaterialHighlight : public Component, public IBoardHighlight {
public:
    static void Describe(Fields<MaterialHighlight>& fields);

    void Initialise(int) final {}
    bool IsHighlighted() const final { return m_IsHighlighted; }
    bool IsSelected() const final { return m_IsSelected; }
    void Highlight(bool active, bool single) final;
    void Select(bool selected) final;
    // There is no animation to play, so a trigger leaves both flags alone.
    void Trigger() final {}

    // Runs after a flag has changed, so it can read the new values through `IsSelected` and
    // `IsHighlighted`.
    virtual void UpdateMaterial() = 0;

protected:
    void OnCreated() override;
    /// None while the highlight is at rest.
    std::shared_ptr<Material> ActiveMaterial() const;

    // Empty if no renderer was found; each `UpdateMaterial` has to check.
    Ref<MeshRenderer> m_RendererToChangeMaterial;

private:
    std::shared_ptr<Material> m_Highlighted, m_Selected;
    bool m_IsHighlighted = false;
    bool m_IsSelected = false;
};

class DebugTileHighlight final : public MaterialHighlight {
public:
    static void Describe(Fields<DebugTileHighlight>& fields);

    void UpdateMaterial() override;

private:
    std::shared_ptr<Material> m_Free, m_Action, m_Room, m_SpawnPoint;
};

class DebugRoomHighlight final : public MaterialHighlight {
public:
    static void Describe(Fields<DebugRoomHighlight>& fields);

    void UpdateMaterial() override;

private:
    std::shared_ptr<Material> m_Normal;
};

} // namespace KVB::Dravik::Board
