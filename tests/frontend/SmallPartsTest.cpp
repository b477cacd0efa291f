/*
 * Exercises small parts of the front end one at a time: drawn nicknames, scene components that
 * shorten text, toggle blur or remove props, and two spinners. The scene tests load objects from
 * JSON, change them or send an event, step the stage and read the result back. The first-turn
 * spinner runs inside a started match and is stepped at chosen frame lengths, while the prize
 * wheel is built from scratch for each test and driven by simulated drags. Waits for a spinner are
 * bounded, so one that never stops fails its test instead of hanging it.
 */
#include "MenuScreen.h"
#include "engine/Runtime.h"
#include "engine/render/Light.h"
#include "engine/scene/Screen.h"
#include "frontend/NameGenerator.h"
#include "frontend/spinners/SpinnerBehaviour.h"
#include "frontend/spinners/SpinnerController.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "shell/PreferencesController.h"

namespace KVB::Dravik {
namespace {

using testing::MatchesRegex;

TEST(Nicknames, AreTwoWordsAndANumberAndAreKeptOnceDrawn) {
    for (int draw = 0; draw < 5000; ++draw) {
        const std::string name = NameGenerator::GenerateName();
        // Two capitalised words of 3 to 9 and 2 to 9 letters, then exactly three digits, so a
        // number below 100 has to be padded with zeros.
        ASSERT_THAT(name, MatchesRegex("[A-Z][a-z]{2,8}[A-Z][a-z]{1,8}[0-9]{3}"));
        ASSERT_FALSE(name.ends_with("000"));
    }
    const std::string name = MainController::Preferences().PlayerName();
    EXPECT_FALSE(name.empty());
    // A second read must give the same name; a getter that drew afresh each time would almost
    // surely differ here.
    EXPECT_EQ(MainController::Preferences().PlayerName(), name);
}

TEST(SceneHelpers, TheLimiterCountsCharactersAndNotBytes) {
    Stage::Load(
        R"({"name": "Label", "rect": {}, "components": {"Text": {}, "TextCharacterLimiter": {"m_CharacterLimit": 6}}})");
    const Ref<Text> label = Stage::At("Label").Get<Text>();
    // In UTF-8 "Grüße!" is 6 characters but 8 bytes, so a limit of 6 counted in bytes would cut
    // it. With 7 characters the text is cut to 3 and the three dots fill up the limit.
    for (const auto& [text, shown] : {std::pair{"Grüße!", "Grüße!"}, {"Grüße!!", "Grü..."}, {"", ""}}) {
        label->SetText(text);
        Stage::Step();
        EXPECT_EQ(label->GetText(), shown);
    }
}

TEST(SceneHelpers, BlurFollowsItsObjectAndIntroPropsGoWithTheIntro) {
    Stage::Load(
        R"({"name": "Eye", "tag": "MainCamera", "components": {"EventManager": {}, "Camera": {}, "BlurEffect": {"enabled": false}}},
                   {"name": "Menu", "components": {"BlurOnActive": {}, "RemoveOnceIntroDone": {}}},
                   {"name": "Prop", "tag": "RemoveOnceIntroDone"})");
    // The scene loads this effect disabled, so finding it enabled shows that the menu object
    // switched it on.
    EXPECT_TRUE(Stage::At("Eye").Get<BlurEffect>()->IsEnabled());
    Stage::At("Menu").SetActive(false);
    EXPECT_FALSE(Stage::At("Eye").Get<BlurEffect>()->IsEnabled());

    Bus().SendEvent("IntroFinished");
    Stage::Step();
    EXPECT_FALSE(Scenes::Find("Prop"));
}

using FirstTurnSpinner = MenuScreen;

TEST_F(FirstTurnSpinner, StopsOnTheChosenSeatAtAnyFrameRate) {
    // Frames of about 4, 33 and 100 ms: the long ones would carry the arrow past its seat if the
    // stop were merely noticed per frame.
    for (const auto& [seats, frameSeconds] : {std::pair{3, 1 / 240.0f}, {5, 1 / 30.0f}, {6, 0.1f}}) {
        Harness::MatchSetup setup;
        setup.seats.resize(seats, AI::AIType::Easy);
        Harness::StartMatch(setup);
        MainController::GameController()->InstantiateOnlineSpinner();
        const Ref<SpinnerController> spinner = Scenes::FindFirst<SpinnerController>();

        // A second's wait, 2.3 s of slowing down, and at most one more turn.
        for (float seconds = 0; spinner->State() != SpinnerController::STATE::Stop; seconds += frameSeconds) {
            // Waiting and slowing take 3.3 s, which leaves 2.2 s for the last turn.
            ASSERT_LT(seconds, 5.5f);
            Runtime::Step(frameSeconds);
        }
        const Object& seat = *Stage::At("Ring/DividerSegments").Child(spinner->SelectedPosition());
        const Object& arrow = Stage::At("Wheel/Arrow");
        // A dot product of 0.9999 allows the arrow to be off by about 0.8 degrees.
        EXPECT_GT(glm::dot(arrow.Up(), Normalised(seat.Position() - arrow.Position())), 0.9999f);
        Stage::Run(1.1f);
        EXPECT_FALSE(spinner->Self().IsActive());
    }
}

class PrizeWheel : public testing::Test {
protected:
    using STATE = SpinnerBehaviour::STATE;

