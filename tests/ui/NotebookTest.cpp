/*
 * Checks the notebook at two levels. The first test enters marks straight into a ZareSheetData and
 * looks at the changes it reports; the others run a real match and work the sheet by taps, drags
 * and calls to OnGameInformationAdded. In those, columns A, B and C belong to players 2, 3 and 4,
 * and `card` is a suspect the human does not hold. Row builds the widget paths, Shown reads what a
 * row displays, and MarkOf reads the mark on its title. Tests that save and continue compare the
 * sheet before and after.
 */
#include "MatchScreen.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/CardController.h"
#include "kit/Extensions.h"
#include "shell/SaveManager.h"
#include "ui/sheet/ZareInfoPanel.h"
#include "ui/sheet/ZareSheetController.h"

namespace KVB::Dravik {
namespace {

using namespace testing;
using enum ZareInfoType;
using enum SuggestionSource;
using Stage::At;

TEST(NotebookData, ATickCrossesTheRowAndTakesOnlyItsOwnCrossesBack) {
    constexpr int kCard = 7;
    ZareSheetData sheet;
    sheet.Initialise(4, 1, FillHorizontalCrossesForTick);
    sheet.AddCard(kCard, DravikCardCategory::Room);
    // The order of adding sets the columns, so `row` below lists players 4, 5, 1 and 2.
    for (const int player : {4, 5, 1, 2})
        sheet.AddPlayer(player, 0);

    const auto enter = [&](int player, ZareInfoType mark, SuggestionSource source) {
        ZareSheetData::Changes changes;
        sheet.AddSuggestionInfo(changes, {player, kCard, mark, source});
        return changes;
    };
    const auto row = [&] {
        std::vector<ZareInfoType> marks;
        for (int column = 0; column < 4; ++column)
            marks.push_back(sheet.GetCellContent(sheet.GetPlayerIdFromIndex(column), kCard));
        return marks;
    };

    enter(5, Cross, SuggestionSource::Player);
    enter(1, QuestionMark, SuggestionSource::Player);
    // Player 5 already has a cross and is not reported. The question mark of player 1 is
    // overwritten, and the empty cell of player 2 is filled; both crosses are marked as Inferred.
    EXPECT_THAT(enter(4, Tick, Game), UnorderedElementsAre(ChangedZareCell{4, kCard, Empty, Tick, Game},
                                                           ChangedZareCell{1, kCard, QuestionMark, Cross, Inferred},
                                                           ChangedZareCell{2, kCard, Empty, Cross, Inferred}));
    EXPECT_THAT(enter(5, Cross, Inferred), IsEmpty());
    // Nothing visible changes, but the source of this cross goes from Inferred to Game, which
    // decides whether it survives below.
    EXPECT_THAT(enter(2, Cross, Game), IsEmpty()) << "but from now on it is more than a guess";

    enter(4, ExclamationMark, SuggestionSource::Player);
    // With the tick gone, only the cross that is still Inferred goes. Players 5 and 2 keep theirs,
    // entered by Player and Game, and player 1 is left Empty, not with the old question mark.
    EXPECT_THAT(row(), ElementsAre(ExclamationMark, Cross, Empty, Cross));
    EXPECT_FALSE(sheet.IsCardTicked(kCard));

    enter(4, Tick, Game);
    enter(5, Tick, Game);
    EXPECT_THAT(row(), ElementsAre(Cross, Tick, Cross, Cross)) << "a card has one holder";
    // There are four columns, 0 to 3, so index 4 is the first one past the end.
    EXPECT_EQ(sheet.GetPlayerIdFromIndex(4), -1);
}

class Notebook : public MatchScreen {
protected:
    void SetUp() override {
        Begin();
        for (const int id : Match().cardController()->GetDravikCardIdsByCategory(DravikCardCategory::Character))
            if (!Utils::Contains(data.GetPlayerHand(1), id))
                unknown.push_back(id);
        card = unknown.at(0);
    }

    static ZareSheetController& Sheet() { return *Match().zareSheetController(); }
    static std::string Row(int cardId, std::string_view part = "") { return fmt::format("Row{}{}", cardId, part); }
    static AccusationMarkType MarkOf(int cardId) { return At(Row(cardId)).Get<ZareInfoPanel>()->AccusationMark(); }
    static float DrawerX() { return At("Drawer").AnchoredPosition().x; }

