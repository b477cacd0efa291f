#pragma once

#include "ai/AIPlayer.h"
#include "ai/Strategies.h"
#include "game/SuggestionRespondedEvent.h"
#include "shell/GameDatabase.h"

#include <gmock/gmock.h>

#include <map>

namespace KVB::Dravik::AI {

/// One computer player at a table of four, without a scene: weapons 1-6, suspects 11-16 and rooms 21-29, of which
/// 6, 16 and 29 are in the envelope.
class OpponentTable : public testing::Test {
protected:
    static constexpr int kEnvelope = -1;

    OpponentTable() {
        data.SetInt("NumPlayers", 4);
        data.SetInt("Turn", 100);
        data.SetMurderEnvelope({6, 16, 29});
        data.SetPlayerHand(1, {1, 2, 11, 21, 22});
        data.SetPlayerHand(2, {3, 12, 13, 23, 24});
        data.SetPlayerHand(3, {4, 14, 25, 26});
        data.SetPlayerHand(4, {5, 15, 27, 28});
        Seat(AIType::Hard);
    }

    /// Replaces the player by one that knows nothing yet.
    void Seat(AIType type, int playerId = 1) {
        const std::vector<AICategoryCardSet> cards{{DravikCardCategory::Weapon, {1, 2, 3, 4, 5, 6}},
                                                   {DravikCardCategory::Character, {11, 12, 13, 14, 15, 16}},
                                                   {DravikCardCategory::Room, {21, 22, 23, 24, 25, 26, 27, 28, 29}}};
        player = std::make_unique<AIPlayer>(playerId, playerId, type, cards, std::array{1, 2, 3, 4});
    }

    AIZareSheet& Sheet() const { return player->ZareSheet(); }

    AIZareSheetFlag Flag(int cardId, int playerId) const {
        return Sheet().GetFlagByIndex(Sheet().GetIndexOfCardId(cardId), Sheet().GetIndexOfPlayerId(playerId));
    }

    void Know(AIZareSheetFlag flag, std::initializer_list<int> cardIds, std::initializer_list<int> playerIds) const {
        for (const int cardId : cardIds)
            for (const int playerId : playerIds)
                Sheet().SetFlag(cardId, playerId, flag);
    }

    /// The move that the player's strategy makes of an offer.
    template <class Move>
    Move MoveFor(ActionType type, ActionInstruction instruction) const {
        return std::get<Move>(player->ActionEvaluator().GetActionMove({type, 1, std::move(instruction)}).Move);
    }

    /// How often each result comes, in hundredths, over many draws.
    static std::map<int, double> Odds(const std::function<int()>& draw) {
        constexpr int kDraws = 100'000;
        std::map<int, double> odds;
        for (int i = 0; i < kDraws; ++i)
            odds[draw()] += 100.0 / kDraws;
        return odds;
    }

    /// Narrow enough to tell an included bound from an excluded one.
    static auto Chance(int result, double hundredths) {
        return testing::Pair(result, testing::DoubleNear(hundredths, 0.5));
    }

    GameDatabase data;
    std::unique_ptr<AIPlayer> player;
};

} // namespace KVB::Dravik::AI
