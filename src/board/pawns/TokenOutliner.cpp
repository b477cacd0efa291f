/*
 * Swaps the material of a token's mesh for an outline material and moves that material's alpha a
 * little each frame. Outline puts the material on and RemoveOutline only changes the state;
 * OnFrame carries the fade to its end and then gives the token its first material back. A static
 * reference to the token outlined last links the instances, so that a new outline ends the one
 * before it.
 */
#include "board/pawns/TokenOutliner.h"

#include "engine/render/MeshRenderer.h"

namespace KVB::Dravik {

REGISTER_TYPE(TokenOutliner);

void TokenOutliner::Describe(Fields<TokenOutliner>& fields) {
    fields.Add("m_TokenTexture", &TokenOutliner::m_TokenTexture);
    fields.Add("m_outlineMaterial", &TokenOutliner::m_outlineMaterial).Required();
    fields.Add("m_FadeInDurationInSec", &TokenOutliner::m_FadeInDurationInSec);
}

void TokenOutliner::OnCreated() {
    m_tokenRender = Self().FindInChildren<MeshRenderer>(Search::All);
    if (!m_tokenRender)
        return;
    m_tokenMaterial = m_tokenRender->GetMaterial();
    if (s_outlineColorNameId < 0)
        s_outlineColorNameId = Shader::PropertyToId("_OutlineColor");

    // A copy, because one token fades out while the next fades in.
    m_outlineMaterial = m_outlineMaterial->Copy();
    m_outlineColor = m_outlineMaterial->GetColor(s_outlineColorNameId).WithAlpha(0);
    m_outlineMaterial->SetColor(s_outlineColorNameId, m_outlineColor);
}

void TokenOutliner::Outline() {
    // A token that is fading out ignores the call until its fade has ended. One that is fading in
    // gets through: as the current token it is first set to FadeOut below, and then back to
    // FadeIn.
    if (!m_tokenRender || m_State == State::Outlined || m_State == State::FadeOut)
        return;
    RemoveOutlineFromPrevious();
    s_currentOutlinedToken = this;
    m_State = State::FadeIn;
    if (m_TokenTexture)
        m_outlineMaterial->SetMainTexture(m_TokenTexture);
    m_tokenRender->SetMaterial(m_outlineMaterial);
}

void TokenOutliner::RemoveOutline() {
    if (m_State == State::FadeIn || m_State == State::Outlined)
        m_State = State::FadeOut;
}

void TokenOutliner::RemoveOutlineFromPrevious() {
    if (s_currentOutlinedToken)
        s_currentOutlinedToken->RemoveOutline();
}

void TokenOutliner::OnFrame() {
    if (m_State != State::FadeIn && m_State != State::FadeOut)
        return;
    const float goal = m_State == State::FadeIn ? 1 : 0;
    // A fade that turns round goes on from the alpha it has: at 0.25 seconds for a full fade, one
    // stopped at 0.4 is gone after 0.1.
    m_outlineColor.a = MoveTowards(m_outlineColor.a, goal, Time::Delta() / m_FadeInDurationInSec);
    m_outlineMaterial->SetColor(s_outlineColorNameId, m_outlineColor);
    if (m_outlineColor.a != goal)
        return;

    m_State = m_State == State::FadeIn ? State::Outlined : State::NoOutline;
    if (m_State == State::NoOutline)
        m_tokenRender->SetMaterial(m_tokenMaterial);
}

} // namespace KVB::Dravik
