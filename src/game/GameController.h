#pragma once

#include "game/ActionDesc.h"
#include "game/rules/Node.h"
#include "kit/Kit.h"
#include "shell/GameDatabase.h"

#include <limits>
#include <memory>
#include <vector>

namespace KVB::Dravik {

class CardController;
class CardViewController;
class FTUEController;
class FTUEHandController;
class PlayerController;
class RoomController;
class RoomImagesController;
class ScoreGame;
class ZareSheetController;

namespace Cameras {
class CameraController;
}

/// Runs one match: the intro and the deal, then turn after turn. A turn is a series of phases; in each, every player
/// requests one of its offers or passes, and the request of the highest priority is played out.
class GameController final : public Component, private Rules::INodeOwner {
public:
    enum class PhaseState {
        Uninitialized = 0, ///< No match is running: it has not begun, could not begin, or is decided.
        StartNewGame = 1,
        LoadIntroSequence = 2,
        CameraIntroSequence = 3,
        CameraToCardShuffleAnimation = 4,
        GameSetup = 5,
        StartNextTurn = 6,
        StartNextPhase = 7,
        WaitForPlayersToRequestAction = 8,
        SelectActionToPerform = 9,
        WaitForPlayerToPerformAction = 10,
        EndOfPhase = 11,
        EndOfGamePlayerWon = 12,
        EndOfGameAllPlayerLost = 13,
    };

    /// One player's request in the current phase.
    class PlayerState {
    public:
        explicit PlayerState(int playerId) : m_PlayerId(playerId) {}

        int PlayerId() const { return m_PlayerId; }
        int ActionNodeIdToPerform() const { return m_RequestedActionId; }
        const ActionMove& MoveForRequestedAction() const { return m_RequestedActionMove; }
        /// A pass counts as a request.
        bool IsActionRequested() const { return m_RequestedActionId != kNoRequest; }
        bool IsActionPerformed() const { return m_ActionPerformed; }

        void Reset() { *this = PlayerState(m_PlayerId); }
        void SetRequestedAction(int actionId, ActionMove move);
        void InvalidateRequestedAction() { m_RequestedActionId = kNoRequest; }
        void MarkActionPerformed();

    private:
        static constexpr int kNoRequest = -1;

        int m_PlayerId;
        bool m_ActionPerformed = false;
        int m_RequestedActionId = kNoRequest;
        ActionMove m_RequestedActionMove;
    };

    static void Describe(Fields<GameController>& fields);

    PhaseState State() const { return m_PhaseState; }
    GameDatabase& GameData() { return m_GameData; }
    RandomSource& Random() { return m_RNG; }
    Ref<CardController> cardController() const { return m_CardController; }
    Ref<CardViewController> cardViewController() const { return m_CardViewController; }
    Ref<ZareSheetController> zareSheetController() const { return m_ZareSheetController; }
    Ref<Cameras::CameraController> CameraController() const { return m_CameraController; }
    Ref<Dravik::RoomController> RoomController() const { return m_RoomController; }
    Ref<Dravik::RoomImagesController> RoomImagesController() const { return m_RoomImagesController; }
    Ref<Dravik::FTUEController> FTUEController() const { return m_FTUEController; }
    Ref<Dravik::FTUEHandController> FTUEHandController() const { return m_FTUEHandController; }
    Ref<ScoreGame> ScoreGameController() const { return m_GameCalculator; }

    /// Never empty: a player to whom the rules offer nothing is offered the pass.
    std::vector<ActionDesc> GetAvailableActions(int playerId) const;
    /// False for a second request in one phase and for an illegal move. Throws for a player who is not at the table.
    bool RequestAction(int playerId, int actionId, const ActionMove& move);
    void OnActionPerformed(int playerId, int actionId);

    /// Holds the rules still. The players and their actions go on.
    void PauseEngine(bool pause) { m_bEnginePaused = pause; }
    bool IsEnginePaused() const { return m_bEnginePaused; }
    /// Whether time itself stands still.
    bool IsGamePaused() const { return Time::Scale() < 0.01f; }

    /// Scores the local player's accusation and reports it. A loss scores 0.
    int CalculateScore(bool isWin);
    bool HasResult() const { return m_bShowResult; }
    int PlayerScore() const { return m_PlayerScore; }
    /// -1 unless a win was scored.
    int PlayerRank() const { return m_PlayerRank; }
    static int GamesPlayed();
    static void IncrementGamesPlayed();

