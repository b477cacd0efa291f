/*
 * Seats a computer player in a match and runs its part of it. The constructor has the strategy
 * build the reasoner, the move choices and the inference rules, and then listens on the bus.
 * Answers to suggestions are noted on the ZareSheet, the start of a phase runs the inference over
 * those notes, and the offered actions go to the reasoner, whose pick is requested from the
 * matching action object. The sheet has to exist before the listeners are registered, because both
 * handlers write to it.
 */
#include "ai/AIPlayer.h"

#include "ai/Config.h"
#include "ai/Strategies.h"
#include "engine/debug/DebugGui.h"
#include "game/CardController.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/SuggestionRespondedEvent.h"
#include "game/actions/ActionFactory.h"
#include "game/actions/computer/AIAction.h"
#include "kit/Exceptions.h"
#include "shell/MainController.h"

#include <algorithm>
#include <stdexcept>

namespace KVB::Dravik {
namespace {

using namespace AI;

std::vector<AICategoryCardSet> CardsOfRunningMatch() {
    const Ref<CardController> deck = MainController::GameController()->cardController();
    std::vector<AICategoryCardSet> sets;
    for (const DravikCardCategory category : kCardCategories)
        sets.push_back({category, deck->GetDravikCardIdsByCategory(category)});
    return sets;
}

} // namespace

// The card list is a temporary that ends with the delegated constructor, so nothing may keep the
// span over it.
AIPlayer::AIPlayer(int playerId, int pawnId, AIType aiType)
    : AIPlayer(playerId, pawnId, aiType, CardsOfRunningMatch(), MainController::GameSettings().GetPlayerIds()) {}

// The class declares m_AIStrategy ahead of m_Reasoner, and members are initialised in that order.
// With the declarations swapped, CreateReasoner would be called before there is a strategy.
AIPlayer::AIPlayer(int playerId, int pawnId, AIType aiType, std::span<const AICategoryCardSet> cardSets,
                   std::span<const int> playerIds)
    : Player(playerId, pawnId), m_AIType(aiType), m_AIStrategy(CreateStrategy(aiType)),
      m_Reasoner(m_AIStrategy->CreateReasoner()), m_ActionEvaluator(std::make_unique<AIActionEvaluator>()) {
    m_Reasoner->Initialise(*this);
    m_ActionEvaluator->Initialise(*this);
    m_Random.Initialise(*this);

    m_ZareSheet = std::make_unique<AIZareSheet>(*this, cardSets, playerIds);
    m_AIStrategy->AddZareSheetInferenceAlgorithms(*m_ZareSheet);
    OfferScorersForDebugging();

    const auto onAnswer = [this](const Payload& answer) {
        OnSuggestionRespondedEvent(std::any_cast<const Events::SuggestionRespondedEvent&>(answer));
    };
    Bus().RegisterListener("SuggestionRespondedEvent", {this, onAnswer});
    Bus().RegisterListener("CardsDealt", {this, &AIPlayer::OnCardsDealt});
}

// Defaulted here because the header only forward-declares the types behind three of the unique_ptr
// members, and deleting them needs the full definitions.
AIPlayer::~AIPlayer() = default;

void AIPlayer::OfferScorersForDebugging() {
    using namespace AIZareSheetEvaluator;
    AIZareSheet& sheet = *m_ZareSheet;
    sheet.AddEvaluationAlgorithm("Is Card Known Util", IfCardKnownNoUtility());
    sheet.AddEvaluationAlgorithm("Most Unknown", MostUnknownHighestUtility());
    sheet.AddEvaluationAlgorithm("Most Known", MostKnownHighestUtility());
    sheet.AddEvaluationAlgorithm("Inverse Most Unknown",
                                 std::make_shared<AIZareSheetInverseUtility>(MostUnknownHighestUtility()));
    sheet.AddEvaluationAlgorithm("Count Unknowns", CountUnknowns());
    sheet.AddEvaluationAlgorithm("Own card or envelope", OwnOrEnvelopeCardHighestUtility());
}

void AIPlayer::OnDestroy() {
    m_Reasoner->Finalise();
    m_ActionEvaluator->Finalise();
    m_Random.Finalise();
}

GameDatabase& AIPlayer::GameData() const {
    // A single store for the whole process, so all computer players read and write the same
    // values.
    static GameDatabase store;
    return store;
}

int AIPlayer::CurrentRound() const {
    // With four players, turn 3 gives round 0 and turn 4 gives round 1. The lower bound of 1
    // prevents a division by zero while no players are stored.
    return GameData().GetAsInt("Turn") / std::max(GameData().GetNumberOfPlayers(), 1);
}

int AIPlayer::NumKnownCards() const {
    return static_cast<int>(std::ranges::count_if(kCardCategories, [this](DravikCardCategory category) {
        return m_ZareSheet->GetEnvelopeCardIdOfCategory(category) != kNoCard;
    }));
}

SWarningInfo AIPlayer::GetWarningInfo(int numKnownCards) const {
    return {PlayerId(), numKnownCards == std::ssize(kCardCategories)};
}

void AIPlayer::SendWarning(std::string_view eventName) const {
    if (const int known = NumKnownCards(); known >= 2)
        Bus().SendEvent(eventName, GetWarningInfo(known));
}

void AIPlayer::OnSuggestionRespondedEvent(const Events::SuggestionRespondedEvent& answer) {
    const int responder = answer.ResponderPlayerId;
    // The player's own answer teaches it nothing, since its hand is marked on the sheet when the
    // cards are dealt.
    if (responder == PlayerId())
        return;

    const std::vector<int> suggested{answer.RoomCardId, answer.CharacterCardId, answer.WeaponCardId};
    // Three cases: a responder who cannot help holds none of the three cards; an enquirer sees
    // which card was shown; a bystander learns only that the responder holds at least one of the
    // three.
    if (answer.CannotHelp()) {
        for (const int cardId : suggested)
            m_ZareSheet->SetFlag(cardId, responder, AIZareSheetFlag::NotCard);
    } else if (answer.EnquirerPlayerId == PlayerId()) {
        m_ZareSheet->SetFlag(answer.RespondedCardId, responder, AIZareSheetFlag::HasCard);
    } else {
        m_ZareSheet->AddPossibleCardSet(suggested, responder);
    }
    // Counts what the sheet holds at this moment; the inference algorithms are not run here but in
    // OnNextPhaseStarted.
    CheckWarningBooster();
}

void AIPlayer::OnNextPhaseStarted(int /*nextPhase*/) {
    m_ZareSheet->RunInferenceAlgorithms();
}

std::unique_ptr<Actions::Action> AIPlayer::CreateAction(ActionType actionType) {
    // Even when the human plays this seat, only the computer can see its hand to answer from.
    const bool staysWithComputer = actionType == ActionType::RespondSuggestion || actionType == ActionType::StartTurn;
    if (Config::IsPureHuman && !staysWithComputer)
        return Actions::CreateHumanAction(actionType);
    return Actions::CreateComputerAction(actionType, *this);
}

void AIPlayer::OnActionsStarted(std::span<const ActionDesc> actions) {
    if (actions.empty())
        throw std::invalid_argument("[AIPlayer] OnActionsStarted called without any action!");
    const AIActionRequest request = m_Reasoner->PickAction(actions);
    if (!IsValidActionId(request.ActionId))
        throw InvalidScriptException(
            "[AIPlayer|OnActionsStarted] Reasoner.PickAction returned invalid action to request!");

    const Ref<Actions::Action> action = GetActionById(request.ActionId);
    // In this mode CreateAction has made human actions for most types. Those are left to the
    // person at the screen, and only the computer's own actions are requested below.
    if (Config::IsPureHuman && !action.As<Actions::AIAction>())
        return;
    if (!action)
        throw InvalidScriptException("[AIPlayer|OnActionsStarted] Reasoner.PickAction returned invalid action!");
    if (!action->RequestAction(request.Move))
        throw InvalidScriptException("[AIPlayer|OnActionsStarted] Reasoner.PickAction returned invalid move!");
}

void AIPlayer::OnDebugWindowGUI() {
    DebugGui::Label(fmt::format(" AI Player Difficulty: {}", EnumName(m_AIType)));
    m_ZareSheet->OnDebugWindowGUI();
    Player::OnDebugWindowGUI();
}

} // namespace KVB::Dravik
