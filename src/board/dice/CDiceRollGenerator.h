#pragma once

#include "engine/core/Random.h"

#include <span>
#include <vector>

namespace KVB::Board::Utils {

/// Deals dice rolls from a shuffled deck that holds every combination of faces once, so that each cycle of draws
/// follows the distribution of fair dice exactly.
class CDiceRollGenerator {
public:
    class DiceCard {
    public:
        DiceCard(int numDice, int dieSize) : m_NumDice(numDice), m_SizeOfDice(dieSize) {}

        /// One face for each die, counted from 1.
        const std::vector<int>& Combo() const { return m_Combo; }
        void SetCombo(std::span<const int> combo) { m_Combo.assign(combo.begin(), combo.end()); }

    private:
        std::vector<int> m_Combo;
        int m_NumDice;
        int m_SizeOfDice;
    };

    /// Both counts are at least 1. Every generator gets a seed of its own from the engine.
    CDiceRollGenerator(int numberOfDice, int sizeOfDie);

    void GenerateCards(int numberOfDice, int sizeOfDie);
    void ShuffleCards();

    /// The card is good until the next draw; copy its combination to keep the roll.
    const DiceCard& DrawCard();

private:
    static constexpr std::size_t m_NumShuffleMod = 30;

    std::vector<DiceCard> m_DrawDeck;
    std::vector<DiceCard> m_DiscardPile;
    Engine::RandomSource m_RNG;
};

} // namespace KVB::Board::Utils
