/*
 * Brings a match from its launch to the first turn, either new or from a save. A new match seats
 * the players, resets the game data, plays the intro flight, moves the camera over the board and
 * then shuffles and deals. A continued one restores its data, waits for the camera and goes
 * straight to the next turn. ChangeState performs what happens once on entering a phase, while the
 * Update methods and GameSetup are polled and return early until their wait is over. The game data
 * carries the results, such as the envelope, the hands and the player sequence, to the later
 * turns.
 */
#include "game/GameController.h"

#include "ai/Config.h"
#include "board/BoardController.h"
#include "board/cameras/CameraController.h"
#include "board/cameras/CameraLocator.h"
#include "board/pawns/Pawn.h"
#include "board/themes/BoardModelContainer.h"
#include "engine/scene/Input.h"
#include "game/CardController.h"
#include "game/GameSettings.h"
#include "game/PlayerController.h"
#include "kit/Exceptions.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "ui/cards/CardViewController.h"
#include "ui/tutorial/FTUEController.h"

#include <algorithm>

namespace KVB::Dravik {
namespace {

bool IsContinued() {
    return MainController::SaveManager()->IsLoadingFromSave();
}

} // namespace

void GameController::ChangeState(PhaseState state) {
    // Stored before the entry action runs, because that action may change the state again:
    // EnterGameSetup moves a continued match on to StartNextTurn, which a later assignment would
    // overwrite with GameSetup.
    m_PhaseState = state;
    switch (state) {
    case PhaseState::LoadIntroSequence: HideObjectsDuringIntro(); break;
    case PhaseState::CameraIntroSequence:
        if (!IsContinued())
            m_CameraController->RunAnimation(m_IntroAnimationId, Cameras::CamAnimInTransition::NoTransitionToAnimCamera,
                                             Cameras::CamAnimOutTransition::PositionNextCamBasedOnAnimCam, true);
        break;
    case PhaseState::CameraToCardShuffleAnimation:
        Bus().SendEvent("MoveInHUD");
        m_CameraController->MoveToLocator("BirdEye", Transition::SCurve, 2);
        break;
    case PhaseState::GameSetup: EnterGameSetup(); break;
    default: break;
    }
}

void GameController::StartGame() {
    MainController::SaveManager()->ClearGameplayProgress();
    // The pawns are placed before seating, since SeatPlayers then tells the board to take their
    // locations from the game data.
    if (IsStartInBlockedConfiguration)
        PlacePawnsInBlockedConfiguration();
    if (!SeatPlayers(IsStartInBlockedConfiguration)) {
        // Reported as loaded even without players. On the normal path UpdateLoadIntroSequence does
        // this.
        MainController::MarkGameObjectLoaded(Self());
        return ChangeState(PhaseState::Uninitialized);
    }
    WriteInitialGameState();
    ChangeState(PhaseState::LoadIntroSequence);
}

// If loading fails, nobody is seated and the phase stays as it was, but the object still reports
// itself as loaded.
void GameController::ContinueGame() {
    // A save that cannot be read has already been reported, and the way back to the menu is booked.
    if (MainController::SaveManager()->LoadPreferences() && SeatPlayers(true)) {
        MainController::SaveManager()->RestoreChance();
        Log::Info("[GameController] Start Game with {} players.", m_Players->NumPlayers());
        ChangeState(PhaseState::CameraIntroSequence);
        m_Players->NotifyContinueOnPhase(m_GameData.GetAsInt("Phase"));
    }
    MainController::MarkGameObjectLoaded(Self());
}

bool GameController::SeatPlayers(bool loadPawnLocationsFromGameData) {
    const GameSettings& settings = MainController::GameSettings();
    m_Players = MainController::Players();
    m_Players->SetupPlayers(settings);
    MainController::InGameBoardController()->SetupBoard(settings, loadPawnLocationsFromGameData);

    // Clearing or growing this vector invalidates pointers to its elements, so seat players only
    // before the turns begin.
    m_PlayerState.clear();
    for (const int playerId : settings.GetPlayerIds())
        m_PlayerState.emplace_back(playerId);
    return !m_PlayerState.empty();
}

void GameController::WriteInitialGameState() {
    const GameSettings& settings = MainController::GameSettings();
    m_GameData.SetInt("NumPlayers", settings.GetNumberOfPlayers());
    m_GameData.SetInt("NumPawns", settings.GetNumberOfPawns());
    m_GameData.SetFloat("PlayTime", 0);
    m_GameData.SetInt("NumPlayerBlocked", 0);

    // The store outlives a match, so whatever the rules read before they write it must be cleared here.
    std::vector<int> sequence;
    for (const PlayerInfo& seat : settings.GetPlayersInTurnOrder()) {
        sequence.push_back(seat.PlayerId);
        m_GameData.LinkPlayerAndCharacter(seat.PlayerId, seat.PawnId);
        m_GameData.SetRoomPlayerMadeSuggestion(seat.PlayerId, 0);
    }
    for (const PawnInfo& pawn : settings.GetPawnInfoList()) {
        m_GameData.SetRoomOfCharacter(pawn.id, 0);
        // In the blocked configuration the locations were written before the board was set up and
        // must survive this reset.
        if (!IsStartInBlockedConfiguration)
            m_GameData.SetLocationOfCharacter(pawn.id, TileLocation::Invalid);
    }

    m_GameData.SetIntArray("PlayerSequence", std::move(sequence));
    // One before the first seat, so that advancing by one gives the turn to seat 0.
    m_GameData.SetInt("PlayerSequenceIndex", -1);
    m_GameData.SetInt("INVALID_ID", -1);
    m_GameData.SetInt("Turn", 0);
    m_GameData.SetInt("Phase", 0);
    m_GameData.SetInt("CurrentPlayerId", -1);
    m_GameData.SetWinningPlayer(-1);
    m_GameData.SetIntArray("LostPlayerIds", {});
    m_GameData.SetInt("SuggestionResponseCardId", kNoCard);
}

// Keeps the list so that the end of the intro reactivates just these objects. A continued match
// skips this phase and hides nothing.
void GameController::HideObjectsDuringIntro() {
    m_ObjectsToHideDuringIntro = Scenes::FindAllByTag("HideDuringIntro");
    for (const Ref<Object>& object : m_ObjectsToHideDuringIntro)
        object->SetActive(false);
}

void GameController::UpdateLoadIntroSequence() {
    MainController::MarkGameObjectLoaded(Self());
    ChangeState(PhaseState::CameraIntroSequence);
}

void GameController::UpdateCameraIntroSequence() {
    if (IsContinued()) {
        if (!m_CameraController->IsCameraInTransition())
            ChangeState(PhaseState::GameSetup);
        return;
    }

    // Asked on every poll, even while the flight is running, because the call also records the
    // time of a single tap.
    const bool isSkipped = HasDoubleTapped();
    if (isSkipped) {
        m_CameraController->StopCurrentAnimation();
        OnEnterMainStairCase();
    }
    if (m_CameraController->IsCameraAnimationRunning())
        return;

    // The exchange empties the member, so the objects are shown once and no longer held. An entry
    // may have become null during the intro.
    for (const Ref<Object>& object : std::exchange(m_ObjectsToHideDuringIntro, {}))
        if (object)
            object->SetActive(true);
    Bus().SendEvent("IntroFinished");
    ChangeState(PhaseState::CameraToCardShuffleAnimation);
    // The cut has to follow ChangeState, which starts a slow move to the same locator; in the
    // other order that move would replace the cut.
    if (isSkipped) {
        m_CameraController->MoveToLocator("BirdEye", Transition::None, 0);
        // A cut keeps the lens, and the intro's is far too wide for the board.
        m_CameraController->m_Camera->fieldOfView = m_CameraController->GetLocatorById("BirdEye").FOV();
    }
}

bool GameController::HasDoubleTapped() {
    if (!Input::WasReleased() || IsGamePaused())
        return false;
    // Each tap replaces the stored time. Taps at 10.0 and 10.6 are too far apart, but one at 10.9
    // then pairs with the second. The very first tap is compared with minus infinity and so never
    // counts as a double.
    return Time::RealNow() - std::exchange(m_LastTapTime, Time::RealNow()) < m_DoubleTapThreshold;
}

void GameController::OnEnterMainStairCase() {
    MainController::UnloadThroughDoorScenes();
    if (const std::vector<int> sequence = m_GameData.GetPlayerSequence(); !sequence.empty())
        MainController::InGameBoardController()->GetPawnOfPlayer(sequence.front())->EnterMainStairCase();
}

void GameController::UpdateCameraToCardShuffle() {
    if (!m_CameraController->IsCameraInTransition())
        ChangeState(PhaseState::GameSetup);
}

void GameController::EnterGameSetup() {
    MainController::UnloadGamePhaseScenes();
    // The hands and the envelope of a continued match are already in the game data, so it bypasses
    // GameSetup and nothing is shuffled or dealt again.
    if (IsContinued()) {
        ChangeState(PhaseState::StartNextTurn);
        Bus().SendEvent("DisplayHUD", true);
        Bus().SendEvent("GameContinued");
        return;
    }
    MainController::UnloadThroughDoorScenes();
    StartRoutine(ReleaseIntroAssets());
    m_CardViewController->ShowGameSetupSequence();
}

// Waits frame by frame until none of the theme's intro scenes is loaded, as their assets count as
// used until then. Something else must unload those scenes, or the wait never ends.
Routine GameController::ReleaseIntroAssets() {
    const auto theme = MainController::BoardsMetaData()->ActiveBoard();
    while (std::ranges::any_of(theme->m_RemoveWhenGameStarts, Scenes::IsLoaded))
        co_await NextFrame();
    Resources::UnloadUnused();
}

// Advances one step per call, and the branches stand in reverse order. The first call shuffles and
// deals in the data, a later one starts the visible dealing once the setup sequence is complete,
// and the last waits for all hands to arrive. Both flags are false again at the end, ready for
// another match.
void GameController::GameSetup() {
    if (m_FTUEController->IsBusy())
        return;

    if (m_WaitForAllHandsDealt) {
        if (!m_CardViewController->AllCardsDealt())
            return;
        m_WaitForAllHandsDealt = false;
        ChangeState(PhaseState::StartNextTurn);
    } else if (m_bCardsBeingDealtToPlayers) {
        // A match played purely by the AI does not wait for the setup sequence.
        if (!m_CardViewController->IsSetupComplete() && !AI::Config::IsPureAI)
            return;
        Bus().SendEvent("GameStarted");
        m_bCardsBeingDealtToPlayers = false;
        m_CardViewController->StartDealingCardsToAllPlayers();
        m_WaitForAllHandsDealt = true;
    } else {
        m_CardController->ShuffleAllCards(true);
        // The envelope must be filled first, because dealing draws until the deck is empty.
        SetupMurderEnvelope();
        DealOutAllCardsToPlayers();
        m_bCardsBeingDealtToPlayers = true;
    }
}

void GameController::SetupMurderEnvelope() {
    std::vector<int> envelope;
    for (const DravikCardCategory category : kCardCategories) {
        const CardPtr card = m_CardController->DrawCardOfType(category);
        if (!card)
            throw InvalidScriptException(fmt::format("[GameController] The deck has no {} card!", EnumName(category)));
        envelope.push_back(card->m_Id);
    }
    m_GameData.SetMurderEnvelope(std::move(envelope));
}

// Deals one card at a time around the table, so hand sizes differ by at most one: 18 cards for 4
// players give 5, 5, 4 and 4. The sequence must hold at least one player, as the seat is a
// remainder by the number of hands.
void GameController::DealOutAllCardsToPlayers() {
    const std::vector<int> sequence = m_GameData.GetPlayerSequence();
    std::vector<std::vector<int>> hands(sequence.size());
    for (std::size_t dealt = 0; const CardPtr card = m_CardController->DrawCard(); ++dealt)
        hands[dealt % hands.size()].push_back(card->m_Id);
    for (std::size_t seat = 0; seat < sequence.size(); ++seat)
        m_GameData.SetPlayerHand(sequence[seat], std::move(hands[seat]));
    Bus().SendEvent("CardsDealt");
}

} // namespace KVB::Dravik
