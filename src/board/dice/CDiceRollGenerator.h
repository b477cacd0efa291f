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
        friend CDiceRollGenerator;

        std::vector<int> m_Combo;
        int m_NumDice;
        int m_SizeOfDice;
    };

    /// Where a generator stands. Each card is given by its place in the order in which `GenerateCards` makes them.
    struct State {
        /// The top card last.
        std::vector<int> drawDeck;
        /// In the order drawn.
        std::vector<int> discardPile;
        std::uint64_t chance = 0;

        bool operator==(const State&) const = default;
    };

    /// Both counts are at least 1. Every generator gets a seed of its own from the engine.
    CDiceRollGenerator(int numberOfDice, int sizeOfDie);

    State GetState() const;
    /// Whether the state holds each of this generator's cards once; when it does not, nothing changes.
    bool SetState(const State& state);

    void GenerateCards(int numberOfDice, int sizeOfDie);
    void ShuffleCards();

    /// The card is good until the next draw; copy its combination to keep the roll.
    const DiceCard& DrawCard();

private:
    static constexpr std::size_t m_NumShuffleMod = 30;

    int NumberOf(const DiceCard& card) const;

    std::vector<DiceCard> m_DrawDeck;
    std::vector<DiceCard> m_DiscardPile;
    Engine::RandomSource m_RNG;
};

} // namespace KVB::Board::Utils
