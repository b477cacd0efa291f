#pragma once

#include "game/DravikCardMetaData.h"
#include "kit/EventManager.h"
#include "kit/ui/UICanvasStateMachine.h"

namespace Engine {
class Image;
} // namespace Engine

namespace KVB::Dravik {
class CardToSelectUI;
}

namespace KVB::Dravik::UI {

struct RevealSuggestionCardUIData {
    /// The card is for the local player to see.
    bool IsDisplayCard = false;
    std::string CardOwnerName;
    CardPtr Room;
    CardPtr Suspect;
    CardPtr Weapon;
    /// None when nobody could help.
    CardPtr Revealing;
};

/// The outcome of a suggestion: a card for the local player to turn over, a card that passed between two others, or no
/// card at all. Lessons that are due come between the press of Continue and `OnContinue`.
class RevealSuggestionCardUI final : public Component {
public:
    static void Describe(Fields<RevealSuggestionCardUI>& fields);

    void Show(RevealSuggestionCardUIData data);
    void ShowRevealPrevented();
    void Hide();

    const std::string& State() const { return m_UIState->State(); }
    void SetState(std::string state) { m_UIState->SetState(std::move(state)); }

    void OnRevealCard();
    void OnContinueButtonPressed();

    Signal<> OnContinue;

private:
    enum class STATE { eNone, eShowWarningFTUE, eShowBlockFTUE };

    void OnCreated() override;
    void OnFrame() override;

    void Open(std::string state, RevealSuggestionCardUIData data);
    void ShowWhoShowedWhom();
    void OnLocalize();
    void OnBoosterActive(const Payload& isActive);

    bool IsWarningLessonDue() const;
    void ShowPeekFTUE();
    void ShowWarningFTUE();
    bool WentUnanswered() const;
    void ExitState();

    Ref<KVB::UI::UICanvasStateMachine> m_UIState;
    Ref<Object> m_Background;
    Ref<Object> m_ContinueButton;
    Ref<Object> m_CardRevealButton;
    Ref<CardToSelectUI> m_RevealCard;
    /// Asks for the tap on the card.
    Ref<Object> m_TapPrompt;
    /// Stands for a card that the local player may not see.
    Ref<Object> m_HiddenCard;
    Ref<Object> m_Exchange;
    Ref<Image> m_OwnerImage;
    Ref<Image> m_SuggesterImage;
    std::string m_CardBackLocTerm;

    /// Owns the listeners of one showing.
    std::optional<Owner> m_Showing;
    RevealSuggestionCardUIData m_SuggestionData;
    bool m_bDisplayingCard = false;
    bool m_bCardShown = false;
    bool m_bBoosterActive = false;
    bool m_TriggerHintPeek = false;
    STATE m_FTUEState = STATE::eNone;
};

} // namespace KVB::Dravik::UI
