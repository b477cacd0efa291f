/*
 * Builds one card for every combination of faces and deals them in shuffled order, so with two
 * six-sided dice any 36 draws that start with a full deck hold each roll once. A drawn card moves
 * from the draw deck to the discard pile, and when the deck runs out the pile is shuffled to
 * become the next deck. Both piles together hold the full set between calls, which is what lets a
 * state be stored as plain card numbers and checked before it is taken over.
 */
#include "board/dice/CDiceRollGenerator.h"

#include <algorithm>
#include <ranges>

namespace KVB::Board::Utils {
namespace {

/// Counts like an odometer whose first wheel turns fastest. False once it is back at all ones.
bool Advance(std::vector<int>& combo, int sizeOfDie) {
    for (int& face : combo) {
        if (++face <= sizeOfDie)
            return true;
        face = 1;
    }
    return false;
}

} // namespace

CDiceRollGenerator::CDiceRollGenerator(int numberOfDice, int sizeOfDie) {
    GenerateCards(numberOfDice, sizeOfDie);
}

void CDiceRollGenerator::GenerateCards(int numberOfDice, int sizeOfDie) {
    m_DrawDeck.clear();
    m_DiscardPile.clear();
    std::vector<int> combo(numberOfDice, 1);
    do
        m_DrawDeck.emplace_back(numberOfDice, sizeOfDie).SetCombo(combo);
    while (Advance(combo, sizeOfDie));
    ShuffleCards();
}

// Swaps two random places 30 times per card, 1080 swaps for 36 cards; an empty deck gets none. The
// upper bound of `Range` is exclusive, so `count` itself is never used as an index.
void CDiceRollGenerator::ShuffleCards() {
    const int count = static_cast<int>(m_DrawDeck.size());
    for (std::size_t swaps = m_NumShuffleMod * m_DrawDeck.size(); swaps > 0; --swaps) {
        const int first = m_RNG.Range(0, count);
        const int second = m_RNG.Range(0, count);
        std::swap(m_DrawDeck[first], m_DrawDeck[second]);
    }
}

// Reads the faces as digits, the last die being the highest, to match the order of `Advance`. With
// six-sided dice {3, 2} gives (2 - 1) * 6 + (3 - 1) = 8, the ninth card made.
int CDiceRollGenerator::NumberOf(const DiceCard& card) const {
    int number = 0;
    for (const int face : card.m_Combo | std::views::reverse)
        number = number * card.m_SizeOfDice + face - 1;
    return number;
}

CDiceRollGenerator::State CDiceRollGenerator::GetState() const {
    State state{.chance = m_RNG.State()};
    for (const DiceCard& card : m_DrawDeck)
        state.drawDeck.push_back(NumberOf(card));
    for (const DiceCard& card : m_DiscardPile)
        state.discardPile.push_back(NumberOf(card));
    return state;
}

bool CDiceRollGenerator::SetState(const State& state) {
    std::vector<const DiceCard*> cards(m_DrawDeck.size() + m_DiscardPile.size());
    for (const auto* pile : {&m_DrawDeck, &m_DiscardPile})
        for (const DiceCard& card : *pile)
            cards[NumberOf(card)] = &card;
    const auto order = [&](const std::vector<int>& numbers) {
        std::vector<DiceCard> pile;
        for (const int number : numbers)
            pile.push_back(*cards[number]);
        return pile;
    };
    std::vector<int> numbers = state.drawDeck;
    numbers.insert(numbers.end(), state.discardPile.begin(), state.discardPile.end());
    // Once sorted, the numbers must read 0, 1, 2 and so on to the last card. A duplicate, a gap or
    // a number out of range fails here, before `order` uses any of them as an index.
    std::ranges::sort(numbers);
    if (!std::ranges::equal(numbers, std::views::iota(0, static_cast<int>(cards.size()))))
        return false;

    // `cards` points into the two piles, so both new piles are copied out before the old draw deck
    // is replaced.
    std::vector<DiceCard> drawDeck = order(state.drawDeck);
    m_DiscardPile = order(state.discardPile);
    m_DrawDeck = std::move(drawDeck);
    m_RNG = Engine::RandomSource(state.chance);
    return true;
}

const CDiceRollGenerator::DiceCard& CDiceRollGenerator::DrawCard() {
    if (m_DrawDeck.empty()) {
        m_DrawDeck.swap(m_DiscardPile);
        ShuffleCards();
    }
    m_DiscardPile.push_back(std::move(m_DrawDeck.back()));
    m_DrawDeck.pop_back();
    return m_DiscardPile.back();
}

} // namespace KVB::Board::Utils
