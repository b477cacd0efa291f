#pragma once

#include "game/DravikCardMetaData.h"

#include <span>
#include <string>
#include <vector>

namespace KVB::Dravik {

/// The cards of the match and their draw pile. Once they are dealt, who holds what is in the game store.
class CardController final : public Engine::Component {
public:
    static constexpr int NUMBER_CARDS = 21;

    static void Describe(Engine::Fields<CardController>& fields);

    /// The cards in play: the weapons, the board's rooms, then the suspects.
    const std::vector<CardPtr>& CardMetaData() const { return m_CardMetaDataDeck; }
    int GetNumCardsInGame() const { return static_cast<int>(m_CardMetaDataDeck.size()); }
    /// Null for a card that is not in play.
    CardPtr GetMetaDataForId(int cardId) const;
    std::vector<CardPtr> GetDravikCardsByCategory(DravikCardCategory category) const;
    std::vector<int> GetDravikCardIdsByCategory(DravikCardCategory category) const;
    /// Null unless the hand holds the card.
    CardPtr GetCardFromHand(std::span<const int> hand, int cardId) const;
    std::string CardsToString(std::span<const int> cards) const;

    int DeckSize() const { return static_cast<int>(m_Deck.size()); }
    const std::vector<CardPtr>& DiscardPile() const { return m_DiscardPile; }
    /// With `reset`, every card goes back on the pile first.
    void ShuffleAllCards(bool reset);
    /// Each draw gives null, and changes nothing, when the pile has no such card.
    CardPtr DrawCard();
    /// Shuffles the rest afterwards, so that the cards passed over say nothing about the deal.
    CardPtr DrawCardOfType(DravikCardCategory category);
    CardPtr DrawCardById(int cardId);

private:
    static constexpr int m_NumShuffleMod = 30;

    void OnCreated() override { InitialiseCards(); }

    void InitialiseCards();
    CardPtr DrawTopmost(auto isWanted);

    std::vector<CardPtr> m_WeaponsCardMetaData;
    std::vector<CardPtr> m_CardMetaDataDeck;
    std::vector<CardPtr> m_Deck; ///< The last card is the top one.
    std::vector<CardPtr> m_DiscardPile;
};

/// A bare list of card ids that deals nothing; the match draws from `CardController`.
class Deck {
public:
    void Initialise(std::vector<int> cardIds) { m_CardIds = std::move(cardIds); }
    void Shuffle() {}
    int GetNextCard() const { return kNoCard; }

private:
    std::vector<int> m_CardIds;
};

} // namespace KVB::Dravik
