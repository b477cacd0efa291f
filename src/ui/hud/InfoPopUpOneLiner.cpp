/*
 * Shows a one-line banner driven by a stack of texts and by animator flags. Push activates the
 * object, puts the text on top and sets the flag of the chosen animation; Pop restores the text
 * below or, at the last one, calls Hide. Hide merely starts the disappearing: OnFrame deactivates
 * the object later, when the animator has settled in its Hidden state.
 */
#include "ui/hud/InfoPopUpOneLiner.h"

#include "engine/animation/Animator.h"
#include "shell/Database.h"
#include "shell/UITextParser.h"

namespace KVB::Dravik {

REGISTER_TYPE(InfoPopUpOneLiner);

void InfoPopUpOneLiner::Describe(Fields<InfoPopUpOneLiner>& fields) {
    fields.Add("m_MainAnchor", &InfoPopUpOneLiner::m_MainAnchor).Required();
    fields.Add("m_IfDisplayTop", &InfoPopUpOneLiner::m_IfDisplayTop);
    fields.Add("m_IfDisplayBottom", &InfoPopUpOneLiner::m_IfDisplayBottom);
}

void InfoPopUpOneLiner::OnCreated() {
    m_Animator = Self().FindInChildren<Animator>(Search::All);
    m_TextParser = Self().FindInChildren<UI::UITextParser>(Search::All);
    m_LocalUIDatabase = Self().FindInChildren<Database>(Search::All);
}

void InfoPopUpOneLiner::OnFrame() {
    // Push sets 2, which skips three frames (2, 1, 0) and checks on the fourth; without the delay
    // the old Hidden state could deactivate a banner that was just shown.
    if (m_framesToSkip >= 0)
        --m_framesToSkip;
    else if (m_Animator->CurrentState().Is("Hidden") && !m_Animator->IsInTransition())
        Self().SetActive(false);
}

void InfoPopUpOneLiner::Show(AppearAnimationType animation, std::string text, Location location) {
    m_TextStack.clear();
    Push(animation, std::move(text), location);
}

void InfoPopUpOneLiner::Push(AppearAnimationType animation, std::string text, Location location) {
    const bool isTop = location == Location::Top;
    const Vec2 edge{0.5f, isTop ? 1 : 0};
    m_MainAnchor->SetAnchors(edge, edge);
    m_MainAnchor->SetAnchoredPosition({m_MainAnchor->AnchoredPosition().x, isTop ? m_IfDisplayTop : m_IfDisplayBottom});

    Self().SetActive(true);
    ClearAnimation();
    m_TextStack.push_back(text);
    m_TextParser->SetTemplate(std::move(text));
    m_framesToSkip = 2;
    m_Animator->SetBool(EnumName(animation), true);
}

void InfoPopUpOneLiner::Pop(DisappearAnimationType animationIfLast) {
    if (m_TextStack.size() < 2)
        return Hide(animationIfLast);
    // The text alone changes here: no animation replays, and the banner stays where the last Push
    // placed it.
    m_TextStack.pop_back();
    m_TextParser->SetTemplate(m_TextStack.back());
}

void InfoPopUpOneLiner::Hide(DisappearAnimationType animation) {
    if (!Self().IsActive())
        return;
    m_TextStack.clear();
    ClearAnimation();
    m_Animator->SetBool(EnumName(animation), true);
}

void InfoPopUpOneLiner::SetParameterValue(std::string_view paramName, std::string paramValue) {
    if (m_LocalUIDatabase)
        m_LocalUIDatabase->SetString(paramName, std::move(paramValue));
}

void InfoPopUpOneLiner::ClearAnimation() {
    // EnumName turns the animation enums into these flag names, so a new enum value needs its name
    // here too, or its flag would stay set.
    for (const char* flag : {"Appear", "MoveInFromLeft", "Disappear"})
        m_Animator->SetBool(flag, false);
}

} // namespace KVB::Dravik
