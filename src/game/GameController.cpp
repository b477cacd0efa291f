/*
 * Runs a match as a state machine: a frame of play handles the current phase state, then ticks the
 * rule tree, then updates the players. A turn is made of phases. In each, the players answer the
 * tree's offers with one request or a pass; the best request is applied, its player reports it as
 * performed, and the tree's tick decides between another phase and the next player's turn. Turn
 * order, winner and losers are read from `m_GameData`, while the requests in `m_PlayerState` last
 * for one phase.
 */
#include "game/GameController.h"

#include "board/cameras/CameraController.h"
#include "board/characters/CharacterController.h"
#include "board/themes/RoomController.h"
#include "board/visuals/RoomImagesController.h"
#include "engine/platform/PreferenceStore.h"
#include "frontend/rank/DetectiveRankController.h"
#include "game/CardController.h"
#include "game/GameSettings.h"
#include "game/PlayerController.h"
#include "game/ScoreGame.h"
#include "game/rules/ClassicRuleSet.h"
#include "kit/Extensions.h"
#include "online/DravikAnalytics.h"
#include "online/GameSparksManager.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "shell/UIController.h"
#include "shell/audio/MusicController.h"
#include "ui/cards/CardViewController.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/tutorial/FTUEController.h"
#include "ui/tutorial/FTUEHandController.h"

#include <algorithm>
#include <stdexcept>

