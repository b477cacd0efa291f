/*
 * Starts the game for the tests built on HintMatch and gives them its hands and eyes: taps on
 * dice, rooms, opponents and cards, and waits for what follows. Board taps turn a world position
 * into a screen point through the main camera, while widgets are tapped directly. The waits run
 * the game until a condition holds, so most helpers return with the next step ready.
 */
#include "ui/HintMatch.h"

#include "board/BoardController.h"
#include "board/dice/Dice.h"
#include "board/dice/DiceController.h"
#include "engine/scene/Camera.h"
#include "kit/Extensions.h"
#include "online/GameSparksManager.h"
#include "online/IAPController.h"
#include "services/BackendClient.h"
#include "ui/hud/SecondaryPlayerHUDController.h"
#include "ui/hud/SecondaryPlayerView.h"
#include "ui/tutorial/FTUEController.h"

namespace KVB::Dravik {
namespace {

Board::BoardController& TheBoard() {
    return *MainController::InGameBoardController();
}

void TapOnBoard(Vec3 world) {
    Stage::Tap(Vec2(Camera::Main()->WorldToScreen(world)));
}

} // namespace

// The fixed seed makes each run deal alike. The welcome cards arrive with the login, so tests that
// count cards must not start earlier.
HintMatch::HintMatch() : m_Game({.seed = 7, .isHeadless = true}) {
    Harness::RunUntil([] { return GameSparksManager::IsReady() && HintCards() == kWelcomeCards; }, "the login");
}

int HintMatch::HintCards() {
    return IAPController::Instance()->GetNumConsumables("HINT_CARD");
}

std::string HintMatch::Lesson() {
    const Object& lessons = Match().FTUEController()->Self();
    const Ref<Object> panel = lessons.FindIf([](const Object& part) { return part.Name() == "Panel"; });
    // The panel has the same name in each lesson, so its parent tells which one is showing.
    return panel ? panel->Parent()->Name() : "";
}

void HintMatch::GoOffline() {
    Services::BackendClient::Instance().Connect("off");
    Harness::RunUntil([] { return !GameSparksManager::IsAvailable(); }, "the outage");
}

void HintMatch::TapDice() {
    Harness::RunUntil([] { return TheBoard().Dice()->IsPrepared(); }, "the dice");
    TapOnBoard(TheBoard().Dice()->Self().FindInChildren<Dice>()->Self().Position());
}

void HintMatch::Roll(int first, int second) {
    Harness::RunUntil([] { return TheBoard().Dice()->IsPrepared(); }, "the dice");
    // The faces must be set before the tap that throws the dice.
    GameController::DiceRoll(first, second);
    TapDice();
    Theatre::Await(ActionType::MovePawn);
    Stage::Run(1.5f);
}

void HintMatch::TapRoom(int roomId) {
    TapOnBoard(TheBoard().GetRoom(roomId)->RoomLabelLocator()->Position());
}

void HintMatch::TapOpponent(int playerId) {
    Stage::Tap(Scenes::FindFirst<SecondaryPlayerHUDController>()->GetPlayerViewByPlayerId(playerId)->Self());
}

int HintMatch::UnlitRoom() {
    const auto isUnlit = [](const auto& room) { return !Utils::Contains(TheBoard().GetHighlightedRooms(), room); };
    // At least one room must be unlit, because the result is read without a check.
    return (*std::ranges::find_if(TheBoard().GetAllRooms(), isUnlit))->RoomId();
}

UI::BoosterUI& HintMatch::Button(const std::string& hint) {
    return *Utils::FindObject(Stage::At("HintMenu"), hint + "Hint")->Get<UI::BoosterUI>();
}

void HintMatch::PressInMenu(const std::string& hint) {
    // A paused engine means that the menu is open already, and a second press would shut it.
    if (!Match().IsEnginePaused())
        Theatre::Press("Bar/Hints");
    Stage::Run(0.4f);
    Stage::Tap(Button(hint).Self());
}

void HintMatch::AwaitCard(const std::string& hint, std::optional<CardState> state) {
    // An empty `state` waits until the card is no longer in play.
    Harness::RunUntil([&] { return Button(hint).CardState() == state; }, "the card " + hint, 10);
    Stage::Run(0.2f);
}

} // namespace KVB::Dravik
