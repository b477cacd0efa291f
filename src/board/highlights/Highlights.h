#pragma once

#include "board/highlights/IBoardHighlight.h"
#include "kit/Kit.h"

namespace Engine {
class Animator;
}

namespace KVB::Dravik {

class Property;

/// The veil over the corridors while there are several lit tiles to choose from.
class GridHighlight final : public Component {
public:
    static void Describe(Fields<GridHighlight>& fields);

    void Show();
    void Hide();

private:
    Ref<Animator> m_GridHighlightAnimator;
};

} // namespace KVB::Dravik

namespace KVB::Dravik::Board {

/// A highlight that shows itself through animators. A trigger lasts until its animator reaches "Invisible".
class AnimatedHighlight : public Component, public IBoardHighlight {
public:
    static void Describe(Fields<AnimatedHighlight>& fields);

    bool IsHighlighted() const final { return m_IsHighlighted; }
    bool IsSelected() const final { return m_IsSelected; }
    void Highlight(bool active, bool single) override;
    void Select(bool selected) final;
    void Trigger() final;

protected:
    void OnCreated() override;
    virtual void UpdateState();
    /// What plays a selection and a tap.
    virtual Ref<Animator> SelectedAnimator() const { return m_HighlightAnimator; }

    Ref<Animator> m_HighlightAnimator;

private:
    Routine AwaitEndOfTrigger();

    bool m_IsHighlighted = false;
    bool m_IsSelected = false;
    bool m_IsTriggered = false;
};

/// Also dims its room while a roll reaches other rooms but not this one.
class RoomHighlight final : public AnimatedHighlight {
public:
    static bool IsRoomDimmingEnabled() { return m_IsRoomDimmingEnabled; }
    static void SetIsRoomDimmingEnabled(bool enabled) { m_IsRoomDimmingEnabled = enabled; }

    void Initialise(int roomCardId) override { m_RoomCardId = roomCardId; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnHighlightedRoomsChanged(const Property& cardIds);

    static inline bool m_IsRoomDimmingEnabled = true;

    int m_RoomCardId = 0;
};

/// The marker of a corridor tile. Other tiles keep the flags but show nothing: a door shows through its room.
class PulsingTileHighlight final : public AnimatedHighlight {
public:
    static void Describe(Fields<PulsingTileHighlight>& fields);

    void Initialise(int) override {}
    void Highlight(bool active, bool single) override;

private:
    void OnCreated() override;
    void UpdateState() override;
    Ref<Animator> SelectedAnimator() const override { return m_SelectedAnimator; }

    /// Where the marker floats while the veil is shown.
    float m_GridHeightInWorld = 0;
    Ref<Object> m_Anchor;
    Ref<Animator> m_SelectedAnimator;
    Ref<Object> m_EditorRepresentation;
    bool m_IsSingle = false;
};

} // namespace KVB::Dravik::Board
