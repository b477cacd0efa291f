/*
 * Reads the state of a running match and turns it into taps. Predicates tell whether the game
 * waits for the local player, and the actions find the matching widget or point on the board and
 * press it. `PlayOn` takes at most one such step, chosen in a fixed order, and `PlayUntil` repeats
 * it until a condition holds. Nothing is remembered between calls, so a test can mix its own
 * actions with automatic play.
 */
#include "harness/Detective.h"

#include "board/BoardController.h"
#include "board/cameras/CameraController.h"
#include "board/dice/Dice.h"
#include "board/dice/DiceController.h"
#include "engine/scene/Screen.h"
#include "game/CardController.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/actions/Action.h"
#include "harness/Match.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"
#include "ui/cards/CardView.h"
#include "ui/cards/CardViewController.h"
#include "ui/hud/SecondaryPlayerHUDController.h"
#include "ui/hud/SecondaryPlayerView.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/suggestion/CardToSelectUI.h"
#include "ui/tutorial/FTUEController.h"

namespace KVB::Dravik::Harness::Detective {
namespace {

using enum DravikCardCategory;

// The limit that `PlayUntil` hands to `RunUntil`: 14400, against 10 for finding a way to tap a
// thing on the board.
constexpr double kLongestMatch = 4 * 3600;

GameController& Match() {
    return *MainController::GameController();
}

Board::BoardController& TheBoard() {
    return *MainController::InGameBoardController();
}

std::vector<int> CardsOf(DravikCardCategory category) {
    return Match().cardController()->GetDravikCardIdsByCategory(category);
}

// An action can exist without waiting for the player, so both are tested, the null first.
bool IsAsked(ActionType type) {
    const Ref<Actions::Action> action = LocalAction(type);
    return action && action->State() == Actions::Action::ActionState::WaitForInteraction;
}

/// Where a press goes to a thing on the board, trying the points of the board nearest to `world` first.
std::optional<Vec2> SpotNear(Vec3 world, const Object& thing) {
    constexpr float kOffsets[]{0, 0.4f, -0.4f, 1.5f, -1.5f};
    for (const float z : kOffsets)
        for (const float x : kOffsets) {
            const Vec2 spot = Camera::Main()->WorldToScreen(world + Vec3(x, 0, z));
            if (Pointer::PressTarget(Pointer::HitTest(spot).object).Get() == &thing)
                return spot;
        }
    return std::nullopt;
}

void TapOnBoard(Vec3 world, const Object& thing) {
    // The thing may be covered at first, so this waits for a free spot. The spot is then looked up
    // again, since the wait hands back no point.
    RunUntil([&] { return SpotNear(world, thing).has_value(); }, fmt::format("a way to tap {}", thing.Path()), 10);
    Tap(*SpotNear(world, thing));
}

/// Into a lit room, or else to the lit tile that is nearest to a door.
void Move() {
    if (const auto rooms = TheBoard().GetHighlightedRooms(); !rooms.empty())
        return TapRoom(Random().Pick(rooms)->RoomId());

    // The room of the player's last suggestion is left out as a goal, so the pawn does not head
    // back there.
    const int lastRoom = GameDatabase().GetRoomPlayerMadeSuggestion(LocalPlayer());
    std::pair<float, Ref<Board::BoardTile>> nearest{std::numeric_limits<float>::max(), {}};
    // Compares each lit tile with the first door of every other room. The distance starts at the
    // largest float, so the first candidate is taken, and on a tie the earlier one stays. At least
    // one tile must be lit.
    for (const Ref<Board::BoardTile>& tile : Scenes::FindAll<Board::BoardTile>())
        for (const Ref<Board::Room>& room : TheBoard().GetAllRooms())
            if (tile->Interactable() && tile->Highlight() && room->RoomId() != lastRoom) {
                const Vec3 door = TheBoard().GetBoardTile(room->Doors().front())->WorldLocation();
                if (const float distance = glm::distance(door, tile->WorldLocation()); distance < nearest.first)
                    nearest = {distance, tile};
            }
    TapOnBoard(nearest.second->WorldLocation(), nearest.second->Self());
}

std::vector<Ref<CardView>> PlayableCards() {
    std::vector<Ref<CardView>> cards;
    // The list is empty unless a suggestion awaits an answer and the hand is shown. Other card
    // views may be in the scene, so a card must also belong to the local player's hand.
    if (IsAsked(ActionType::RespondSuggestion) && Match().cardViewController()->IsHandShown())
        for (const Ref<CardView>& card : Scenes::FindAll<CardView>())
            if (card->IsClickable() && Utils::Contains(GameDatabase().GetPlayerHand(LocalPlayer()), card->CardId()))
                cards.push_back(card);
    return cards;
}

void ReadLesson() {
    if (IsShown("Options/NoThanks"))
        return TapButton("Options/NoThanks");
    Tap(Screen::Size() / 2.0f);
    Run(0.3f);
}

/// Unless a lesson opened it, which follows after a moment.
void CloseHintMenu() {
    // The pause gives a lesson time to start. If one did, the menu is left open and the next
    // `PlayOn` reads the lesson.
    Run(1.2f);
    if (!Match().FTUEController()->IsBusy() && Match().IsEnginePaused())
        TapButton("LocalPanel/Bar/Hints");
}

} // namespace

int LocalPlayer() {
    return MainController::GameSettings().GetLocalPlayerId();
}

Theory Solution() {
    const std::vector<int> envelope = GameDatabase().GetMurderEnvelope();
    return {envelope.at(IndexOf(Character)), envelope.at(IndexOf(Weapon)), envelope.at(IndexOf(Room))};
}

int Innocent(DravikCardCategory category) {
    const std::vector<int> cards = CardsOf(category);
    // The test serves as the index: if the first card is in the envelope, true gives 1 and the
    // second card is returned; otherwise it is 0, the first. This rests on the envelope holding
    // one card of each category.
    return cards[Utils::Contains(GameDatabase().GetMurderEnvelope(), cards[0])];
}

bool MayThrow() {
    return IsAsked(ActionType::RollDice) && TheBoard().Dice()->IsPrepared();
}

bool MayMove() {
    // While the camera moves, a point worked out from the board would be out of date by the time
    // of the tap.
    return IsAsked(ActionType::MovePawn) && !Match().CameraController()->IsCameraInTransition();
}

void ThrowDice() {
    RunUntil(MayThrow, "the dice");
    Tap(Camera::Main()->WorldToScreen(TheBoard().Dice()->Self().FindInChildren<Dice>()->Self().Position()));
}

void TapRoom(int roomId) {
    const Board::Room& room = *TheBoard().GetRoom(roomId);
    // Aims at the room's label, but the press must reach the room itself.
    TapOnBoard(room.RoomLabelLocator()->Position(), room.Self());
}

void TapOpponent(int playerId) {
    Tap(Scenes::FindFirst<SecondaryPlayerHUDController>()->GetPlayerViewByPlayerId(playerId)->Self());
}

void TapRow(DravikCardCategory category) {
    // The children of the row stand in the order of the categories. The short run lets the list
    // open.
    Tap(*Widget("CardRow/Cards").Child(IndexOf(category)));
    Run(0.4f);
}

void Pick(int cardId) {
    // Serves both screens; when no suggestion is shown, an accusation is assumed.
    const std::string screen = IsShown("SelectSuggestionUI") ? "SelectSuggestionUI" : "SelectAccusationUI";
    // A list that is already open is used as it is. If the card is not among the faces found, the
    // function ends in the exception.
    if (!IsShown(screen + "/SubPanel"))
        TapRow(Match().cardController()->GetMetaDataForId(cardId)->m_Type);
    for (const Ref<CardToSelectUI>& face : Widget(screen).FindAllInChildren<CardToSelectUI>())
        if (face->Card()->m_Id == cardId) {
            Tap(face->Self());
            return Run(0.8f);
        }
    throw std::runtime_error(fmt::format("The card {} is not on offer.", cardId));
}

void Suggest(int suspect, int weapon) {
    Await("SelectSuggestionUI");
    Pick(suspect);
    Pick(weapon);
    ConfirmSuggestion();
}

void ConfirmSuggestion() {
    TapButton("SelectSuggestionUI/MainPanel/Confirm");
    // Waits until the game has stopped asking, so that the next step does not meet the same
    // request again.
    RunUntil([] { return !IsAsked(ActionType::SelectSuggestion); }, "the suggestion to be made");
}

std::vector<int> Answers() {
    std::vector<int> ids;
    std::ranges::transform(PlayableCards(), std::back_inserter(ids), [](const auto& card) { return card->CardId(); });
    return ids;
}

void Answer(int cardId) {
    for (const Ref<CardView>& card : PlayableCards())
        if (card->CardId() == cardId)
            return TapButton(card->Self());
    throw std::runtime_error(fmt::format("The card {} is no answer.", cardId));
}

void Mark(int cardId, char column, std::string_view choice) {
    // For card 7, column 'B' and "Tick", this taps "Row7/Cells/B/Box" and then
    // "Choices/Panel/Tick".
    TapButton(fmt::format("Row{}/Cells/{}/Box", cardId, column));
    TapButton(fmt::format("Choices/Panel/{}", choice));
}

void PlayHint(std::string_view hint) {
    // The same button closes the menu, so it is tapped only while the match is not paused.
    if (!Match().IsEnginePaused())
        TapButton("LocalPanel/Bar/Hints");
    Tap(*Utils::FindObject(Widget("HintMenu"), fmt::format("{}Hint", hint)));
}

void BeginAccusation() {
    PlayUntilShown("InitiateAccusationUI/Accuse");
    TapButton("InitiateAccusationUI/Accuse");
    Await("AccusationBanner");
    Await("CardRow");
}

void Accuse(const Theory& theory) {
    for (const int cardId : {theory.suspect, theory.weapon, theory.room})
        Pick(cardId);
    TapButton("SelectAccusationUI/MainPanel/Confirm");
    Await("RevealAccusationUI/TapPrompt");
}

void TurnEnvelopeCard(DravikCardCategory category) {
    // The widget for the character is called "SuspectCard"; the others follow the enum, such as
    // "WeaponCard".
    const std::string_view kind = category == Character ? "Suspect" : EnumName(category);
    Tap(Widget(fmt::format("EnvelopeLocator/{}Card", kind)));
    Run(0.8f);
}

void OpenEnvelope() {
    for (const DravikCardCategory category : kCardCategories)
        TurnEnvelopeCard(category);
    Await("RevealAccusationUI/OK");
}

void QuitMatch() {
    TapButton("LocalPanel/Bar/Pause");
    TapButton("InGame/Quit");
    AwaitScene(MainController::kFrontEndScene);
}

void PlayOn() {
    // The order matters: lessons, the intro, the open notebook and the pause are dealt with before
    // the turn's own requests. Each branch returns, so the next call judges the new state afresh.
    if (Match().FTUEController()->IsBusy())
        return ReadLesson();
    if (Match().State() == GameController::PhaseState::CameraIntroSequence)
        return SkipIntro();
    if (Match().zareSheetController()->IsOpen())
        return TapButton("NotebookButton");
    if (Match().IsEnginePaused())
        return CloseHintMenu();
    if (MayThrow())
        return ThrowDice();
    if (MayMove())
        return Move();
    // The request can come before its screen, so both are needed; until then nothing is tapped.
    if (IsAsked(ActionType::SelectSuggestion) && IsShown("SelectSuggestionUI"))
        return Suggest(Random().Pick(CardsOf(Character)), Random().Pick(CardsOf(Weapon)));
    // Any playable card will do, so the first is given. An empty list also covers the case that no
    // answer is asked for.
    if (const std::vector<int> answers = Answers(); !answers.empty())
        return Answer(answers.front());
    if (LocalAction(ActionType::EndTurn) && IsShown("Prompts/EndTurn"))
        return TapButton("Prompts/EndTurn");
    // If neither button is shown, the call ends without a tap.
    for (const char* button : {"RevealSuggestionCardUI/Continue", "RevealButton"})
        if (IsShown(button))
            return TapButton(button);
}

void PlayUntil(const std::function<bool()>& condition, std::string_view what) {
    RunUntil(
        [&] {
            // Tested before playing, so that a condition that already holds costs no further step,
            // and again after it, because the step itself may fulfil it.
            if (condition())
                return true;
            PlayOn();
            return condition();
        },
        what, kLongestMatch);
}

void PlayUntilShown(std::string_view path) {
    PlayUntil([path] { return IsShown(path); }, path);
}

} // namespace KVB::Dravik::Harness::Detective
