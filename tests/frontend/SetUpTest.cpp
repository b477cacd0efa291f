/*
 * Takes the set-up from the choice of board through the player's own character to the opponents,
 * and on into matches that are started, won or left to run. The first tests call the line-up and
 * the stored record directly; the later ones tap through the pages and then read the same line-up
 * back from the controller. What links the two is the record of the last match, which a new
 * line-up is proposed from. Two small fixtures at the end start the game with computer players or
 * human players alone.
 */
#include "MenuScreen.h"
#include "ai/Config.h"
#include "engine/scene/Input.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "frontend/setup/ChooseAIPlayerFrontEndController.h"
#include "frontend/setup/PreviouslyPlayedGameStats.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "shell/SaveManager.h"
#include "support/Theatre.h"

namespace KVB::Dravik {
namespace {

using namespace Harness;
using enum PlayerType;
using testing::ElementsAre, testing::ElementsAreArray;

constexpr const char* kStart = "Opponents/Footer/Start";

class SetUpPages : public MenuScreen {
protected:
    // Refers to the controller's own line-up, so it follows later taps. Tests that call Propose
    // work on a copy.
    static const LineUp& Players() {
        return Scenes::FindFirst<ChooseAIPlayerFrontEndController>(Search::All)->Players();
    }
    static bool CanStart() { return Widget(kStart).Get<Button>()->IsInteractable(); }

    // Inactive children are skipped and the order is kept, so comparing two lists also compares
    // the order of the tiles.
    static std::vector<std::string> ChildrenOf(std::string_view path) {
        std::vector<std::string> names;
        for (const Ref<Object>& child : Widget(path).Children())
            if (child->IsActive())
                names.push_back(child->Name());
        return names;
    }