namespace KVB::Dravik {
namespace {

constexpr std::string_view kGamesPlayedKey = "GamesPlayedCount";

template <class T>
Ref<T> ComponentOn(std::string_view objectName) {
    const Ref<Object> object = Scenes::Find(objectName);
    return object ? object->Get<T>() : nullptr;
}

void RequestScoreRows() {
    if (const auto ranks = MainController::UI()->FindUI<DetectiveRankController>())
        ranks->RequestServerScoreData();
}

} // namespace

REGISTER_TYPE(GameController);

void GameController::Describe(Fields<GameController>& fields) {
    fields.Add("m_IntroAnimationId", &GameController::m_IntroAnimationId);
    fields.Add("m_GameCalculator", &GameController::m_GameCalculator).Required();
}

void GameController::PlayerState::SetRequestedAction(int actionId, ActionMove move) {
    m_RequestedActionId = actionId;
    m_RequestedActionMove = std::move(move);
}

void GameController::PlayerState::MarkActionPerformed() {
    // A report with no request behind it is logged and otherwise ignored, so it cannot mark a
    // later request as performed.
    if (IsActionRequested())
        m_ActionPerformed = true;
    else
        Log::Error("Cannot mark action to be performed if no actions where queried");
}

void GameController::OnCreated() {
    Time::SetScale(1);
    RegisterConsoleEntries();
    MainController::WaitForGameObjectLoaded(Self());
    MainController::SetGameController(this);
    m_RNG = RandomSource();

    if (const auto ui = MainController::UI()) {
        ui->Database().SetIntArray("ActiveDravikCards", {});
        ui->Database().SetIntArray("HighlightedRoomCardIds", {});
        ui->Database().SetInt("ActivePlayerId", -1);
    }

    m_RoomController = Scenes::FindFirst<Dravik::RoomController>();
    m_CameraController = Scenes::FindFirst<Cameras::CameraController>();
    m_CardController = ComponentOn<CardController>("CardController");
    m_CardViewController = ComponentOn<CardViewController>("CardViewController");
    m_ZareSheetController = ComponentOn<ZareSheetController>("ZareSheet");
    m_FTUEController = ComponentOn<Dravik::FTUEController>("FTUEPanels");
    m_FTUEHandController = ComponentOn<Dravik::FTUEHandController>("FTUEPanels");
    m_RoomImagesController = ComponentOn<Dravik::RoomImagesController>("RoomImagesController");

    m_RuleEngineRootNode = Rules::ClassicRuleSet::CreateClassicDravikVersion1(*this, IsSkipSuggestion);
    Bus().RegisterListener("IntroSequenceEnterMainStairCase", {this, &GameController::OnEnterMainStairCase});
}

void GameController::OnFirstFrame() {
    MainController::Music()->PlayMusic(Music::InGame);
    if (MainController::SaveManager()->IsLoadingFromSave())
        ContinueGame();
    else
        ChangeState(PhaseState::StartNewGame);
    RequestScoreRows();
}

void GameController::OnFrame() {
    // Read before the handler runs, so the frame in which the match ends still adds to the play
    // time; later frames run the end handler alone. The comparisons here and below rely on the
    // order in which `PhaseState` declares its values.
    const bool isOver = m_PhaseState >= PhaseState::EndOfGamePlayerWon;
    RunStateHandler();
    if (isOver)
        return;

    // Taken after the handler, whose new state decides whether the rules tick in this same frame.
    const bool isPlaying = m_PhaseState >= PhaseState::StartNextTurn && m_PhaseState <= PhaseState::EndOfPhase;
    // A pause holds back the rules alone; state handlers, players and play time go on.
    if (isPlaying && !m_bEnginePaused)
        TickRules();
    if (isPlaying)
        m_Players->UpdatePlayers();
    m_GameData.Increment("PlayTime", Time::Delta());
}

void GameController::RunStateHandler() {
    switch (m_PhaseState) {
    case PhaseState::StartNewGame: return StartGame();
    case PhaseState::LoadIntroSequence: return UpdateLoadIntroSequence();
    case PhaseState::CameraIntroSequence: return UpdateCameraIntroSequence();
    case PhaseState::CameraToCardShuffleAnimation: return UpdateCameraToCardShuffle();
    case PhaseState::GameSetup: return GameSetup();
    case PhaseState::StartNextTurn: return StartNextTurn();
    case PhaseState::StartNextPhase: return StartNextPhase();
    case PhaseState::WaitForPlayersToRequestAction: return WaitForPlayersToRequestAction();
    case PhaseState::SelectActionToPerform: return SelectActionToPerform();
    case PhaseState::WaitForPlayerToPerformAction: return WaitForPlayerToPerformAction();
    case PhaseState::EndOfGamePlayerWon: return UpdateEndOfGamePlayerWon();
    case PhaseState::EndOfGameAllPlayerLost: return UpdateEndOfGameAllPlayerLost();
    case PhaseState::Uninitialized:
    case PhaseState::EndOfPhase: return;
    }
}

// While the tree is running, the end of a phase leads to the next phase, unless the turn is
// stalled. Success, failure and a stalled turn all reset the tree and pass the turn on; a failure
// is logged as well.
void GameController::TickRules() {
    const Rules::Node::State result = m_RuleEngineRootNode->Tick();
    if (result == Rules::Node::State::Running) {
        if (m_PhaseState != PhaseState::EndOfPhase)
            return;
        if (!IsTurnStalled())
            return ChangeState(PhaseState::StartNextPhase);
    } else if (result != Rules::Node::State::Success) {
        Log::Error("[GameController] Rule Set Failed!");
    }
    m_RuleEngineRootNode->Reset();
    ChangeState(PhaseState::StartNextTurn);
}

// No request was carried out in this phase, and the rules have nothing left to offer: another
// phase would end the same way. If offers remain, the turn goes on and the players are asked
// again.
bool GameController::IsTurnStalled() const {
    return !m_CurrentPlayerPerformingAction && !m_RuleEngineRootNode->IsAnyActionAvailable();
}

void GameController::StartNextTurn() {
    const Ref<SaveManager> saves = MainController::SaveManager();
    // Any accusation, right or wrong, ends the match. Another turn would save it as one to continue.
    if (m_GameData.GetAsInt("WinningPlayer") >= 0)
        return ChangeState(PhaseState::Uninitialized);

    // Saved before the turn passes on, so that a continued match passes it to the same player.
    m_GameData.Increment("Turn", 1);
    saves->SetGameInProgress(true);
    saves->SaveGame();

    if (!GoToNextPlayerOnTable())
        return ChangeState(PhaseState::EndOfGameAllPlayerLost);
    m_RuleEngineRootNode->Reset();
    Bus().SendEvent("OnStartNextTurn");
    ChangeState(PhaseState::StartNextPhase);
}

bool GameController::GoToNextPlayerOnTable() {
    const std::vector<int> sequence = m_GameData.GetPlayerSequence();
    const std::vector<int> lost = m_GameData.GetAsIntArray("LostPlayerIds");
    int index = m_GameData.GetAsInt("PlayerSequenceIndex");
    // A negative index means that nobody has had a turn yet, so play begins with place 0.
    if (index < 0) {
        index = 0;
    } else {
        // As many tries as players, so the last one comes back to the current player, who goes
        // again if all others are out. The search fails only when that player is out too. With
        // four players and index 3, the tries go to 0, 1, 2 and 3.
        int triesLeft = m_GameData.GetNumberOfPlayers();
        do {
            if (triesLeft-- <= 0)
                return false;
            index = (index + 1) % m_Players->NumPlayers();
        } while (Utils::Contains(lost, sequence.at(index)));
    }

    const PlayerInfo seat = MainController::GameSettings().GetPlayerInfoById(sequence.at(index));
    const Color colour = MainController::Characters()->GetCharacterById(seat.PawnId)->m_LabelColour;
    m_GameData.SetInt("PlayerSequenceIndex", index);
    m_GameData.SetInt("CurrentPlayerId", seat.PlayerId);
    m_GameData.SetString("CurrentPlayerName", seat.DisplayName);
    m_GameData.SetString("CurrentPlayerColor", Utils::ToHex(colour));
    return true;
}

void GameController::StartNextPhase() {
    const int phase = m_GameData.Increment("Phase", 1);
    if (const int current = m_GameData.GetAsInt("CurrentPlayerId"); current == m_GameData.GetAsInt("WinningPlayer")) {
        Log::Info("[GameController] Player {} has won the game!", current);
        return ChangeState(PhaseState::EndOfGamePlayerWon);
    }
    // Cleared before the players are told. An old request would make `RequestAction` refuse the
    // new one, and a request made during the notification would be lost if the clearing came
    // later.
    for (PlayerState& slot : m_PlayerState)
        slot.Reset();
    m_Players->NotifyNextPhaseStarted(phase);
    ChangeState(PhaseState::WaitForPlayersToRequestAction);
}

std::vector<ActionDesc> GameController::GetAvailableActions(int playerId) const {
    std::vector<ActionDesc> offers;
    m_RuleEngineRootNode->GetAvailableActions(offers, playerId);
    // Every slot must hold a request before the phase moves on, so a player without an offer gets
    // an idle step, whose id is that of a pass.
    if (offers.empty())
        offers.push_back({ActionType::Idle, kPassActionId});
    return offers;
}

// Takes one request per player and phase. A move that the rules refuse leaves the slot open, so
// the player may try again; once one is accepted, further requests return false.
bool GameController::RequestAction(int playerId, int actionId, const ActionMove& move) {
    PlayerState& slot = SlotOf(playerId);
    if (slot.IsActionRequested())
        return false;
    // A pass skips the rules, none of whose nodes has its id, and any move sent with it is
    // dropped.
    const bool isPass = actionId == kPassActionId;
    if (!isPass && !m_RuleEngineRootNode->IsActionMoveLegal({playerId, actionId, move})) {
        Log::Error("[GameController] Player {} failed to request action with id {}.", playerId, actionId);
        return false;
    }
    slot.SetRequestedAction(actionId, isPass ? ActionMove() : move);
    return true;
}

void GameController::WaitForPlayersToRequestAction() {
    if (std::ranges::all_of(m_PlayerState, &PlayerState::IsActionRequested))
        ChangeState(PhaseState::SelectActionToPerform);
}

void GameController::SelectActionToPerform() {
    PlayerState* best = FindBestRequest();
    // When the rules turn the request down at this point, the state stays as it is and the next
    // frame chooses again.
    if (best && !m_RuleEngineRootNode->ApplyAction(
                    {best->PlayerId(), best->ActionNodeIdToPerform(), best->MoveForRequestedAction()}))
        return best->InvalidateRequestedAction();

    // Performer and state are set before the players hear the result, so one that acts on the
    // notice at once finds the match already waiting for it. With no request to carry out, the
    // phase ends here.
    m_CurrentPlayerPerformingAction = best;
    ChangeState(best ? PhaseState::WaitForPlayerToPerformAction : PhaseState::EndOfPhase);
    for (const PlayerState& slot : m_PlayerState)
        m_Players->NotifyActionRequestResult(slot.PlayerId(), slot.ActionNodeIdToPerform(), &slot == best,
                                             slot.MoveForRequestedAction());
}

GameController::PlayerState* GameController::FindBestRequest() {
    PlayerState* best = nullptr;
    const Rules::Node* bestNode = nullptr;
    for (PlayerState& slot : m_PlayerState) {
        if (slot.ActionNodeIdToPerform() <= kPassActionId)
            continue;
        const Rules::Node* node =
            m_RuleEngineRootNode->GetAvailableActionById(slot.ActionNodeIdToPerform(), slot.PlayerId());
        // The first node found is taken without a comparison, as `bestNode` is still null. After
        // that a newcomer takes over only when the priority function does not return the node held
        // so far. By the order of `ActionType`, a suggestion response (7) goes before a pawn move
        // (3).
        if (node && (!best || &Rules::ActionExtensions::GetPrioritizedAction(*bestNode, *node) != bestNode)) {
            best = &slot;
            bestNode = node;
        }
    }
    return best;
}

void GameController::OnActionPerformed(int playerId, int /*actionId*/) {
    SlotOf(playerId).MarkActionPerformed();
}

void GameController::WaitForPlayerToPerformAction() {
    // `SelectActionToPerform` sets this pointer and enters this state only with a request chosen,
    // which is what allows the dereference.
    const PlayerState& winner = *m_CurrentPlayerPerformingAction;
    if (!winner.IsActionPerformed())
        return;
    // The rules hear of it before the phase ends, since their tick, later in this frame unless
    // paused, decides how the turn goes on.
    m_RuleEngineRootNode->OnPlayerPerformedAction(winner.ActionNodeIdToPerform(), winner.PlayerId());
    ChangeState(PhaseState::EndOfPhase);
}

void GameController::UpdateEndOfGamePlayerWon() {
    MainController::SaveManager()->SetGameInProgress(false);
    Log::Error("[GameController] Game Over - Player Won not implemented!");
}

void GameController::UpdateEndOfGameAllPlayerLost() {
    MainController::SaveManager()->SetGameInProgress(false);
    Log::Error("[GameController] Game Over - All Player Lost not implemented!");
}

// An unknown id throws, so `RequestAction` and `OnActionPerformed` throw for it too.
GameController::PlayerState& GameController::SlotOf(int playerId) {
    const auto found = std::ranges::find(m_PlayerState, playerId, &PlayerState::PlayerId);
    if (found == m_PlayerState.end())
        throw std::out_of_range(fmt::format("[GameController] Player {} is not at the table!", playerId));
    return *found;
}

Player* GameController::GetPlayerById(int playerId) {
    return m_Players->GetPlayerById(playerId).Get();
}

// A lost match scores 0 with rank -1. It is still reported to analytics, but only a win passes its
// score to `GameSparksManager`.
int GameController::CalculateScore(bool isWin) {
    m_PlayerScore = isWin ? m_GameCalculator->CalculateScore() : 0;
    m_PlayerRank = isWin ? m_GameCalculator->CalculateRank(m_PlayerScore) : -1;
    DravikAnalytics::SendPlayerRatingEvent(m_PlayerScore, m_PlayerRank, MainController::GameSettings(), m_GameData);
    RequestScoreRows();
    if (isWin)
        GameSparksManager::SetScore(m_PlayerScore);
    m_bShowResult = true;
    return m_PlayerScore;
}

int GameController::GamesPlayed() {
    return Prefs().GetInt(kGamesPlayedKey);
}

void GameController::IncrementGamesPlayed() {
    Prefs().SetInt(kGamesPlayedKey, GamesPlayed() + 1);
    Prefs().SaveInBackground();
}

} // namespace KVB::Dravik
