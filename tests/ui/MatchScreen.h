#pragma once

#include "engine/scene/Screen.h"
#include "game/GameController.h"
#include "harness/Match.h"
#include "shell/MainController.h"
#include "shell/UIController.h"
#include "support/Stage.h"

#include <gmock/gmock.h>

namespace KVB::Dravik {

/// A real match at the human's first roll, where nothing moves until the test does. The human is player 1.
class MatchScreen : public testing::Test, public Owner {
protected:
    void TearDown() override { EXPECT_THAT(m_Exceptions.lines, testing::IsEmpty()); }

    static void Begin(int players = 4) {
        Harness::MatchSetup setup{.seats = {Harness::kHuman}};
        setup.seats.resize(players, AI::AIType::Easy);
        Harness::StartMatch(setup);
        AwaitRoll();
    }

    static void AwaitRoll() {
        Harness::PlayUntil(ActionType::RollDice);
        Stage::Run(1.5f);
    }

    /// Taps the middle of a widget, and waits for what that sets moving.
    static void Tap(std::string_view path) {
        Stage::Tap(Stage::At(path));
        Stage::Run(1);
    }

    static GameController& Match() { return *MainController::GameController(); }

    template <class T>
    static T& Find() {
        return *MainController::UI()->FindUI<T>();
    }

    GameDatabase data;

private:
    Stage::LogRecorder m_Exceptions{LogType::Exception};
};

} // namespace KVB::Dravik