    // Developer settings, which outlast the match.
    static constexpr int kMinDice = 1;
    static constexpr int kMaxDice = 6;
    static inline bool IsSkipSuggestion = false;
    static inline bool IsShowDatabase = false;
    static inline bool IsStartInBlockedConfiguration = false;
    static inline bool IsOverwriteEnvelope = false;
    static inline int OverwriteEnvelopeCharacterCardId = -1;
    static inline int OverwriteEnvelopeWeaponCardId = -1;
    static inline int OverwriteEnvelopeRoomCardId = -1;

    /// Outside a match the notebook's autofill reads as on and cannot be set.
    static bool AutofillEnabled();
    static void SetAutofillEnabled(bool isEnabled);
    /// Changes the faces of the dice that the human is about to throw.
    static void DiceRoll(int d1, int d2);

    void InstantiateOnlineSpinner();
    /// Gives the first turn to that entry of the player sequence.
    void OnlineSpinnerDecider(int playerToGoFirst);
    void OnDebugWindowGUI();

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    Player* GetPlayerById(int playerId) override;
    GameDatabase& GetGameData() override { return m_GameData; }

    void ChangeState(PhaseState state);
    void RunStateHandler();
    void TickRules();
    /// Everybody has passed and would do so for ever: a hint card can bar a step that the rules have already reached.
    bool IsTurnStalled() const;

    // Setting the match up (GameControllerSetup.cpp).
    void StartGame();
    void ContinueGame();
    /// False when the settings hold no player.
    bool SeatPlayers(bool loadPawnLocationsFromGameData);
    void WriteInitialGameState();
    void HideObjectsDuringIntro();
    void UpdateLoadIntroSequence();
    void UpdateCameraIntroSequence();
    bool HasDoubleTapped();
    void OnEnterMainStairCase();
    void UpdateCameraToCardShuffle();
    void EnterGameSetup();
    Routine ReleaseIntroAssets();
    void GameSetup();
    void SetupMurderEnvelope();
    void DealOutAllCardsToPlayers();

    // Turns and phases.
    void StartNextTurn();
    bool GoToNextPlayerOnTable();
    void StartNextPhase();
    void WaitForPlayersToRequestAction();
    void SelectActionToPerform();
    /// The request of the highest priority that the rules still offer; the earlier seat wins a tie.
    PlayerState* FindBestRequest();
    void WaitForPlayerToPerformAction();
    void UpdateEndOfGamePlayerWon();
    void UpdateEndOfGameAllPlayerLost();
    PlayerState& SlotOf(int playerId);

    // Developer aids (GameControllerDebug.cpp).
    void RegisterConsoleEntries();
    void PlacePawnsInBlockedConfiguration();

    static constexpr double m_DoubleTapThreshold = 0.5;
    static inline DiceFaces m_dice{1, 1};

    std::string m_IntroAnimationId = "IntroSequence";
    Ref<ScoreGame> m_GameCalculator;

    Ref<PlayerController> m_Players;
    Ref<CardController> m_CardController;
    Ref<CardViewController> m_CardViewController;
    Ref<ZareSheetController> m_ZareSheetController;
    Ref<Cameras::CameraController> m_CameraController;
    Ref<Dravik::RoomController> m_RoomController;
    Ref<Dravik::RoomImagesController> m_RoomImagesController;
    Ref<Dravik::FTUEController> m_FTUEController;
    Ref<Dravik::FTUEHandController> m_FTUEHandController;
    Ref<Object> m_OnlineSpinner;
    std::vector<Ref<Object>> m_ObjectsToHideDuringIntro;

    GameDatabase m_GameData;
    RandomSource m_RNG{0};
    std::unique_ptr<Rules::Node> m_RuleEngineRootNode;
    PhaseState m_PhaseState = PhaseState::Uninitialized;
    std::vector<PlayerState> m_PlayerState;                 ///< In table order.
    PlayerState* m_CurrentPlayerPerformingAction = nullptr; ///< Null after a phase in which everybody passed.

    double m_LastTapTime = -std::numeric_limits<double>::infinity();
    bool m_bCardsBeingDealtToPlayers = false;
    bool m_WaitForAllHandsDealt = false;
    bool m_bEnginePaused = false;

    bool m_bShowResult = false;
    int m_PlayerScore = 0;
    int m_PlayerRank = -1;
};

} // namespace KVB::Dravik
