#pragma once

#include "app/Application.h"
#include "engine/platform/Localisation.h"
#include "engine/scene/Screen.h"
#include "game/GameController.h"
#include "game/boosters/Booster.h"
#include "shell/MainController.h"
#include "support/Theatre.h"
#include "ui/boosters/BoosterUI.h"

namespace KVB::Dravik {

/// A fresh install with the embedded backend, played by taps. The human is player 1.
class HintMatch : public testing::Test, public Owner {
protected:
    using CardState = UI::BoosterUI::EBoosterButtonStates;

    static constexpr int kHuman = 1;
    static constexpr int kWelcomeCards = 5;

    HintMatch();
    void TearDown() override { EXPECT_THAT(m_Exceptions.lines, testing::IsEmpty()); }

    static GameController& Match() { return *MainController::GameController(); }
    static int HintCards();
    static void GoOffline();
    /// The lesson on the screen; empty for none.
    static std::string Lesson();

    static void TapDice();
    /// Gives the dice these faces, throws them, and waits for the board to light up.
    static void Roll(int first, int second);
    static void TapRoom(int roomId);
    static void TapOpponent(int playerId);
    static int UnlitRoom();

    /// `hint` is "Peek", "Move", "Block" or "Warning".
    static UI::BoosterUI& Button(const std::string& hint);
    static void PressInMenu(const std::string& hint);
    static void AwaitCard(const std::string& hint, std::optional<CardState> state);

    GameDatabase data;

private:
    Application m_Game;
    Stage::LogRecorder m_Exceptions{LogType::Exception};
};

} // namespace KVB::Dravik
