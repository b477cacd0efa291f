/*
 * Fills the game settings from a list of seats, switches to the game scene and then drives the
 * match by reading the offers made to a player and answering them through the board, the event bus
 * or the action itself. Starting and continuing both pass through `Boot`, so they work from any
 * scene, and meet in `EnterMatch`, which takes what it needs from the settings. The playing
 * functions share `OffersOf`, which gives nothing until the first turn. The match moves on only
 * while frames are stepped, so every wait here runs frames.
 */
#include "harness/Match.h"

#include "ai/Config.h"
#include "board/BoardController.h"
#include "board/characters/CharacterController.h"
#include "board/dice/DiceController.h"
#include "board/pawns/Pawn.h"
#include "board/themes/BoardModelContainer.h"
#include "engine/Runtime.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "frontend/setup/LineUp.h"
#include "game/CardController.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/PlayerController.h"
#include "game/rules/TurnNodes.h"
#include "harness/Boards.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"
#include "shell/SaveManager.h"
#include "ui/tutorial/FTUEController.h"
#include "ui/tutorial/FTUEHandController.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

namespace KVB::Dravik::Harness {
namespace {

using Actions::Action;
using PhaseState = GameController::PhaseState;

// The number of seats is checked before the reset, so a refused setup leaves the settings as they
// were.
void FillSettings(const MatchSetup& setup) {
    GameSettings& settings = MainController::GameSettings();
    if (std::ssize(setup.seats) < settings.GetNumberOfMinimumPlayers() ||
        std::ssize(setup.seats) > GameSettings::kNumCharacterCards)
        throw std::invalid_argument("A match has three to six seats.");

    settings.Reset();
    settings.SetBoardID(std::to_string(BoardNamed(setup.board).id));
    // All six places get a character card and a pawn, but only the seated ones get a player. With
    // `firstCharacter` 7 and three seats, the cards are 7 to 12 and the players are 7, 8 and 9,
    // numbered 1 to 3.
    for (int place = 0; place < GameSettings::kNumCharacterCards; ++place) {
        const int character = setup.firstCharacter + place;
        settings.AddCharacterCard(character);
        settings.AddPawn({character, character - 1, place});
        if (place >= std::ssize(setup.seats))
            continue;
        // An empty optional is the human. The tests below ask whether there is a value, not what
        // it is, so an `AIType` of value 0 still makes a computer player.
        const Seat seat = setup.seats[place];
        settings.AddPlayer(LineUp::PlayerFor(*MainController::Characters()->GetCharacterById(character),
                                             seat ? PlayerInfo::PlayerType::AI : PlayerInfo::PlayerType::Human,
                                             seat ? static_cast<int>(*seat) : 0, place + 1));
    }
    // `ContinueMatch` relies on this set when it calls `LoadCharacterCardSet`.
    settings.SaveCharacterCardSet();
}

// The settings must be complete by now: the theme comes from their board id, and whether a human
// plays comes from their player list.
void EnterMatch(bool isContinued) {
    const GameSettings& settings = MainController::GameSettings();
    const auto theme = MainController::BoardsMetaData()->GetBoardByBoardId(settings.BoardID());
    MainController::SaveManager()->SetLoadingFromSave(isContinued);
    Bus().SendEvent("BoardSelected", theme);
    MainController::SwitchScene(theme);

    // Not before the front end has gone: it would take the switch as its cue to start a match of its own.
    RunUntil([] { return !Scenes::IsLoaded(MainController::kFrontEndScene); }, "the end of the front end");
    // Taken from the settings and not from a `MatchSetup`, so that it also holds for a continued
    // match, which has none. `PlayOut` reads it to decide whether to play for a human.
    AI::Config::IsPureAI = !Utils::Contains(settings.GetPlayerInfoList() | std::views::transform(&PlayerInfo::Type),
                                            PlayerInfo::PlayerType::Human);
    AwaitScene(MainController::kGameScene);
}

/// Empty until the first turn has begun.
std::vector<ActionDesc> OffersOf(int playerId) {
    const Ref<GameController> match = MainController::GameController();
    // The comparison relies on the order of `PhaseState`: every state declared before the first
    // request for an action counts as not playing. There may also be no controller at all between
    // scenes.
    const bool isPlaying = match && match->State() >= PhaseState::WaitForPlayersToRequestAction;
    return isPlaying ? match->GetAvailableActions(playerId) : std::vector<ActionDesc>();
}

Ref<Action> ActionFor(int playerId, const ActionDesc& offer) {
    return MainController::Players()->GetPlayerById(playerId)->GetActionById(offer.actionId);
}

// A highlighted room goes first, entered by the door nearest to the player. Without one, the last
// tile in reach is taken, and without any tile the pawn's own, so there is always a location to
// press.
TileLocation ChooseTarget(int playerId, const Rules::MovePawnInstruction& roll) {
    Board::BoardController& board = *MainController::InGameBoardController();
    if (const auto rooms = board.GetHighlightedRooms(); !rooms.empty())
        return board.FindNearestDoorToRoom(*Random().Pick(rooms), playerId);
    std::vector<Ref<Board::BoardTile>> tiles;
    board.GetBoardTilesPlayerReaches(tiles, playerId, roll.Distance, roll.CanStayPut);
    return tiles.empty() ? board.GetPawnOfPlayer(playerId)->GridLocation() : tiles.back()->Location();
}

int AnyCard(DravikCardCategory category) {
    return Random().Pick(MainController::GameController()->cardController()->GetDravikCardIdsByCategory(category));
}

// The first card held wins, in the order suspect, weapon, room: a player who holds both the weapon
// and the room shows the weapon. `kNoCard` says that none is held.
int TrueAnswer(int playerId, const Rules::RespondSuggestionInstruction& asked) {
    for (const int cardId : {asked.suspectId, asked.weaponId, asked.roomId})
        if (GameDatabase().GetPlayerIdHoldingCard(cardId) == playerId)
            return cardId;
    return kNoCard;
}

// `std::get` throws if the data does not belong to the action type. A type without a case, such as
// an accusation, is left waiting.
void Choose(int playerId, const ActionDesc& offer, Action& action) {
    const Ref<Board::BoardController> board = MainController::InGameBoardController();
    switch (offer.actionType) {
    case ActionType::RollDice:
        // Dice that are not ready yet are no error: the offer keeps waiting, and the next round of
        // `PlayForHuman` comes back to it.
        if (board->Dice()->IsPrepared())
            Bus().SendEvent("RollDiceEvent");
        break;
    case ActionType::MovePawn:
        board->OnBoardTilePressed(ChooseTarget(playerId, std::get<Rules::MovePawnInstruction>(offer.actionData)));
        break;
    case ActionType::SelectSuggestion:
        Bus().SendEvent("OnSubmitSuggestionMove",
                        Rules::SelectSuggestionMove{GameDatabase().GetRoomOfCharacterByPlayerId(playerId),
                                                    AnyCard(DravikCardCategory::Character),
                                                    AnyCard(DravikCardCategory::Weapon)});
        break;
    case ActionType::RespondSuggestion:
        Bus().SendEvent("RespondToSuggestionCard",
                        TrueAnswer(playerId, std::get<Rules::RespondSuggestionInstruction>(offer.actionData)));
        break;
    case ActionType::EndTurn: action.RequestAction(); break;
    default: break;
    }
}

/// Counts the suggestions of a match.
struct SuggestionCounter : Owner {
    SuggestionCounter() {
        // The handler captures `this`, so the counter has to stay where it was made. `PlayOut`
        // keeps it as a local for the length of the match.
        GameDatabase().Get("Suggestion-Room").OnValueChanged().Add({this, [this] { ++count; }});
    }

