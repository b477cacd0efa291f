#pragma once

#include "kit/Kit.h"

namespace Engine {
class Animator;
}

namespace KVB::Dravik {

class Database;
namespace UI {
class UITextParser;
}

/// The banner on which the whole match tells what is happening. It shows the top one of a stack of texts, which are
/// templates of the `UITextParser`, and deactivates itself once it has disappeared.
class InfoPopUpOneLiner final : public Component {
public:
    enum class Location { Top, Bottom };
    enum class AppearAnimationType { Appear, MoveInFromLeft };
    enum class DisappearAnimationType { Disappear };

    static void Describe(Fields<InfoPopUpOneLiner>& fields);

    /// Replaces every text.
    void Show(AppearAnimationType animation, std::string text, Location location);
    void Push(AppearAnimationType animation, std::string text, Location location);
    /// Goes back to the text before, or hides the banner if there is none.
    void Pop(DisappearAnimationType animationIfLast = DisappearAnimationType::Disappear);
    void Hide(DisappearAnimationType animation = DisappearAnimationType::Disappear);

    /// Fills `{[paramName]}` in the translations that the banner shows. A value that is a term is translated.
    void SetParameterValue(std::string_view paramName, std::string paramValue);

private:
    void OnCreated() override;
    void OnFrame() override;

    void ClearAnimation();

    Ref<Object> m_MainAnchor;
    /// From the top edge of the screen, and from its bottom edge.
    float m_IfDisplayTop = 0;
    float m_IfDisplayBottom = 0;
    Ref<Animator> m_Animator;
    Ref<UI::UITextParser> m_TextParser;
    std::vector<std::string> m_TextStack;
    Ref<Database> m_LocalUIDatabase;
    /// Gives the animator time to leave its hidden state.
    int m_framesToSkip = 0;
};

} // namespace KVB::Dravik
