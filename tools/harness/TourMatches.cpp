/*
 * Plays the tour's matches by mixing three things: scripted taps, `Show` for each named screen,
 * and `PlayUntil` to play on to the next scripted moment. `TourFirstMatch` takes up a match that
 * is already beginning, while the other legs start their own and end in the front end. The sights
 * registered in the first leg stay on watch in the later ones. `Solution` tells the script the
 * cards in the envelope, so it can win, lose or make a suggestion that nobody can answer at will.
 */
#include "board/BoardController.h"
#include "board/dice/DiceController.h"
#include "engine/platform/PreferenceStore.h"
#include "game/GameController.h"
#include "harness/Detective.h"
#include "harness/Match.h"
#include "harness/Menus.h"
#include "harness/TourGuide.h"
#include "services/BackendClient.h"
#include "shell/MainController.h"
#include "shell/SavedMatch.h"
#include "shell/UIController.h"
#include "ui/cards/CardViewController.h"
#include "ui/suggestion/RevealSuggestionCardUI.h"
#include "ui/tutorial/FTUEController.h"

namespace KVB::Dravik::Harness {
namespace {

using namespace Detective;
using enum AI::AIType;
using enum DravikCardCategory;

/// The second seat of a match that the harness has started.
constexpr int kRival = 2;
constexpr const char* kHints = "LocalPanel/Bar/Hints";

bool IsOwnTurn() {
    return GameDatabase().GetAsInt("CurrentPlayerId") == LocalPlayer();
}

bool HaveDiceLanded() {
    return MainController::InGameBoardController()->Dice()->State() == Board::DiceController::DiceState::DicesShown;
}

std::function<bool()> Shown(std::string path) {
    // The path is captured by value, because the function returned outlives this call.
    return [path] { return IsShown(path); };
}

/// What any match brings up sooner or later.
std::vector<TourGuide::Sight> SightsOfATurn() {
    const auto isExchange = [] { return IsShown("RevealSuggestionCardUI/Continue") && IsShown("Exchange"); };
    const auto isOwnCard = Shown("LocalPanel/Bar/Yes");
    // The number is the time a sight gets before its visit, 0.6 seconds where none is given. The
    // last card sights differ by who takes part: own turn with an exchange, a Yes on the player's
    // own bar, or an opponent's turn with an exchange and no such Yes.
    return {
        {"deal", [] { return IsShown("OpponentCard"); }, 2},
        {"opponents-turn", [] { return !IsOwnTurn() && IsShown("TurnBanner/Words/Theirs"); }},
        {"opponents-dice", [] { return !IsOwnTurn() && HaveDiceLanded(); }, 0.1f},
        {"opponent-suggests", [] { return !IsOwnTurn() && IsShown("SuggestionRoom/Footlights/Suspect/Pose/Hand"); }},
        {"opponent-cannot-help", Shown("Opponent/No"), 0.3f},
        {"answer", [] { return !Answers().empty(); }, 1},
        {"cannot-help", Shown("RespondSuggestionUI/CannotHelp"), 0.3f},
        {"card-in-flight", [] { return MainController::GameController()->cardViewController()->IsBusy(); }, 0.9f},
        {"card-to-turn", Shown("RevealButton"), 1.5f},
        {"card-turned", [=] { return IsOwnTurn() && isExchange(); }},
        {"card-given", [=] { return IsShown("RevealSuggestionCardUI/Continue") && isOwnCard(); }},
        {"card-between-opponents", [=] { return !IsOwnTurn() && isExchange() && !isOwnCard(); }},
        {"end-of-turn", Shown("Prompts/EndTurn")},
    };
}

/// For lessons that a match teaches only if it happens to take a certain course.
void AskForLessons(TourGuide& guide, std::initializer_list<const char*> lessons) {
    for (const char* lesson : lessons) {
        // A banner called up this way has to be read at once, before the next one is asked for.
        // Pages seen earlier are tapped away without a second visit.
        MainController::GameController()->FTUEController()->ShowBanner(lesson);
        guide.ReadLessons();
    }
}

// Has to be called just as the intro begins, since the delays add up from there: the visits come
// after about 0.3, 3.2 and 4.7 seconds. The board is part of each name, so each is new and its
// delay does run.
void TourOpening(TourGuide& guide, const std::string& board) {
    guide.Show(board + "-intro-1", 0.3f);
    guide.Show(board + "-intro-2", 2.9f);
    guide.Show(board + "-intro-3", 1.5f);
    guide.PlayUntil(MayThrow, "the first roll");
    // Gives a lesson on the roll time to come in, so that it is read away before the visit.
    Run(1);
    guide.ReadLessons();
    guide.Show(board + "-roll", 1);
}

void TourThrow(TourGuide& guide, const std::string& board) {
    // Does not wait for the throw to be possible: the caller must have reached `MayThrow`, and
    // must not have used up the roll since.
    ThrowDice();
    guide.Show(board + "-dice", 1.4f);
    guide.PlayUntil(MayMove, "the move");
    guide.Show(board + "-move", 1);
}

// The second tap on each button shuts what the first one opened, which leaves the table as it was
// found.
void TourTable(TourGuide& guide, const std::string& players) {
    TapButton("LocalPanel/Bar/Cards");
    guide.Show("hand-" + players);
    TapButton("LocalPanel/Bar/Cards");
    TapButton("NotebookButton");
    guide.Show("notebook-" + players);
    TapButton("NotebookButton");
}

void TourSuggestion(TourGuide& guide) {
    guide.PlayUntilShown("SelectSuggestionUI");
    // The lessons on this screen get a second to come in and are read first, or they would cover
    // it at the visit.
    Run(1);
    guide.ReadLessons();
    guide.Show("suggestion");
    TapRow(Character);
    guide.Show("suggestion-suspects");
    Pick(Innocent(Character));
    TapRow(Weapon);
    guide.Show("suggestion-weapons");
    Pick(Innocent(Weapon));
    guide.Show("suggestion-ready", 1);
    ConfirmSuggestion();
}

void TourNotebook(TourGuide& guide) {
    TapButton("NotebookButton");
    const auto [suspect, weapon, room] = Solution();
    TapButton(fmt::format("Row{}/Title", suspect));
    Mark(suspect, 'A', "Question");
    Mark(suspect, 'B', "Number1");
    TapButton(fmt::format("Row{}/Cells/B/Box", weapon));
    // Visited while the choices for the weapon's box are still open; the next tap then makes the
    // mark.
    guide.Show("notebook-marks");
    TapButton("Choices/Panel/Exclamation");
    Mark(room, 'A', "Cross");
    guide.Show("notebook-rooms");
    TapButton("NotebookButton");
}

/// By the shortcut to the scene of the crime, for a suggestion that nobody can answer.
void TourShortcut(TourGuide& guide) {
    const auto [suspect, weapon, room] = Solution();
    const GameDatabase data;
    // The shortcut needs somewhere to go, so the wait is for a move that starts outside the room
    // of the crime.
    guide.PlayUntil([&] { return MayMove() && data.GetRoomOfCharacterByPlayerId(LocalPlayer()) != room; }, "a move");
    PlayHint("Move");
    Await("Banner/Plate");
    guide.Show("hint-shortcut", 3);
    TapRoom(room);
    Suggest(suspect, weapon);
    Await("RevealSuggestionCardUI/Continue");
    guide.Show("nobody-can-help");
}

void TourWin(TourGuide& guide) {
    const Theory solution = Solution();
    // With all three cards of the solution named, the envelope proves right, and the match ends by
    // way of the rank and the leaderboard.
    guide.PlayUntilShown("InitiateAccusationUI/Accuse");
    TapButton("InitiateAccusationUI/Accuse");
    guide.Show("accusation-banner", 1);
    Await("CardRow");
    guide.Show("accusation");
    TapRow(Character);
    guide.Show("accusation-suspects");
    Pick(solution.suspect);
    Pick(solution.weapon);
    TapRow(Room);
    guide.Show("accusation-rooms");
    Pick(solution.room);
    guide.Show("accusation-ready", 1);
    TapButton("SelectAccusationUI/MainPanel/Confirm");
    Await("RevealAccusationUI/TapPrompt");
    guide.Show("envelope");
    for (const DravikCardCategory category : kCardCategories)
        TurnEnvelopeCard(category);
    guide.Show("envelope-right", 0.6f);
    Await("RevealAccusationUI/OK");
    guide.Show("won");
    TapButton("RevealAccusationUI/OK");
    guide.Show("rank", 8);
    TapButton("Buttons/Leaderboard");
    guide.Show("leaderboard", 1);
    TapButton("Leaderboards/PopUp/Panel/Close");
    AwaitScene(MainController::kFrontEndScene);
}

void TourPeek(TourGuide& guide) {
    PlayHint("Peek");
    Await("Confirmation");
    guide.Show("hint-peek-card");
    // Nothing is tapped in between: after three more seconds the card has given way to the choice
    // of an opponent.
    guide.Show("hint-peek-choice", 3);
    TapOpponent(kRival);
    Await("Confirmation");
    guide.Show("hint-peek-result");
    TapButton("Confirmation/Card");
    Run(3);
    // Played a second time in the same turn to bring up the refusal. The last tap shuts the menu.
    PlayHint("Peek");
    guide.Show("hint-refused", 0.3f);
    TapButton(kHints);
}

void TourBlock(TourGuide& guide) {
    Services::BackendClient& backend = Services::BackendClient::Instance();
    PlayHint("Block");
    Await("Confirmation");
    guide.Show("hint-block-card");
    // The connection is cut only once the card waits to be confirmed, so the confirmation is what
    // fails. Afterwards the backend has to be connected and the device authenticated again, or the
    // second try would fail too.
    backend.Connect("off");
    TapButton("Confirmation/Card");
    guide.Show("message-offline", 1);
    TapButton("Generic/Panel/Buttons/Close");
    backend.Connect("embedded");
    backend.AuthenticateDevice({});
    Run(1);

    PlayHint("Block");
    TapButton("Confirmation/Card");
    guide.Show("hint-block-played", 3.5f);
    // The match is paused while the card is played; what follows needs it running.
    RunUntil([] { return !MainController::GameController()->IsEnginePaused(); }, "the card to go");
    Run(1);
}

/// Reading the first lesson opens the menu, which the others point into.
void TourHintLessons(TourGuide& guide) {
    // This name ends in "IntroInstructions", for which `ReadLessons` taps the button of the hints.
    // The last line taps it again to shut the menu.
    AskForLessons(guide, {"BoosterMoveIntroInstructions"});
    AskForLessons(guide, {"BoosterWarningMainInstructions", "BoosterBlockingMainInstructions"});
    TapButton(kHints);
}

/// The lessons on a peek come with a suggestion of a later round, in a turn that has not yet seen a peek played.
void TourPeekLessons(TourGuide& guide) {
    // The wait is for the stored flag and not for the banner: the guide reads lessons away before
    // it tests the condition, so a test for the banner would miss it.
    guide.PlayUntil([] { return Prefs().GetInt("BoosterPeekMainInstructions") != 0; }, "the lessons on a peek");
}

/// The classic rules never withhold a card, so the screen is called up just before one would be shown.
void TourWithheldCard(TourGuide& guide) {
    guide.PlayUntil([] { return !IsOwnTurn() && IsShown("Opponent/Yes"); }, "an opponent who can help");
    // Holds the match still so that the opponent's card does not arrive during the five seconds of
    // the visit.
    MainController::GameController()->PauseEngine(true);
    MainController::UI()->FindUI<UI::RevealSuggestionCardUI>()->ShowRevealPrevented();
    guide.Show("card-withheld", 5);
    MainController::GameController()->PauseEngine(false);
}

} // namespace

void TourFirstMatch(TourGuide& guide) {
    // Registered before the opening, whose wait for the first roll is the first to look out for
    // them.
    guide.WatchFor(SightsOfATurn());
    TourOpening(guide, "manor");
    TourThrow(guide, "manor");
    TourSuggestion(guide);
    guide.PlayUntil(MayThrow, "the second turn");
    Run(1);
    AskForLessons(guide, {"BeingMoved", "MovingToNewRooms", "SecretPassages", "AllOptionsEliminated"});
    TourTable(guide, "of-four");
    TourNotebook(guide);
    TourShortcut(guide);
    TourWin(guide);
}

void TourHintCards(TourGuide& guide) {
    // Seats characters 7, 8 and 9 as players 1 to 3, so `kRival` is character 8.
    StartMatch({.board = "liner", .seats = {kHuman, Easy, Easy}, .firstCharacter = 7, .hasTutorial = true});
    TourOpening(guide, "liner");
    TourTable(guide, "of-three");
    TapOpponent(kRival);
    guide.Show("opponents-hand", 0.6f);
    // The second tap puts the opponent's hand away again.
    TapOpponent(kRival);
    TapButton(kHints);
    guide.Show("hint-menu");
    PlayHint("Warning");
    guide.Show("hint-warning", 0.6f);
    TapButton("HintMenu/Panel/Info");
    guide.Show("hint-menu-explained");
    TapButton(kHints);
    TourPeek(guide);
    // The hint cards above are played before the dice, and the roll that `TourOpening` waited for
    // is still to be had here.
    TourThrow(guide, "liner");
    TourHintLessons(guide);
    TourBlock(guide);
    TourWithheldCard(guide);
    TourPeekLessons(guide);

    guide.PlayUntilShown("InitiateAccusationUI/Accuse");
    BeginAccusation();
    // Only the weapon is wrong, which is enough to lose.
    Accuse({Solution().suspect, Innocent(Weapon), Solution().room});
    for (const DravikCardCategory category : kCardCategories)
        TurnEnvelopeCard(category);
    guide.Show("envelope-wrong", 0.6f);
    Await("RevealAccusationUI/OK");
    guide.Show("lost", 0.4f);
    TapButton("RevealAccusationUI/OK");
    AwaitScene(MainController::kFrontEndScene);
}

void TourFullTable(TourGuide& guide) {
    StartMatch({.board = "observatory",
                .seats = {kHuman, Hard, Hard, Hard, Hard, Hard},
                .firstCharacter = 19,
                .hasTutorial = true});
    TourOpening(guide, "observatory");
    TourThrow(guide, "observatory");
    guide.PlayUntil(MayThrow, "the second turn");
    Run(1);
    guide.ReadLessons();
    TourTable(guide, "of-six");
    // Leaves in the middle of the match, so that the menu offers to continue it and the rest is
    // played from the save.
    TapButton("LocalPanel/Bar/Pause");
    guide.Show("pause");
    TapButton("InGame/Quit");
    AwaitScene(MainController::kFrontEndScene);
    OpenMainMenu();
    guide.Show("main-menu-continue", 1);
    TapButton("PlayButtons/Continue");
    AwaitScene(MainController::kGameScene);
    // The notebook's badge as it was left.
    guide.Show("continued", 1.5f);

    // This leg opens no accusation for the human, so the banner belongs to one of the five
    // computer players. From here on the scene plays by itself, and the delays pick the moments to
    // visit.
    guide.PlayUntilShown("AccusationBanner");
    guide.Show("opponent-accuses", 1.2f);
    Await("CardRow");
    guide.Show("opponents-accusation", 5.2f);
    Await("RevealAccusationUI");
    guide.Show("opponents-envelope", 5);
    Await("RevealAccusationUI/OK");
    guide.Show("opponent-won");
    TapButton("RevealAccusationUI/OK");
    AwaitScene(MainController::kFrontEndScene);
}

void TourMishaps(TourGuide& guide) {
    // A static switch, so it is set before the match is made and taken back as soon as it has done
    // its work, or later matches would start shut in as well.
    GameController::IsStartInBlockedConfiguration = true;
    StartMatch({.hasTutorial = true});
    guide.PlayUntilShown("YouCannotMove");
    GameController::IsStartInBlockedConfiguration = false;
    guide.Show("shut-in", 1);
    // Needs the match, so it comes before quitting. This is the tour's last match, and each lesson
    // has had its chance by now.
    guide.CheckLessons();
    QuitMatch();

    OpenMainMenu();
    // Deleted only after the menu has come up with its Continue button, so that the tap finds no
    // save behind it and brings up the message.
    SavedMatch::Delete();
    TapButton("PlayButtons/Continue");
    Await("Generic/Panel");
    guide.Show("message-damaged-save", 3);
    TapButton("Generic/Panel/Buttons/Close");
}

} // namespace KVB::Dravik::Harness
