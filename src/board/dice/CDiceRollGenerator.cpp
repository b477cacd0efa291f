#include "board/dice/CDiceRollGenerator.h"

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

void CDiceRollGenerator::ShuffleCards() {
    const int count = static_cast<int>(m_DrawDeck.size());
    for (std::size_t swaps = m_NumShuffleMod * m_DrawDeck.size(); swaps > 0; --swaps) {
        const int first = m_RNG.Range(0, count);
        const int second = m_RNG.Range(0, count);
        std::swap(m_DrawDeck[first], m_DrawDeck[second]);
    }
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
