/*
 * Checks how the shell's stored values are converted, announced, looked up and shown. GameDatabase
 * objects work on one shared store, while a UIDatabase belongs to a part of the scene or to the UI
 * controller. The template cases write to those stores, step a frame, and read the text that the
 * label then shows.
 */
#include "engine/widgets/Text.h"
#include "kit/localisation/I2Extension.h"
#include "shell/GameDatabase.h"
#include "shell/UIController.h"
#include "shell/UITextParser.h"
#include "support/ShellStage.h"

namespace {

using namespace Stage;
using namespace KVB::Dravik;
using Ints = std::vector<int>;

TEST(Property, ConvertsEveryKindForEveryReader) {
    // A list read as a number is the sum of its items, 4 + 9 + 1 = 14, and its first two make a
    // tile; one item is too few for that. Fractions are cut towards zero, so -2.5 gives -2.
    const std::tuple<Property::Value, int, float, std::string, Ints, TileLocation> cases[] = {
        {std::monostate(), 0, 0, "", {}, {}},
        {5, 5, 5, "5", {5}, {}},
        {-2.5f, -2, -2.5f, "-2.5", {}, {}},
        {"17", 17, 17, "17", {}, {}},
        {Ints{}, 0, 0, "[]", {}, {}},
        {Ints{4}, 4, 4, "[4]", {4}, {}},
        {Ints{4, 9, 1}, 14, 14, "[4,9,1]", {4, 9, 1}, {4, 9}},
        {TileLocation(3, 8), 0, 0, "[3|8]", {}, {3, 8}},
    };
    for (const auto& expected : cases) {
        Property slot;
        slot.SetValue(std::get<0>(expected));
        EXPECT_EQ(std::tuple(slot.AsObject(), slot.AsInt(), slot.AsFloat(), slot.AsString(), slot.AsIntArray(),
                             slot.AsTileLocation()),
                  expected);
    }
}

TEST(GameDatabase, NotifiesEarlyListenersOfEveryWriteWhileTheyLive) {
    GameDatabase store;
    EXPECT_EQ(store.GetAsInt("Turn"), 0);
    EXPECT_TRUE(store.DataSet().empty());

    Ints seen;
    {
        const Owner screen;
        store.Get("Turn").OnValueChanged().Add({&screen, [&] { seen.push_back(store.GetAsInt("Turn")); }});
        // A temporary object writes to the same store, so the listener sees 1. Setting 1 again is
        // announced too, but SetValue on the property itself is not, which leaves 1, 1 rather than
        // 1, 1, 2.
        EXPECT_EQ(GameDatabase().Increment("Turn", 1), 1);
        store.SetInt("Turn", 1);
        store.Get("Turn").SetValue(2);
    }
    store.SetInt("Turn", 3);
    EXPECT_EQ(seen, (Ints{1, 1}));
}

TEST(GameDatabase, FindsCardsAndPawnsThroughTheirPlayers) {
    GameDatabase store;
    store.SetIntArray("PlayerSequence", {2, 1});
    store.SetPlayerHand(1, {1001, 2002});
    store.SetPlayerHand(3, {3103}); // left over from an earlier match
    store.LinkPlayerAndCharacter(1, 5);
    store.SetRoomOfCharacter(5, 3104);
    store.SetLocationOfCharacter(5, {2, 7});
    EXPECT_EQ(store.GetPlayerIdHoldingCard(2002), 1);
    // Only the hands of players in PlayerSequence are searched, so the card of player 3 has no
    // holder. Likewise 5 is the id of a character, not of a player, and is in no room.
    EXPECT_EQ(store.GetPlayerIdHoldingCard(3103), -1);
    EXPECT_TRUE(store.IsPlayerInRoom(1));
    EXPECT_FALSE(store.IsPlayerInRoom(5));
    EXPECT_EQ(store.GetCharacterLocationByPlayerId(1), TileLocation(2, 7));
}

TEST(UIController, FindsScreensUnderTheFirstRootAndCanvasesUnderTheLast) {
    const auto root = [](const char* name) {
        return fmt::format(R"({{"name": "{}", "tag": "UI", "children": [{{"name": "Screen", "components":
            {{"UICanvasStateMachine": {{}}, "UIDatabaseState": {{"m_DatabaseStateKey": "Mode"}}}}}}]}})",
                           name);
    };
    Load(root("First") + ',' + root("Last"));
    // FindUI must find the first root's screen even though it is switched off.
    At("First/Screen").SetActive(false);
    const Ref<UI::UIController> ui = MainController::UI();
    EXPECT_EQ(ui->FindUI<UI::UICanvasStateMachine>()->Self().Parent()->Name(), "First");
    EXPECT_EQ(ui->FindCanvas("Screen")->Self().Parent()->Name(), "Last");
    EXPECT_FALSE(ui->FindCanvas("Last"));

    ui->Database().SetString("Mode", "Open");
    Step();
    EXPECT_EQ(ui->FindCanvas("Screen")->State(), "Open");
}

