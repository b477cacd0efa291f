/*
 * Plays matches through the user interface and checks their outcome in the store, the notebook,
 * the computer players' sheets and the saved preferences. The fixture owns the application, and
 * its helpers carry a match from one turn to the next and through its ending back to the main
 * menu. Two tests play in child processes that write a text description of the match to disk; the
 * parent then compares it with a continued match or with those of other languages.
 */
#include "ai/AIPlayer.h"
#include "app/Application.h"
#include "board/Room.h"
#include "board/pawns/Pawn.h"
#include "engine/core/Paths.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/widgets/Button.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/PlayerController.h"
#include "harness/Detective.h"
#include "harness/Match.h"
#include "harness/Menus.h"
#include "play/SoundMatch.h"
#include "shell/MainController.h"
#include "support/Stage.h"
#include "ui/sheet/ZareSheetController.h"

#include <fstream>
#include <sstream>

namespace KVB::Dravik {
namespace {

using namespace Harness;
using namespace Harness::Detective;
using enum DravikCardCategory;
using testing::Contains, testing::IsEmpty;

/// The game from its logo on, played by taps and drags alone.
class WholeGame : public testing::Test {
protected:
    // This runs while the game still exists, as the fixture's members are destroyed later. It
    // fails a test whose own checks passed but which logged an exception.
    void TearDown() override { EXPECT_EQ(Log::Count(LogType::Exception), 0); }

    void Launch(std::uint64_t seed = 1) { game.emplace(Options{.seed = seed, .isHeadless = true}); }

    // A round lasts from one chance to throw to the next, and must start where throwing is
    // possible. The first wait sees that chance go; without it the second would be met at once by
    // the same turn. Callers get the match back at a point where the throw is open again.
    static void PlayRounds(int rounds) {
        for (; rounds > 0; --rounds) {
            PlayUntil([] { return !MayThrow(); }, "the throw");
            PlayUntil(MayThrow, "the next turn");
        }
        ExpectSoundMatch();
    }

    /// Through the envelope, and the rank after a win, to the play buttons.
    static void EndWith(const Theory& theory) {
        BeginAccusation();
        Accuse(theory);
        OpenEnvelope();
        LeaveEnding();
    }

    // Serves wins and losses alike, since the rank dialog is dealt with only if it is shown. Its
    // button may become usable later than the dialog appears, hence the wait. At the end, a
    // finished match must not be on offer to continue.
    static void LeaveEnding() {
        TapButton("RevealAccusationUI/OK");
        if (IsShown("RankDialog/Screen")) {
            RunUntil([] { return IsUsable("Buttons/MainMenu"); }, "the rank");
            TapButton("Buttons/MainMenu");
        }
        AwaitScene(MainController::kFrontEndScene);
        OpenMainMenu();
        EXPECT_FALSE(IsUsable("PlayButtons/Continue"));
    }

    // The order matters: the button is looked up only when its path is shown.
    static bool IsUsable(std::string_view path) { return IsShown(path) && Widget(path).Get<Button>()->IsUsable(); }
    static ZareSheetController& Notebook() { return *MainController::GameController()->zareSheetController(); }

    /// Circles one row of the solution and puts marks into the other two, of which the room's needs scrolling to.
    static void TakeNotes() {
        const auto [suspect, weapon, room] = Solution();
        TapButton("NotebookButton");
        TapButton(fmt::format("Row{}/Title", suspect));
        Mark(weapon, 'A', "Number3");
        Mark(room, 'B', "Question");
        TapButton("NotebookButton");
    }

    /// All that a continued match must have kept, a line for each part.
    static std::string DescribeMatch() {
        // Two descriptions are compared as whole texts, so pawns, players and rows must also come
        // in the same order in both.
        const GameDatabase data;
        std::string text = fmt::format("envelope {}\n", fmt::join(data.GetMurderEnvelope(), " "));
        // The inserter refers to the string and not to a position in it, so writing through it can
        // be mixed with appending to the text directly.
        const auto out = std::back_inserter(text);
        for (const int id : MainController::GameSettings().GetPlayerIds()) {
            fmt::format_to(out, "\nplayer {} holds {}", id, fmt::join(data.GetPlayerHand(id), " "));
            // The human has no such sheet, so that line ends with the hand.
            if (const auto opponent = MainController::Players()->GetPlayerById(id).As<AIPlayer>()) {
                text += ", knows ";
                for (const int flag : opponent->ZareSheet().GetAIMatrix().Cells())
                    text += std::to_string(flag);
                for (const AI::PossibleCardSet& set : opponent->ZareSheet().GetAIPossibleSets())
                    fmt::format_to(out, ", {} has one of {}", set.CardOwnerPlayerIndex, fmt::join(set.CardIds, " "));
            }
        }
        for (const Ref<Board::Pawn>& pawn : Scenes::FindAll<Board::Pawn>()) {
            const Vec3 place = pawn->Self().Position();
            const Ref<Board::Room> room = pawn->CurrentRoom();
            // In a room only the room's number counts, not the spot within it. Elsewhere one
            // decimal is kept, so 2.96 and 3.04 both read 3.0.
            fmt::format_to(out, "\npawn {} at {}", pawn->PawnId(),
                           room ? std::to_string(room->RoomId()) : fmt::format("{:.1f} {:.1f}", place.x, place.z));
        }
        const ZareSheetData& sheet = Notebook().GetZareSheetData();
        for (const int card : sheet.m_MapCardToIndex | std::views::keys) {
            fmt::format_to(out, "\nrow {} circled {}", card, Notebook().IsCardCircled(card));
            for (const int id : sheet.m_MapPlayerToIndex | std::views::keys)
                fmt::format_to(out, ", {} {:d}", EnumName(sheet.GetCellContent(id, card)),
                               fmt::join(sheet.GetCellSubscriptContent(id, card), ""));
        }
        return text;
    }

