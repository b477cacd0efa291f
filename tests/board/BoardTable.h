#pragma once

#include "board/BoardController.h"
#include "board/cameras/CameraController.h"
#include "board/pawns/Pawn.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "harness/Boards.h"
#include "harness/Match.h"
#include "shell/MainController.h"
#include "support/Stage.h"

#include <gmock/gmock.h>

namespace KVB::Dravik::Board {

/// A real match, frozen at the human's first roll with its screens put away, so that a test has the board to itself.
/// The human plays character 1, whose pawn stands at the top of the stairs.
class BoardTable : public testing::Test {
protected:
    void Start(const std::string& board = "manor") {
        Harness::StartMatch({.board = board});
        Harness::SkipIntro();
        Harness::PlayUntil(ActionType::RollDice);
        MainController::GameController()->SetEnabled(false);
        for (const Ref<Object>& screen : Scenes::FindAllByTag("UI"))
            screen->SetActive(false);
        Stage::Run(3);
        m_Faults = Log::Count(LogType::Exception);
    }

    void TearDown() override { EXPECT_EQ(Log::Count(LogType::Exception), m_Faults); }

    static BoardController& TheBoard() { return *MainController::InGameBoardController(); }
    static Cameras::CameraController& Director() { return *MainController::GameController()->CameraController(); }
    static int Human() { return MainController::GameSettings().GetLocalPlayerId(); }
    static Pawn& PawnOf(int characterId) {
        return *TheBoard().GetPawnOfPlayer(MainController::GameSettings().GetPlayerByCharacter(characterId).PlayerId);
    }
    /// By its letter in the floor plan.
    static Ref<Room> RoomAt(char letter) { return TheBoard().GetAllRooms().at(letter - 'A'); }
    static Vec2 OnScreen(Vec3 world) { return Director().WorldToScreenPoint(world); }

private:
    int m_Faults = 0;
};

} // namespace KVB::Dravik::Board