    static void GoToOpponents(int character) {
        OpenMainMenu();
        ChooseBoard(5001);
        ChooseCharacter(character);
    }
};

TEST_F(SetUpPages, ALineUpIsProposedFromTheLastMatchAndThenFromTheHumansPack) {
    // Each row gives the human's character, the last match by character id, and the expected
    // line-up. Without a record the next two ids join, as in 19, 20, 21. For human 1, a recorded 7
    // is dropped while 22 stays and 2 fills the third place; 20 is left out as NOT_PLAYING. Six
    // recorded opponents would make seven players, so 6 is cut. The unknown 999 is ignored.
    const struct {
        int human;
        std::map<int, PlayerType> lastMatch;
        std::vector<int> proposed;
    } cases[]{
        {1, {}, {1, 2, 3}},
        {19, {}, {19, 20, 21}},
        {1, {{7, AI_HARD}, {22, AI_HARD}}, {1, 22, 2}},
        {1, {{20, NOT_PLAYING}, {3, AI_HARD}, {12, AI_EASY}}, {1, 12, 3}},
        {1,
         {{2, AI_EASY}, {3, AI_EASY}, {4, AI_EASY}, {6, AI_EASY}, {23, AI_EASY}, {24, AI_EASY}},
         {1, 23, 24, 2, 3, 4}},
        {1, {{999, AI_HARD}}, {1, 2, 3}},
    };
    // One copy serves all rows, so a selection left over from the row before would show.
    LineUp players = Players();
    for (const auto& [human, lastMatch, proposed] : cases) {
        players.Propose(human, lastMatch);
        EXPECT_EQ(players.Selected(), proposed);
    }
}

TEST_F(SetUpPages, SeatsGoInPackOrderAndBystandersComeFromTheHumansPack) {
    LineUp players = Players();
    players.Propose(13, {{3, AI_KNOWN_IF_ONE_GAP}, {22, AI_HARD}});
    GameSettings settings;
    players.SetupGameSettings(settings);

    using Kind = PlayerInfo::PlayerType;
    // The human is proposed first but seated by pack, here last, after 22 and 3.
    EXPECT_THAT(settings.GetPlayerInfoList(),
                ElementsAre(PlayerInfo{Kind::AI, 2, -1, 22, 1, "Character/Alternative/Kestrin/ShortFullName"},
                            PlayerInfo{Kind::AI, 7, -1, 3, 2, "Character/Standard/Dellowe/ShortFullName"},
                            PlayerInfo{Kind::Human, 0, -1, 13, 3, "Character/Starlace/Vantrell/ShortFullName"}));
    // The three seated characters come first, then 14, 16 and 17 bring the cards to six. 15 is
    // passed over.
    EXPECT_THAT(settings.GetCharacterCardList(), ElementsAre(22, 3, 13, 14, 16, 17));
    EXPECT_EQ(settings.GetPawnInfo(4), (PawnInfo{16, 15, 4}));
}

TEST_F(SetUpPages, TheRecordKeepsTheHumanOutOfTheNextLineUpAndSurvivesDamage) {
    using Record = PreviouslyPlayedGameStats;
    // Entries are numbered from 0, so four players fill 0 to 3 and entry 4 is written as -1 to
    // mark it unused.
    Record::SetLastPlayedGameData(5002, std::array{7, 3, 12, 20}, std::array{HUMAN, AI_HARD, AI_MEDIUM, AI_HARD});
    EXPECT_EQ(OnDisk().GetInt("LastPlayedCharacterID4"), -1);
    // Spoils the levels of the third and fourth players, 12 and 20. Both must come back as
    // AI_EASY, while 3 keeps its AI_HARD and the human's 7 reads NOT_PLAYING.
    Prefs().SetInt("LastPlayedCharacterDifficulty2", -1);
    Prefs().SetInt("LastPlayedCharacterDifficulty3", 0);
    Record::InitialisePreviouslyPlayedStats();
    EXPECT_EQ(Record::LastPlayedGameDict(),
              (std::map<int, PlayerType>{{7, NOT_PLAYING}, {3, AI_HARD}, {12, AI_EASY}, {20, AI_EASY}}));
}

TEST_F(SetUpPages, OpponentsAreAddedTunedAndRemovedByTaps) {
    GoToOpponents(1);
    // Okrin is in the proposed line-up already, so taps change the level instead of adding him,
    // and it wraps round after Hard.
    for (const char* level : {"Medium", "Hard", "Easy", "Medium"}) {
        TapButton("Opponents/View/Grid/Okrin");
        EXPECT_EQ(TextOf("Opponents/View/Grid/Okrin/Face/Difficulty"), level);
    }
    // Three more beside the proposed 1, 2 and 3 make six, the full table.
    for (const int opponent : {18, 24, 10})
        AddOpponent(opponent);
    EXPECT_THAT(Players().Selected(), ElementsAre(1, 2, 3, 18, 24, 10));
    EXPECT_EQ(Players().SeatOf(24).playerType, AI_EASY);
    TapButton("Opponents/View/Grid/Hestle");
    EXPECT_FALSE(IsShown("Opponents/View/Grid/Drawer")) << "the table is full";

    // Pip0 is the human's and stays. From 1, 2, 3, 18, 24, 10, Pip3 removes 18, Okrin's button
    // removes 2, and Pip1 then stands for 3. The pips close up after each removal, so the order of
    // these taps matters.
    Stage::Tap(Widget("Pip0/Portrait"));
    TapButton("Pip3/Portrait");
    TapButton("Opponents/View/Grid/Okrin/Face/Remove");
    TapButton("Pip1/Portrait");
    EXPECT_THAT(Players().Selected(), ElementsAre(1, 24, 10));
    EXPECT_TRUE(CanStart());
    // Two players are left, one below the minimum.
    TapButton("Pip2/Portrait");
    EXPECT_FALSE(CanStart());
    EXPECT_EQ(TextOf(kStart), "3 players needed");
}

TEST_F(SetUpPages, AnotherOwnCharacterDisplacesItsRivalAndFreesTheFormerOne) {
    GoToOpponents(1);
    const std::vector<std::string> withoutVantrell = ChildrenOf("Opponents/View/Grid");
    TapButton("Opponents/View/Grid/Tovik");
    PressBack();
    ChooseCharacter(8);
    // Character 8 pushes 2 out and 3 stays. The line-up is adjusted, not proposed anew, so nobody
    // fills the gap.
    EXPECT_THAT(Players().Selected(), ElementsAre(8, 3));
    EXPECT_FALSE(IsShown("Opponents/View/Grid/Okrin"));
    // 13 can be added now that 1 is no longer the player's own. Choosing 7 below pushes it out
    // again and hides the same tile as 1 did.
    AddOpponent(13);

    PressBack();
    ChooseCharacter(7);
    EXPECT_THAT(Players().Selected(), ElementsAre(7, 3));
    EXPECT_THAT(ChildrenOf("Opponents/View/Grid"), ElementsAreArray(withoutVantrell));
}

TEST_F(SetUpPages, TheDrawerCarriesTheRowsBelowItAndPutsThemBack) {
    OpenMainMenu();
    ChooseBoard(5001);
    const std::vector<std::string> tiles = ChildrenOf("OwnCharacter/View/Grid");
    // The loop reads tiles by index up to 11, so a shorter list must end the test here.
    ASSERT_EQ(tiles.size(), 12);

    // Each row is the tapped tile, the tiles carried and the cards in the drawer. The grid is two
    // tiles wide, so tile 5 ends the third row and 12 - 6 = 6 tiles move, the same as for tile 4
    // beside it.
    for (const auto& [tapped, carried, cards] : {std::tuple{0, 10, 3}, {5, 6, 2}, {4, 6, 3}, {11, 0, 1}}) {
        const std::string tile = "OwnCharacter/View/Grid/" + tiles[tapped];
        TapButton(tile);
        // One child of the holder is not a carried tile, hence the subtraction.
        EXPECT_EQ(Widget("Grid/Drawer/Holder").ChildCount() - 1, carried) << tile;
        EXPECT_EQ(ChildrenOf("Grid/Drawer/Window/Cards").size(), cards) << tile;
        // A second tap on the tile closes the drawer, and the tiles must be back in their former
        // order.
        TapButton(tile);
        EXPECT_EQ(ChildrenOf("OwnCharacter/View/Grid"), tiles) << tile;
    }

    // Leaving the page at any moment of the opening leaves nothing half done.
    for (const int frames : {0, 1, 2, 10, 40}) {
        Stage::Tap(Widget("OwnCharacter/View/Grid/Umbrick"));
        Stage::Step(frames);
        PressBack();
        TapButton("Tiles/5001/Play");
        EXPECT_EQ(ChildrenOf("OwnCharacter/View/Grid"), tiles) << frames;
        EXPECT_TRUE(Widget("OwnCharacter/View").Get<ScrollView>()->IsEnabled()) << frames;
    }
}

TEST_F(SetUpPages, StartingDropsTheSavedMatchInTheSameWriteAsItsSuspects) {
    StartMatch();
    PlayUntil(ActionType::RollDice);
    OpenMainMenu();
    TapButton("PlayButtons/Continue");
    RunUntil([] { return MainController::IsShowing(MainController::kGameScene); }, "the continued match");
    EXPECT_TRUE(MainController::SaveManager()->IsLoadingFromSave());

    GoToOpponents(19);
    // Choosing opponents leaves the saved match alone; it can still be continued until Start is
    // tapped.
    ASSERT_EQ(OnDisk().GetInt("GameInProgress"), 1);
    // The disk is read straight after the tap, with no further frames run. If the two changes were
    // written apart, a kill between them could leave the old match beside the new suspects.
    Stage::Tap(Widget(kStart));
    EXPECT_EQ(OnDisk().GetInt("CharacterCard0"), 19);
    EXPECT_EQ(OnDisk().GetInt("GameInProgress"), 0);
}

TEST_F(SetUpPages, AMenuThatIsFadingOutTakesNoMoreTaps) {
    StartMatch();
    PlayUntil(ActionType::RollDice);
    OpenMainMenu();
    for (const char* button : {"PlayButtons/Continue", "PlayButtons/NewGame"}) {
        // Both buttons are pressed before the frames below are run. The first tap must win, so the
        // game loads the save and does not begin a new set-up.
        Input::FeedPress(CentreOf(Widget(button)));
        Input::FeedRelease(CentreOf(Widget(button)));
    }
    for (int frame = 0; frame < 4; ++frame)
        Runtime::Step(1 / 240.0f); // too soon for the cover to be in the way
    EXPECT_TRUE(MainController::SaveManager()->IsLoadingFromSave());
}

TEST_F(SetUpPages, LeadIntoAMatchThatIsWonRankedAndRemembered) {
    GoToOpponents(16);
    AddOpponent(22);
    // Raises 22 from easy to medium, which the line-up after the match must remember.
    TapButton("Opponents/View/Grid/Kestrin");
    PressBack();
    PressBack();
    TapButton("Boards/Header/Back");
    TapIntoMatch({.board = 5002, .character = 16});
    EXPECT_EQ(MainController::GameSettings().BoardID(), "5002");
    EXPECT_EQ(MainController::GameSettings().GetLocalCharacterId(), 16);

    SkipTutorial();
    Theatre::BeginAccusation();
    // Picks the very cards in the envelope, so the accusation is right and the match is won.
    const std::vector<int> envelope = GameDatabase().GetMurderEnvelope();
    for (const auto category : {DravikCardCategory::Character, DravikCardCategory::Weapon, DravikCardCategory::Room})
        Theatre::Pick(envelope.at(IndexOf(category)));
    Theatre::Press("SelectAccusationUI/MainPanel/Confirm");
    Theatre::Await("RevealAccusationUI/TapPrompt");
    for (const char* card : {"SuspectCard", "WeaponCard", "RoomCard"})
        Theatre::Press(fmt::format("EnvelopeLocator/{}", card));
    Theatre::Press("RevealAccusationUI/OK");
    Theatre::Await("RankDialog/Screen/Panel/Stamp");
    EXPECT_EQ(TextOf("RankDialog/Screen/Panel/Score"), std::to_string(MainController::GameController()->PlayerScore()));
    // This is the first match on a fresh data folder, so the total equals its score.
    EXPECT_EQ(TextOf("Figures/Total/Value"), TextOf("RankDialog/Screen/Panel/Score"));
    EXPECT_EQ(TextOf("Figures/Games/Value"), "1");

    TapButton("RankDialog/Screen/Buttons/MainMenu");
    RunUntil([] { return MainController::IsShowing(MainController::kFrontEndScene); }, "the menu");
    EXPECT_FALSE(IsShown("TitleScreen"));
    TapButton("PlayButtons/NewGame");
    EXPECT_EQ(Widget("Boards/List").Get<ScrollView>()->Fraction(), 1);
    TapButton("Tiles/5002/Play");
    ChooseCharacter(16);
    // Proposed from the match just played: 22 is back, and at its medium level.
    EXPECT_THAT(Players().Selected(), ElementsAre(16, 22, 2, 3));
    EXPECT_EQ(Players().SeatOf(22).playerType, AI_MEDIUM);
}

class Unattended : public MenuScreen {
protected:
    Unattended() : MenuScreen({.isPureAI = true, .isHeadless = true}) {}
};

TEST_F(Unattended, TheComputerPlaysMatchAfterMatchOnTheLastBoard) {
    RunUntil([] { return MainController::IsShowing(MainController::kGameScene); }, "the first match");
    EXPECT_EQ(MainController::GameSettings().BoardID(), "5001");
    // Written while the first match is running on 5001, so the board changes with the second
    // match.
    Prefs().SetInt("LastPlayedBoardID", 5003);
    RunUntil([] { return GameController::GamesPlayed() == 2; }, "the end of the second match", 20000);
    EXPECT_EQ(MainController::GameSettings().BoardID(), "5003");
}

class HotSeat : public MenuScreen {
protected:
    HotSeat() : MenuScreen({.isPureHuman = true, .isHeadless = true}) {}
};

TEST_F(HotSeat, TheHumanIsAskedToPlayTheNextSeatToo) {
    TapIntoMatch();
    SkipTutorial();
    PlayUntil(ActionType::EndTurn);
    const auto current = [] { return GameDatabase().GetAsInt("CurrentPlayerId"); };
    // The condition also does the playing: the comma operator makes a move, then compares the
    // current player with the one captured at the start.
    RunUntil([&, human = current()] { return PlayForHuman(), current() != human; }, "the next turn");
    const int next = current();
    // Were the computer to play this seat, the turn would move on within the minute.
    Stage::Run(60);
    EXPECT_EQ(current(), next) << "nobody has thrown the dice";
}

} // namespace
} // namespace KVB::Dravik