    std::optional<Application> game;
};

TEST_F(WholeGame, IsWonAndThenLostByAWrongAccusationInOneRun) {
    Launch();
    TapIntoMatch();
    PlayRounds(2);
    TakeNotes();
    EXPECT_TRUE(Notebook().IsCardCircled(Solution().suspect));
    // The question mark set in column B is read back under player index 1.
    EXPECT_EQ(Notebook().GetZareSheetData().GetCellContent(Notebook().GetPlayerIdFromIndex(1), Solution().room),
              ZareInfoType::QuestionMark);
    EndWith(Solution());
    EXPECT_EQ(Prefs().GetInt("WinCount"), 1);

    TapIntoMatch({.board = 5002, .character = 7});
    PlayRounds(1);
    // The second match runs in the same application, so notes left over from the first would show
    // up here.
    EXPECT_THAT(Notebook().GetZareInfoPanel(), IsEmpty());
    // Two parts are right and only the room is wrong, which must be enough to lose; the win count
    // stays at 1.
    EndWith({Solution().suspect, Solution().weapon, Innocent(Room)});
    EXPECT_EQ(Prefs().GetInt("WinCount"), 1);
}

TEST_F(WholeGame, GoesOnAfterACancelledAccusationUntilAComputerWins) {
    Launch();
    TapIntoMatch({.board = 5003});
    BeginAccusation();
    // One card is picked first, so that a half-made accusation is what gets cancelled.
    Pick(Solution().suspect);
    TapButton("Bar/CancelAccusation");
    EXPECT_FALSE(IsShown("SelectAccusationUI"));
    TapButton("Prompts/EndTurn");

    PlayUntilShown("RevealAccusationUI/OK");
    const int winner = GameDatabase().GetAsInt("WinningPlayer");
    EXPECT_THAT(MainController::GameSettings().GetPlayerIds(), Contains(winner));
    EXPECT_NE(winner, LocalPlayer());
    LeaveEnding();
    EXPECT_EQ(Prefs().GetInt("WinCount"), 0);
}

TEST_F(WholeGame, ASuggestionIsAnsweredWithACardOrPassedOn) {
    Launch();
    TapIntoMatch();
    const GameDatabase data;
    // Reads the store anew at each call, so it speaks of the suggestion being made at that moment.
    // If the player holds its suspect and its room, the result is those two cards.
    const auto fittingCards = [&] {
        std::vector<int> cards;
        for (const char* key : {"Suggestion-Suspect", "Suggestion-Weapon", "Suggestion-Room"})
            if (data.GetPlayerIdHoldingCard(data.GetAsInt(key)) == LocalPlayer())
                cards.push_back(data.GetAsInt(key));
        return cards;
    };
    // Tells what a computer player thinks of the local player and one card. The id must be that of
    // a computer player, as the sheet is reached through the cast.
    const auto belief = [](int playerId, int cardId) {
        const AI::AIZareSheet& sheet = MainController::Players()->GetPlayerById(playerId).As<AIPlayer>()->ZareSheet();
        return sheet.GetFlagByIndex(sheet.GetIndexOfCardId(cardId), sheet.GetIndexOfPlayerId(LocalPlayer()));
    };

    PlayUntil([] { return !Answers().empty(); }, "a question to the human");
    EXPECT_THAT(Answers(), testing::UnorderedElementsAreArray(fittingCards()));
    // Both are noted before the answer, because the current player changes as play goes on.
    const int asker = data.GetAsInt("CurrentPlayerId"), shown = Answers().back();
    Answer(shown);
    // Once the turn has passed on, the asker must have entered the card in its sheet.
    PlayUntil([&] { return data.GetAsInt("CurrentPlayerId") != asker; }, "the next turn");
    EXPECT_EQ(belief(asker, shown), AI::AIZareSheetFlag::HasCard);

    PlayUntilShown("RespondSuggestionUI/CannotHelp");
    EXPECT_THAT(fittingCards(), IsEmpty());
    // Read before the tap, since a later suggestion replaces the stored one. Passing denies all
    // three cards; the room stands for them here.
    const int nextAsker = data.GetAsInt("CurrentPlayerId"), lacking = data.GetAsInt("Suggestion-Room");
    Tap(Widget("RespondSuggestionUI/CannotHelp"));
    PlayUntil([&] { return data.GetAsInt("CurrentPlayerId") != nextAsker; }, "the next turn");
    EXPECT_EQ(belief(nextAsker, lacking), AI::AIZareSheetFlag::NotCard);
}

TEST_F(WholeGame, AMatchThatWasQuitGoesOnInAnotherProcessAsItWas) {
    const std::filesystem::path record = Paths::Data() / "match.txt";
    const auto playAndQuit = [&] {
        Launch();
        TapIntoMatch({.board = 5002, .opponents = {23}});
        PlayRounds(2);
        TakeNotes();
        PlayRounds(1);
        // The live match is described before it is quit. The temporary stream closes at the end of
        // this statement, which matters because _Exit flushes no open streams.
        std::ofstream(record) << DescribeMatch();
        QuitMatch();
        game.reset();
        // _Exit skips destructors and TearDown, so the game is destroyed beforehand and logged
        // exceptions are counted here. The exit code carries the result to the parent.
        std::_Exit(HasFailure() || Log::Count(LogType::Exception) > 0);
    };
    // It runs in a child, so that this process knows of the match only what is in the data folder.
    ASSERT_EXIT(playAndQuit(), testing::ExitedWithCode(0), "");

    // The child played with seed 1, so an equal description cannot come from dealing the same
    // match again.
    Launch(2);
    OpenMainMenu();
    TapButton("PlayButtons/Continue");
    AwaitScene(MainController::kGameScene);
    // The child wrote its description when a throw was possible; waiting for the same point makes
    // the two comparable.
    RunUntil(MayThrow, "the saved turn");
    EXPECT_EQ(DescribeMatch(), ReadWholeFile(record).value());
    PlayRounds(1);
    EndWith(Solution());
    EXPECT_EQ(Prefs().GetInt("WinCount"), 1);
}

TEST_F(WholeGame, OneSeedDealsAndPlaysTheSameMatchInEveryLanguage) {
    const auto folder = [](const std::string& language) { return Paths::Data() / language; };
    const auto playIn = [&](const std::string& language) {
        // As a device of that language and region reports itself; of the three, one is of North America.
        const std::size_t dash = language.find('-');
        Engine::Device().language = language.substr(0, dash);
        // For "en-GB" the dash is at 2, giving "en" and "GB". For "de" there is none, and adding 1
        // to npos would wrap to 0 and make the whole name the region, hence the test.
        Engine::Device().region = dash == std::string::npos ? "" : language.substr(dash + 1);
        // The device is set up before the game is built. Each language has a folder of its own, so
        // no run finds another's save, while the seed is shared.
        game.emplace(Options{.dataFolder = folder(language), .seed = 11, .isHeadless = true});
        TapIntoMatch();
        PlayRounds(2);
        std::ofstream(folder(language) / "match.txt") << DescribeMatch();
        QuitMatch();
        game.reset();
        std::_Exit(HasFailure() || Log::Count(LogType::Exception) > 0);
    };
    // The stored save and settings, line by line, without the moments at which the lessons' hands were last shown.
    const auto stored = [&](const std::string& language) {
        std::vector<std::string> lines;
        std::istringstream file(ReadWholeFile(folder(language) / "preferences.json").value());
        for (std::string line; std::getline(file, line);)
            if (line.find("_T\": ") == std::string::npos)
                lines.push_back(fmt::format("{} {:x}", line.substr(0, 40), std::hash<std::string>()(line)));
        return lines;
    };
    // All the runs must succeed before anything is compared, as a failed one ends the test here.
    // The en-GB run then serves as the reference for the other two.
    for (const char* language : {"en-GB", "en-US", "de"})
        ASSERT_EXIT(playIn(language), testing::ExitedWithCode(0), "") << language;
    for (const char* language : {"en-US", "de"}) {
        EXPECT_EQ(ReadWholeFile(folder(language) / "match.txt"), ReadWholeFile(folder("en-GB") / "match.txt"));
        EXPECT_EQ(stored(language), stored("en-GB")) << language;
    }
}

} // namespace
} // namespace KVB::Dravik