    PrizeWheel() {
        std::string segments;
        for (int segment = 1; segment <= 72; ++segment)
            segments += fmt::format(R"({}{{"name": "Segment{:03}"}})", segment > 1 ? "," : "", segment);
        Stage::Load(R"({"name": "Main Camera", "position": [0, 0, -10], "components": {"Camera": {}}},
            {"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}, {"name": "E"},
            {"name": "Wheel", "components": {"BoxCollider": {"size": [6, 6, 0.1]},
              "SpinnerBehaviour": {"m_Set": 1, "m_Level": 9, "m_WinningIcons": ["/A", "/B", "/C", "/D", "/E"]}},
             "children": [{"name": "Segments", "children": [)" +
                    segments + "]}]}");
        Stage::Step();
        wheel = Scenes::FindFirst<SpinnerBehaviour>();
    }

    // One unit is an eighth of the screen height on both axes, which keeps the rim round on a wide
    // screen. At a height of 800, {1, 0} lies 100 to the right of the centre.
    static Vec2 OnRim(Vec2 offset) { return Screen::Size() / 2.0f + offset * Screen::Size().y / 8.0f; }
    bool Reaches(STATE state) {
        return Stage::RunUntil([&] { return wheel->State() == state; }, 60);
    }

    Ref<SpinnerBehaviour> wheel;
};

TEST_F(PrizeWheel, LeavesGapsForItsZones) {
    // The numbers sit on both sides of a gap's edge (8 and 9, 12 and 13, 67 and 68), so a zone
    // shifted by one segment fails.
    for (const auto& [segment, isShown] :
         {std::pair{8, false}, {9, true}, {12, true}, {13, false}, {67, false}, {68, true}})
        EXPECT_EQ(Stage::At(fmt::format("Segment{:03}", segment)).IsActive(), isShown) << segment;
    EXPECT_NEAR(Stage::At("Wheel/B").LocalPosition().x, 1.6f, 0.01f);
}

TEST_F(PrizeWheel, EndsOnItsTargetWhenFlungAndAnywhereWhenNudged) {
    // The second fling goes the other way and starts from where the first ended, yet must land on
    // the same angle.
    for (const float side : {1.0f, -1.0f}) {
        Stage::Drag(OnRim({side, 1}), OnRim({-side, 1}), 6);
        ASSERT_EQ(wheel->State(), STATE::eSpinning);
        ASSERT_TRUE(Reaches(STATE::eNone));
        EXPECT_NEAR(wheel->Self().LocalEuler().z, 325, 0.1f);
    }
    // Half the distance with 60 in place of 6 is the nudge. It ends in eStopped, not eNone, and
    // its angle is left unchecked.
    Stage::Drag(OnRim({1, 1}), OnRim({0, 1}), 60);
    EXPECT_TRUE(Reaches(STATE::eStopped));
}

TEST_F(PrizeWheel, StandsStillWhenReleasedWithoutADrag) {
    static_cast<IDragHandler&>(*wheel).OnEndDrag({});
    Stage::Step();
    EXPECT_EQ(wheel->State(), STATE::eStopped);
    EXPECT_EQ(wheel->Self().LocalEuler().z, 0);
}

} // namespace
} // namespace KVB::Dravik