    static std::string Badge() {
        const Object& badge = At("NotebookButton/Badge");
        return badge.IsActive() ? badge.FindInChildren<Text>()->GetText() : "";
    }

    /// What the screen shows in a row, box by box.
    static std::vector<std::string> Shown(int cardId) {
        std::vector<std::string> boxes;
        for (const char* cell : {"/Cells/A/Box/Face", "/Cells/B/Box/Face", "/Cells/C/Box/Face"}) {
            std::string& text = boxes.emplace_back();
            // Joins the names of the active parts, so a question mark with a small 5 reads
            // "Question5". The glow is left out because it comes and goes with time.
            for (const Engine::Ref<Object>& part : At(Row(cardId, cell)).Children())
                if (part->IsActive() && !part->Name().ends_with("Glow"))
                    text += part->Name();
        }
        return boxes;
    }

    // The first tap opens the choices for the box, and the second picks one. Picking a mark that
    // is already there takes it off.
    static void Mark(int cardId, char column, std::string choice) {
        Tap(Row(cardId, fmt::format("/Cells/{}/Box", column)));
        Tap("Choices/Panel/" + choice);
    }

    /// The suspects that the human does not hold, whose rows are in view when the notebook opens, and the first.
    std::vector<int> unknown;
    int card = 0;
};

TEST_F(Notebook, IsMarkedByTaps) {
    EXPECT_EQ(Badge(), "5") << "one for each card of the hand";
    Tap("NotebookButton");
    EXPECT_EQ(Badge(), "");

    Mark(card, 'C', "Cross");
    Mark(card, 'A', "Tick");
    // C was crossed by hand and A ticked; the cross in B was filled in by the tick.
    EXPECT_THAT(Shown(card), ElementsAre("Tick", "Cross", "Cross"));
    EXPECT_EQ(MarkOf(card), AccusationMarkType::CrossedOut);

    Mark(card, 'A', "Tick");
    // Taking the tick back removes the cross it made in B, but not the one entered by hand in C.
    EXPECT_THAT(Shown(card), ElementsAre("", "", "Cross"));
    EXPECT_EQ(MarkOf(card), AccusationMarkType::None);

    Mark(card, 'B', "Number2");
    Mark(card, 'B', "Number5");
    Mark(card, 'B', "Question");
    Mark(card, 'B', "Number2");
    // Numbers switch on and off one by one: 2 on, 5 on, then 2 off leaves 5, beside the question
    // mark.
    EXPECT_THAT(Shown(card), ElementsAre("", "Question5", "Cross"));
    Mark(card, 'B', "Erase");
    // Player 3 is column B. Erasing must clear the small numbers as well as the mark.
    EXPECT_THAT(Sheet().GetZareSheetData().GetCellSubscriptContent(3, card), Each(false));

    Tap(Row(card, "/Cells/A/Box"));
    // A tap on the title would normally circle the card. With the choices open it must not, as
    // MarkOf shows below.
    Tap(Row(card, "/Title"));
    EXPECT_FALSE(At("Choices").IsActive()) << "a tap beside the choices only puts them away";
    EXPECT_EQ(MarkOf(card), AccusationMarkType::None);
    EXPECT_THAT(Shown(card), ElementsAre("", "", "Cross"));

    Tap(Row(card, "/Cells/A/Box"));
    Sheet().OnZareSheetClosePressed();
    EXPECT_FALSE(At("Choices").IsActive());
}

TEST_F(Notebook, ACrossedOutRowLosesItsCircle) {
    Tap("NotebookButton");
    Tap(Row(card, "/Title"));
    EXPECT_TRUE(Sheet().IsCardCircled(card));

    // Player 2 shows the card to the human, which ticks it. A card with a known holder cannot be
    // part of the solution, so its circle goes.
    Sheet().OnGameInformationAdded(2, 1, card, true);
    EXPECT_FALSE(Sheet().IsCardCircled(card));
    // Tapping the title of a row that is crossed out must not circle it again.
    Tap(Row(card, "/Title"));
    EXPECT_EQ(MarkOf(card), AccusationMarkType::CrossedOut);
    EXPECT_THAT(Sheet().GetZareInfoPanel(), IsEmpty());
}

TEST_F(Notebook, FillsInOnlyWhatThePlayerKnows) {
    const ZareSheetData before = Sheet().GetZareSheetData();
    // The arguments are the player concerned, the player who learns it, the card, and whether the
    // first one holds it.
    Sheet().OnGameInformationAdded(2, 3, card, true);
    EXPECT_EQ(Sheet().GetZareSheetData(), before) << "a card shown to somebody else";
    Sheet().OnGameInformationAdded(1, 3, card, false);
    EXPECT_EQ(Sheet().GetZareSheetData(), before) << "a card that the player lacks may be anybody's";
    GameController::SetAutofillEnabled(false);
    Sheet().OnGameInformationAdded(2, 1, card, true);
    EXPECT_EQ(Sheet().GetZareSheetData(), before);
    // The setting is static, so it has to be put back before the rest of this test and later ones.
    GameController::SetAutofillEnabled(true);

    // That player 4 lacks the card is entered although player 2 was the one told; only a card that
    // is shown stays private.
    Sheet().OnGameInformationAdded(4, 2, card, false);
    EXPECT_THAT(Shown(card), ElementsAre("", "", "Cross"));
    for (const int held : data.GetPlayerHand(1)) {
        EXPECT_EQ(MarkOf(held), AccusationMarkType::YouHave);
        // The human's own cards need no marks, so their rows have no boxes.
        EXPECT_FALSE(At(Row(held, "/Cells/A/Box")).IsActive());
    }

    for (const int opponent : {2, 3, 4}) {
        for (const int held : data.GetPlayerHand(opponent)) {
            // Checked before each card, so the murder must stay unsolved until the very last one
            // held by an opponent is known.
            EXPECT_FALSE(Sheet().IsMurderSolved());
            Sheet().OnGameInformationAdded(opponent, 1, held, true);
        }
    }
    EXPECT_TRUE(Sheet().IsMurderSolved());
}

TEST_F(Notebook, ANewMarkGlowsUntilItHasBeenInView) {
    const int lastRoom = Match().cardController()->GetDravikCardIdsByCategory(DravikCardCategory::Room).back();
    // A card in the hand has no boxes that could glow, so the id before it is used in that case.
    const int room = Utils::Contains(data.GetPlayerHand(1), lastRoom) ? lastRoom - 1 : lastRoom;
    const auto glows = [](int cardId) { return At(Row(cardId, "/Cells/A/Box/Face/CrossGlow")).IsActive(); };
    for (const int cardId : {card, room})
        Sheet().OnGameInformationAdded(2, 1, cardId, false);
    // Time alone must not end the glow while the notebook is shut.
    Stage::Run(3);
    EXPECT_TRUE(glows(card));

    Tap("NotebookButton");
    Stage::Run(2);
    EXPECT_FALSE(glows(card));
    // The last room lies further down the sheet, out of view, so its glow waits.
    EXPECT_TRUE(glows(room));

    Tap("NotebookButton");
    Sheet().SetZareSheetOpenAtCard(room);
    Tap("NotebookButton");
    Stage::Run(2);
    EXPECT_FALSE(glows(room));
}

TEST_F(Notebook, TheDrawerFollowsADragAndSpringsOpenOrShut) {
    const auto drag = [](Vec2 from, float units) {
        Stage::Drag(from, from + Vec2(units * Screen::PixelsPerCanvasUnit(), 0));
        // Read at the moment of letting go, before the drawer springs to rest in the second that
        // follows.
        const float letGoAt = DrawerX();
        Stage::Run(1);
        return letGoAt;
    };
    const Vec2 button = Stage::CentreOf(At("NotebookButton"));
    const Vec2 page = Screen::Size() * Vec2(0.3f, 0.5f);

    drag(button, -200);
    // The drawer rests at 1080 when shut and at 65 when open. A pull of 200 falls back, while 500
    // opens it, though that is a little less than half of the 1015 between them.
    EXPECT_EQ(DrawerX(), 1080);
    drag(button, -500);
    EXPECT_EQ(DrawerX(), 65);
    EXPECT_TRUE(Sheet().IsOpen());

    // An open drawer cannot be pulled further than its resting place.
    EXPECT_EQ(drag(page, -250), 65);
    drag(page, 120);
    EXPECT_TRUE(Sheet().IsOpen());
    drag(page, 450);
    EXPECT_EQ(DrawerX(), 1080);
    EXPECT_FALSE(Sheet().IsOpen());
}

TEST_F(Notebook, OpensWithinTheWindowAndCentredWhereThereIsRoom) {
    struct Case {
        Vec2 window;
        /// Of the paper, in pixels.
        float leftMargin, rightMargin;
    };
    // In the two narrow windows the drawer rests 65 of 1080 canvas units from the left: 65 * 540 /
    // 1080 = 32.5 pixels, and 65 * 450 / 1080 is about 27. At 720 the paper keeps its 507.5
    // pixels, which leaves about 106 on each side.
    for (const Case& shape : {Case{{450, 1050}, 27, 0}, Case{{540, 960}, 32.5f, 0}, Case{{720, 960}, 106, 106}}) {
        SCOPED_TRACE(shape.window.x);
        Screen::FitWindow(shape.window.x, shape.window.y);
        Stage::Run(0.5f);
        Tap("NotebookButton");
        const Object& paper = At("Drawer/Paper");
        std::vector<float> xs;
        for (const Vec3& corner : paper.WorldCorners())
            xs.push_back(WidgetToScreen(paper, corner).x);
        EXPECT_NEAR(std::ranges::min(xs), shape.leftMargin, 1);
        EXPECT_NEAR(shape.window.x - std::ranges::max(xs), shape.rightMargin, 1);
        Tap("NotebookButton");
        // A wider window has a wider dock, so the shut position is compared with the dock and not
        // with a fixed number.
        EXPECT_GE(DrawerX(), At("Dock").LocalRect().width) << "shut, out of sight";
    }
    Screen::FitWindow(540, 960);
}

TEST_F(Notebook, ComesBackWithAContinuedMatchAndIsBlankInTheNext) {
    const int circled = unknown.at(1);
    Tap("NotebookButton");
    Mark(card, 'B', "Tick");
    Mark(circled, 'A', "Number3");
    Tap(Row(circled, "/Title"));
    MainController::SaveManager()->SaveGame();
    // A copy taken before the match is replaced, to compare with the sheet that comes back from
    // the save.
    const ZareSheetData saved = Sheet().GetZareSheetData();

    Harness::ContinueMatch();
    // Before the opponents, who play first, can add anything.
    Stage::Run(0.1f);
    Tap("NotebookButton");
    EXPECT_TRUE(Sheet().IsOpen());
    EXPECT_EQ(Sheet().GetZareSheetData(), saved);
    EXPECT_THAT(Shown(card), ElementsAre("Cross", "Tick", "Cross"));
    EXPECT_THAT(Shown(circled), ElementsAre("3", "", ""));
    EXPECT_EQ(MarkOf(card), AccusationMarkType::CrossedOut);
    EXPECT_EQ(MarkOf(circled), AccusationMarkType::Circled);
    EXPECT_EQ(MarkOf(data.GetPlayerHand(1).front()), AccusationMarkType::YouHave);

    Begin(6);
    // Six players get smaller hands, so the new badge counts three cards and not five.
    EXPECT_EQ(Badge(), "3");
    EXPECT_FALSE(Sheet().GetZareSheetData().IsCardTicked(card));
    EXPECT_THAT(Sheet().GetZareInfoPanel(), IsEmpty());
}

TEST_F(Notebook, ItsBadgeComesBackAsThePlayerLeftIt) {
    const auto continued = [] {
        MainController::SaveManager()->SaveGame();
        Harness::ContinueMatch();
        // Before the opponents can add anything.
        Stage::Run(0.1f);
        return Badge();
    };
    // Opening the notebook clears the count, and the second tap shuts it again.
    Tap("NotebookButton");
    Tap("NotebookButton");
    EXPECT_EQ(continued(), "") << "the hand has been looked at";

    Sheet().OnGameInformationAdded(2, 1, data.GetPlayerHand(2).front(), true);
    // One card shown counts once, although its tick also puts crosses in the rest of the row.
    EXPECT_EQ(continued(), "1");

    // A save made before the badge was kept counts the hand again, as it always did.
    GameDatabase().Get("ZareSheetNewInfoCount").SetValue({});
    EXPECT_EQ(continued(), "5");
}

} // namespace
} // namespace KVB::Dravik