    int count = 0;
};

} // namespace

Seat ParseSeat(std::string_view name) {
    if (Utils::EqualsIgnoringCase(name, "human"))
        return kHuman;
    // Walks up from 0 until a value has no name, which needs the values of `AIType` to follow one
    // another without a gap.
    for (int value = 0; !EnumName(AI::AIType{value}).empty(); ++value)
        if (Utils::EqualsIgnoringCase(name, EnumName(AI::AIType{value})))
            return AI::AIType{value};
    throw std::invalid_argument(fmt::format("There is no kind of seat \"{}\".", name));
}

void AwaitScene(std::string_view name) {
    RunUntil([name] { return MainController::IsShowing(name); }, name);
}

void Boot() {
    if (Scenes::Names().empty())
        Scenes::Load("MainScene");
    if (Scenes::IsLoaded(MainController::kGameScene))
        LeaveMatch();
    // Being on show is not enough: `FillSettings` looks characters up by id, so their loading has
    // to be finished as well.
    RunUntil(
        [] {
            return MainController::IsShowing(MainController::kFrontEndScene) &&
                   MainController::Characters()->State() == CharacterController::STATE::eFinished;
        },
        "the front end");
}

void StartMatch(const MatchSetup& setup) {
    Boot();
    FillSettings(setup);
    // Stored as 1 when the tutorial is not wanted, and before the game scene loads. `SkipTutorial`
    // can only follow `EnterMatch`, because it reaches its controllers through the match.
    Prefs().SetInt(Rules::kTutorialDiceRollKey, !setup.hasTutorial);
    EnterMatch(false);
    if (!setup.hasTutorial)
        SkipTutorial();
}

void SkipTutorial() {
    MainController::GameController()->FTUEController()->ResetFTUE(true);
    MainController::GameController()->FTUEHandController()->ResetFTUE(true);
}

// The saved settings are loaded before `EnterMatch`, which would otherwise open the board of
// whatever match was set up last.
void ContinueMatch() {
    Boot();
    const Ref<SaveManager> saves = MainController::SaveManager();
    if (!saves->DoesSaveExist() || !saves->LoadBoardLayoutInGameSettings())
        throw std::runtime_error("There is no match to continue.");
    MainController::GameSettings().LoadCharacterCardSet();
    EnterMatch(true);
}

void SkipIntro() {
    if (MainController::GameController()->State() != PhaseState::CameraIntroSequence)
        return;
    // Both taps are fed before a frame is run; the wait below then gives the game time to act on
    // them.
    for (int tap = 0; tap < 2; ++tap) {
        Input::FeedPress(Screen::Size() / 2.0f);
        Input::FeedRelease(Screen::Size() / 2.0f);
    }
    RunUntil([] { return MainController::GameController()->State() != PhaseState::CameraIntroSequence; },
             "the end of the intro");
}

void LeaveMatch() {
    MainController::SwitchScene(MainController::kFrontEndScene);
    RunUntil([] { return !Scenes::IsLoaded(MainController::kGameScene); }, "the end of the match");
    // The flag is global and would outlast the match, so it is cleared once the game scene has
    // gone.
    AI::Config::IsPureAI = false;
    AwaitScene(MainController::kFrontEndScene);
}

Ref<Action> LocalAction(ActionType type) {
    const int playerId = MainController::GameSettings().GetLocalPlayerId();
    for (const ActionDesc& offer : OffersOf(playerId))
        if (offer.IsActionOfType(type))
            return ActionFor(playerId, offer);
    return {};
}

void PlayForHuman() {
    const int human = MainController::GameSettings().GetLocalPlayerId();
    // Only an action in `WaitForInteraction` is answered. One that is already under way stays in
    // the offers, and without this test it would be answered again in each frame.
    for (const ActionDesc& offer : OffersOf(human))
        if (const auto action = ActionFor(human, offer);
            action && action->State() == Action::ActionState::WaitForInteraction)
            Choose(human, offer, *action);

    // A shown card waits for the human whoever it is shown to.
    const int current = GameDatabase().GetAsInt("CurrentPlayerId");
    // The offers are fetched anew, since an answer given above may have changed them.
    for (const ActionDesc& offer : OffersOf(current))
        if (const auto action =
                offer.IsActionOfType(ActionType::RevealSuggestedCard) ? ActionFor(current, offer) : nullptr;
            action && action->State() == Action::ActionState::Performing)
            action->ActionPerformed();
}

Ref<Action> PlayUntil(ActionType type) {
    SkipIntro();
    RunUntil(
        [type] {
            // Asked before playing on: the other way round, `PlayForHuman` could carry out the
            // very action that the caller wants to find untouched.
            if (LocalAction(type))
                return true;
            PlayForHuman();
            return false;
        },
        fmt::format("the offer {}", EnumName(type)), 1800);
    return LocalAction(type);
}

MatchResult PlayOut(const std::function<void()>& afterPhase, const std::function<bool()>& isImpossible) {
    constexpr int kMostTurns = 2000;
    constexpr double kLongestPhase = 600;

    GameDatabase data;
    const Property& winner = data.Get("WinningPlayer");
    const Property& turn = data.Get("Turn");
    const Property& phase = data.Get("Phase");
    const SuggestionCounter suggestions;

    int lastPhase = phase.AsInt();
    double deadline = Time::RealNow() + kLongestPhase;
    while (winner.AsInt() < 0 && turn.AsInt() <= kMostTurns && Time::RealNow() < deadline) {
        if (!AI::Config::IsPureAI)
            PlayForHuman();
        Runtime::Step();
        // Comes before the look at the phase, so `afterPhase` does not run for the frame that ends
        // the match this way.
        if (isImpossible && isImpossible())
            break;
        // `std::exchange` stores the current phase and returns the one before. Going from 3 to 4
        // compares 3 with 4, renews the deadline and calls `afterPhase` once. A phase that comes
        // and goes within one step is not noticed.
        if (std::exchange(lastPhase, phase.AsInt()) == phase.AsInt())
            continue;
        deadline = Time::RealNow() + kLongestPhase;
        if (afterPhase)
            afterPhase();
    }
    // A negative winner means undecided: -1 gives not finished and winner 0, 0 gives finished
    // without a winner, and 3 gives finished and won by player 3.
    return {winner.AsInt() >= 0, std::max(winner.AsInt(), 0), turn.AsInt(), suggestions.count};
}

} // namespace KVB::Dravik::Harness