class Templates : public testing::Test {
protected:
    Templates() {
        UseScratchContent();
        AddScene("FrontEndScene", R"({"name": "Banner", "components": {"UIDatabase": {}}, "children": [
            {"name": "Label", "components": {"Text": {}, "UITextParser": {"m_Text": "$Choice$ $gd.Turn$"}}}]})");
        BootToFrontEnd();
        Localisation::SetLanguageCode("en-GB");
        GameDatabase().SetInt("Turn", 7);
        MainController::UI()->Database().SetString("Choice", "Shell/Close");
    }

    static std::string Shown() {
        // Steps first, so that a change made just before has had a frame to reach the label.
        Step();
        return At("Banner/Label").Get<Text>()->GetText();
    }
};

TEST_F(Templates, FillTheirVariables) {
    // A name without a value is shown as itself, less its prefix: Turns, Other, No/Such. Prefixes
    // ignore case, an empty name gives nothing, and the last variable may lack its closing sign.
    // Choice holds Shell/Close, which is translated to Close.
    for (const auto& [text, expected] : {std::pair{"Turn $gd.Turn$ of $GD.Turns$", "Turn 7 of Turns"},
                                         {"a$$b$", "ab"},
                                         {"$this.Choice$, $this.Other$, $Choice", "Close, Other, Close"},
                                         {"$i2.Shell/OK$ $I2.No/Such$", "OK No/Such"}}) {
        At("Banner/Label").Get<UI::UITextParser>()->SetTemplate(text);
        EXPECT_EQ(Shown(), expected);
    }
}

TEST_F(Templates, AreRebuiltForStringsAndLanguagesButNotForNumbers) {
    EXPECT_EQ(Shown(), "Close 7");
    GameDatabase().SetInt("Turn", 8);
    // The 8 waits until something else causes a rebuild; below, the change of language does.
    EXPECT_EQ(Shown(), "Close 7");
    Localisation::SetLanguageCode("de");
    EXPECT_EQ(Shown(), "Schließen 8");

    At("Banner").SetActive(false);
    MainController::UI()->Database().SetString("Choice", "None");
    Step();
    At("Banner").SetActive(true);
    EXPECT_EQ(Shown(), "None 8");
}

TEST_F(Templates, TakeParametersFromTheNearestStoreAndThenFromTheSharedOnes) {
    At("Banner").Get<UI::UIDatabase>()->SetString("Suspect", "Okrin");
    MainController::UI()->Database().SetString("Suspect", "Tovik");
    // The banner's own Suspect wins over the shared one. Choice and gd.Turn come from the shared
    // stores, and an unknown name gives nothing here, unlike in a template.
    EXPECT_EQ(KVB::I2Loc::I2Extension::ApplyLocalizationParams("{[Suspect]}|{[Choice]}|{[gd.Turn]}|{[Absent]}",
                                                               &At("Banner/Label")),
              "Okrin|Close|7|");
}

} // namespace
