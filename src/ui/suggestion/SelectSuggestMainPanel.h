#pragma once

#include "kit/Kit.h"

namespace Engine {
class Localize;
}

namespace KVB::Dravik {

/// The place above the card row: first a line that says what comes next, then the button that confirms the choice.
class SelectSuggestMainPanel final : public Component {
public:
    static void Describe(Fields<SelectSuggestMainPanel>& fields);

    void EnableButton();
    void DisableButton();
    /// Keeps the button on the suspect's side of the room, where it does not cover the body.
    void PlaceButton(bool isOnLeft);
    bool IsActive() const { return m_bActive; }

    /// An empty term takes the line away.
    void SetPrompt(std::string term);

private:
    void OnEnabled() override { DisableButton(); }

    Ref<Object> m_SuggestButton;
    Ref<Object> m_Prompt;
    Ref<Localize> m_PromptText;
    bool m_bActive = false;
};

} // namespace KVB::Dravik
