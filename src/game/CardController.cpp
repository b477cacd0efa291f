/*
 * Gathers the cards of the match and deals them from a pile. `InitialiseCards` settles the set,
 * the look-ups read that set, and each draw moves a card from the pile to the discard pile. The
 * pile is empty until `ShuffleAllCards(true)` copies the set into it, so that call has to come
 * before the first draw.
 */
#include "game/CardController.h"

#include "board/characters/CharacterController.h"
#include "board/themes/BoardModelContainer.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"

#include <algorithm>

namespace KVB::Dravik {

REGISTER_TYPE(CardController);

void CardController::Describe(Fields<CardController>& fields) {
    fields.Add("m_WeaponsCardMetaData", &CardController::m_WeaponsCardMetaData).Required();
}

void CardController::InitialiseCards() {
    // The list moves out of the field and leaves it empty, so a second call would find no weapons.
    std::vector<CardPtr> cards = std::exchange(m_WeaponsCardMetaData, {});
    const Ref<CharacterController> characters = MainController::Characters();
    if (!characters)
        return;

    if (const auto theme = MainController::BoardsMetaData()->ActiveBoard())
        for (const auto& room : theme->m_Rooms)
            if (room->m_Id != DravikRoomMetaData::kStaircaseId)
                cards.push_back(room->m_CardRoom);
    for (const int characterId : MainController::GameSettings().GetCharacterCardList())
        cards.push_back(characters->GetCharacterInGameById(characterId)->m_CharacterCard);

    // Null cards must go, because the look-ups and draws read `m_Id` and `m_Type` without a check.
    // Suspect cards whose id leads to no character go too.
    std::erase_if(cards, [&](const CardPtr& card) {
        return !card ||
               (card->m_Type == DravikCardCategory::Character && !characters->GetCharacterByCardId(card->m_Id));
    });
    m_CardMetaDataDeck = std::move(cards);
    // A wrong count is only logged; the match goes on with the cards there are.
    if (GetNumCardsInGame() != NUMBER_CARDS)
        Log::Error("[CardController] The match has {} cards instead of {}!", GetNumCardsInGame(), NUMBER_CARDS);
}

CardPtr CardController::GetMetaDataForId(int cardId) const {
    const auto found = std::ranges::find(m_CardMetaDataDeck, cardId, &DravikCardMetaData::m_Id);
    return found != m_CardMetaDataDeck.end() ? *found : nullptr;
}

std::vector<CardPtr> CardController::GetDravikCardsByCategory(DravikCardCategory category) const {
    std::vector<CardPtr> cards = m_CardMetaDataDeck;
    std::erase_if(cards, [category](const CardPtr& card) { return card->m_Type != category; });
    return cards;
}

std::vector<int> CardController::GetDravikCardIdsByCategory(DravikCardCategory category) const {
    std::vector<int> ids;
    for (const CardPtr& card : GetDravikCardsByCategory(category))
        ids.push_back(card->m_Id);
    return ids;
}

CardPtr CardController::GetCardFromHand(std::span<const int> hand, int cardId) const {
    return Utils::Contains(hand, cardId) ? GetMetaDataForId(cardId) : nullptr;
}

std::string CardController::CardsToString(std::span<const int> cards) const {
    std::string text = "[";
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (const CardPtr card = GetMetaDataForId(cards[i]))
            text += (i > 0 ? "," : "") + card->SingleLineDebugName();
    return text + "]";
}

void CardController::ShuffleAllCards(bool reset) {
    if (reset) {
        m_Deck = m_CardMetaDataDeck;
        m_DiscardPile.clear();
    }
    RandomSource& random = MainController::GameController()->Random();
    // A pile of 21 cards gets 630 swaps. With an empty pile the loop does not run, so no number is
    // asked of an empty range.
    for (int swap = 0; swap < DeckSize() * m_NumShuffleMod; ++swap) {
        const int first = random.Range(0, DeckSize());
        const int second = random.Range(0, DeckSize());
        std::swap(m_Deck[first], m_Deck[second]);
    }
}

CardPtr CardController::DrawTopmost(auto isWanted) {
    const auto found = std::find_if(m_Deck.rbegin(), m_Deck.rend(), isWanted);
    if (found == m_Deck.rend())
        return nullptr;
    // Copied before the erase, which ends the life of the element that `found` refers to.
    m_DiscardPile.push_back(*found);
    // The base of a reverse iterator lies one place further towards the end: for the top card it
    // is `end()`. Stepping on once before taking the base gives the card itself.
    m_Deck.erase(std::next(found).base());
    return m_DiscardPile.back();
}

CardPtr CardController::DrawCard() {
    return DrawTopmost([](const CardPtr&) { return true; });
}

CardPtr CardController::DrawCardOfType(DravikCardCategory category) {
    CardPtr drawn = DrawTopmost([category](const CardPtr& card) { return card->m_Type == category; });
    if (drawn)
        ShuffleAllCards(false);
    return drawn;
}

CardPtr CardController::DrawCardById(int cardId) {
    return DrawTopmost([cardId](const CardPtr& card) { return card->m_Id == cardId; });
}

} // namespace KVB::Dravik
