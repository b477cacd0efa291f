#pragma once

#include "kit/Kit.h"

namespace Engine {
class Material;
class MeshRenderer;
class Texture;
} // namespace Engine

namespace KVB::Dravik {

/// Fades an outline in and out around the first mesh below its object. Outlining one token takes it off the last.
class TokenOutliner final : public Component {
public:
    enum class State { NoOutline, FadeIn, Outlined, FadeOut };

    static void Describe(Fields<TokenOutliner>& fields);
    static void RemoveOutlineFromPrevious();

    void Outline();
    void RemoveOutline();
    State CurrentState() const { return m_State; }

private:
    void OnCreated() override;
    void OnFrame() override;

    static inline Ref<TokenOutliner> s_currentOutlinedToken;
    static inline int s_outlineColorNameId = -1;

    std::shared_ptr<Texture> m_TokenTexture;
    std::shared_ptr<Material> m_outlineMaterial;
    float m_FadeInDurationInSec = 0.25f;

    /// Its alpha is how far the fade has come.
    Color m_outlineColor = kClear;
    std::shared_ptr<Material> m_tokenMaterial;
    Ref<MeshRenderer> m_tokenRender;
    State m_State = State::NoOutline;
};

} // namespace KVB::Dravik
