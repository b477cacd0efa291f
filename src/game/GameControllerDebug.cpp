/*
 * Lets a developer steer a match through console entries, chosen dice, a ready-made blocked
 * position and a text readout, and also lets a spinner pick who starts. The switches and the dice
 * are static, so they outlast a match, while autofill lives in the game data of the running one.
 * The blocked position and the choice of first player take effect through the game data too, which
 * the board setup and the turn logic then read.
 */
#include "game/GameController.h"

#include "ai/Config.h"
#include "board/BoardController.h"
#include "board/highlights/Highlights.h"
#include "board/pawns/Pawn.h"
#include "engine/debug/Console.h"
#include "engine/debug/DebugGui.h"
#include "game/GameSettings.h"
#include "kit/Exceptions.h"
#include "shell/MainController.h"
#include "ui/sheet/ZareSheetController.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>

namespace KVB::Dravik {
namespace {

/// The first pawn, the four that shut it in, and one beside them.
constexpr std::array<TileLocation, 6> kBlockedLayout{{{7, 4}, {7, 5}, {7, 3}, {6, 4}, {8, 4}, {6, 3}}};

/// How far the blocked layout must be moved to lie on the corridors of this board.
TileLocation FitBlockedLayout(const Board::BoardController& board) {
    // A shift fits only if all six places land on existing tiles of type Free; a place off the
    // board yields no tile and rules the shift out.
    const auto fits = [&board](TileLocation shift) {
        return std::ranges::all_of(kBlockedLayout, [&](TileLocation place) {
            const Ref<Board::BoardTile> tile = board.GetBoardTile(place + shift);
            return tile && tile->Type() == TileType::Free;
        });
    };
    if (fits({}))
        return {};
    // Tries shifts row by row from (-32, -32) to (32, 32) and takes the first that fits, which
    // need not be the nearest.
    constexpr int kReach = 32;
    for (int y = -kReach; y <= kReach; ++y)
        for (int x = -kReach; x <= kReach; ++x)
            if (fits({x, y}))
                return {x, y};
    throw InvalidScriptException("[GameController] This board has no place for the blocked layout!");
}

std::string RollFromConsole(std::string_view argument) {
    int d1 = 0, d2 = 0;
    // Text after the second number is ignored, and faces out of range are not refused here: "3 9"
    // gets through and is clamped to 3 and 6 by DiceRoll.
    if (!(std::istringstream(std::string(argument)) >> d1 >> d2))
        throw std::invalid_argument("it takes the faces of two dice");
    GameController::DiceRoll(d1, d2);
    return {};
}

} // namespace

void GameController::RegisterConsoleEntries() {
    // Takes the value by reference, so the console is handed the variable itself and not a copy.
    // Two names may share one variable, as IsShowDatabase and ShowDatabase do.
    const auto variable = [this](std::string name, auto& value) {
        Console::AddVariable(Life(), std::move(name), value);
    };
    variable("IsSkipSuggestion", IsSkipSuggestion);
    variable("IsShowDatabase", IsShowDatabase);
    variable("ShowDatabase", IsShowDatabase);
    variable("IsStartInBlockedConfiguration", IsStartInBlockedConfiguration);
    variable("StartBlocked", IsStartInBlockedConfiguration);
    variable("IsOverwriteEnvelope", IsOverwriteEnvelope);
    variable("PredefineEnvelope", IsOverwriteEnvelope);
    variable("EnvCharCardId", OverwriteEnvelopeCharacterCardId);
    variable("EnvWeapCardId", OverwriteEnvelopeWeaponCardId);
    variable("EnvRoomCardId", OverwriteEnvelopeRoomCardId);
    Console::AddProperty(Life(), "DimRoomsAfterDiceRoll", Board::RoomHighlight::IsRoomDimmingEnabled,
                         Board::RoomHighlight::SetIsRoomDimmingEnabled);
    variable("ZareSheetColoured", ZareSheetController::IsUsingPlayerColorForHighlight);
    variable("PlayAsAI", AI::Config::IsPureHuman);
    variable("SingleStepMovement", Board::Pawn::s_bUseSingleStepMove);
    variable("ForceAIAccusation", AI::Config::ForceAccusationNextTurn);
    // Registered as a property because the value sits in the game data of the current match, so
    // there is no fixed variable to bind.
    Console::AddProperty(Life(), "AutofillEnabled", AutofillEnabled, SetAutofillEnabled);
    Console::Add(Life(), "DiceRoll", RollFromConsole);
}

bool GameController::AutofillEnabled() {
    const Ref<GameController> match = MainController::GameController();
    return !match || match->m_GameData.GetAsInt("AutofillEnabled") != 0;
}

void GameController::SetAutofillEnabled(bool isEnabled) {
    if (const Ref<GameController> match = MainController::GameController())
        match->m_GameData.SetInt("AutofillEnabled", isEnabled);
}

void GameController::DiceRoll(int d1, int d2) {
    m_dice = {std::clamp(d1, kMinDice, kMaxDice), std::clamp(d2, kMinDice, kMaxDice)};
    Bus().SendEvent("DEBUGChangeDiceRollEvent", m_dice);
}

// Pawns take the places in the order of the settings, so the first one listed is the one shut in.
// The layout has six places, and a seventh pawn would make at() throw.
void GameController::PlacePawnsInBlockedConfiguration() {
    const TileLocation shift = FitBlockedLayout(*MainController::InGameBoardController());
    const std::vector<PawnInfo>& pawns = MainController::GameSettings().GetPawnInfoList();
    for (std::size_t i = 0; i < pawns.size(); ++i) {
        m_GameData.SetRoomOfCharacter(pawns[i].id, 0);
        m_GameData.SetLocationOfCharacter(pawns[i].id, kBlockedLayout.at(i) + shift);
    }
}

void GameController::InstantiateOnlineSpinner() {
    m_OnlineSpinner = Scenes::Template("OnlineSpinner")->Clone(Scenes::Find("CameraCanvas"));
    m_OnlineSpinner->SetLocalPosition(Vec3(0));
    m_OnlineSpinner->SetAsLastSibling();
}

// The argument is an index into the player sequence, not a player id. An index out of range throws
// before anything has changed.
void GameController::OnlineSpinnerDecider(int playerToGoFirst) {
    const int playerId = m_GameData.GetPlayerSequence().at(playerToGoFirst);
    m_WaitForAllHandsDealt = false;
    // Entering this phase only stores it, so the sequence index written below is still in place
    // before the turn starts.
    ChangeState(PhaseState::StartNextTurn);

    const Ref<Board::Pawn> pawn = MainController::InGameBoardController()->GetPawnOfPlayer(playerId);
    Log::Info("{}", pawn->Self().Name());
    pawn->EnterMainStairCase();
    // Stored as one seat before the chosen one, because the turn start moves on by one: seat 0
    // gives -1, the same value a new match begins with.
    m_GameData.SetInt("PlayerSequenceIndex", playerToGoFirst - 1);
    Log::Info("Called");
}

// Call this only once the rule tree exists, since its root node draws the last part.
void GameController::OnDebugWindowGUI() {
    DebugGui::Label(" CURRENT TURN:   " + m_GameData.GetAsString("Turn"));
    DebugGui::Label(" CURRENT PHASE:  " + m_GameData.GetAsString("Phase"));
    DebugGui::Label(" CURRENT PLAYER: " + m_GameData.GetAsString("CurrentPlayerId"));
    m_RuleEngineRootNode->OnGUI();
}

} // namespace KVB::Dravik
