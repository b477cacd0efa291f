#pragma once

#include "game/DravikCardMetaData.h"
#include "kit/EventManager.h"

namespace KVB::Dravik {

class SelectSuggestionCardsUI;

/// One seat's answer to a suggestion. The local player's goes out as "RespondToSuggestionCard", with the id of the card
/// shown or `kNoCard`; a computer player's only marks its panel.
class RespondSuggestionUI final : public Component {
public:
    static void Describe(Fields<RespondSuggestionUI>& fields);

    /// Each card is none unless the seat holds it.
    void Show(const CardPtr& room, const CardPtr& character, const CardPtr& weapon, int playerId, bool interactable);
    void Hide();

    void OnCardClicked(const Payload& cardId);
    void OnSubmitSuggestionResponse();

private:
    void OnFrame() override;
    void OfferCards();
    void WithdrawCards();
    void RestoreHand() const;

    Ref<SelectSuggestionCardsUI> m_CardRow;
    float m_TimeToWaitForExit = 0.5f;

    std::vector<int> m_CardIds;
    bool m_IsOffering = false;
    /// The hand was open before the question, and stays so after it.
    bool m_HandShown = false;
    bool m_bWaiting = false;
    float m_WaitingTime = 0;
};

} // namespace KVB::Dravik
