#pragma once

#include "ai/AIPlayerComponent.h"
#include "ai/AIType.h"
#include "ai/SWarningInfo.h"
#include "ai/knowledge/AIZareSheet.h"
#include "game/Player.h"

#include <memory>
#include <span>
#include <string_view>

namespace KVB::Dravik {

namespace AI {
class AIActionEvaluator;
class AIDravikReasoner;
class IAIStrategy;
} // namespace AI

namespace Events {
struct SuggestionRespondedEvent;
}

/// A computer opponent. It learns from the deal and from every answer, deduces at the start of each phase, and requests
/// the offer that it rates highest. Its action objects only present what it has chosen.
class AIPlayer final : public Player {
public:
    /// A seat of the running match.
    AIPlayer(int playerId, int pawnId, AI::AIType aiType);
    /// A seat of a match with these cards and players, the players in table order.
    AIPlayer(int playerId, int pawnId, AI::AIType aiType, std::span<const AI::AICategoryCardSet> cardSets,
             std::span<const int> playerIds);
    ~AIPlayer() override;

    AI::AIType Type() const { return m_AIType; }
    const AI::IAIStrategy& Strategy() const { return *m_AIStrategy; }
    AI::AIDravikReasoner& Reasoner() const { return *m_Reasoner; }
    AI::AIActionEvaluator& ActionEvaluator() const { return *m_ActionEvaluator; }
    const AI::AIRandom& Random() const { return m_Random; }
    AI::AIRandom& Random() { return m_Random; }
    AI::AIZareSheet& ZareSheet() const { return *m_ZareSheet; }
    GameDatabase& GameData() const;
    /// Turns so far divided by the number of players, so it reaches 1 with the last turn of the first round.
    int CurrentRound() const;

    /// In how many categories the player has deduced the envelope's card.
    int NumKnownCards() const;
    bool EnvelopeCardsKnown() const override { return NumKnownCards() == std::ssize(kCardCategories); }
    SWarningInfo GetWarningInfo(int numKnownCards) const;
    /// These three send nothing until the player knows two of the three cards.
    void CheckWarningBooster() override { SendWarning("AIAboutToAccuse"); }
    void ForceWarningBooster() { SendWarning("AIForceWarning"); }
    void HideWarningBooster() { SendWarning("AIHideWarning"); }

    void OnCardsDealt() { m_ZareSheet->MarkOwnHand(); }
    void OnSuggestionRespondedEvent(const Events::SuggestionRespondedEvent& answer);

    void OnDebugWindowGUI() override;

private:
    void OnDestroy() override;
    void OnNextPhaseStarted(int nextPhase) override;
    std::unique_ptr<Actions::Action> CreateAction(ActionType actionType) override;
    void OnActionsStarted(std::span<const ActionDesc> actions) override;

    void OfferScorersForDebugging();
    void SendWarning(std::string_view eventName) const;

    AI::AIType m_AIType;
    std::unique_ptr<AI::IAIStrategy> m_AIStrategy;
    std::unique_ptr<AI::AIDravikReasoner> m_Reasoner;
    std::unique_ptr<AI::AIActionEvaluator> m_ActionEvaluator;
    AI::AIRandom m_Random;
    std::unique_ptr<AI::AIZareSheet> m_ZareSheet;
};

} // namespace KVB::Dravik
