/*
 * Plays the widget kit as a user would: small scenes written as JSON are loaded, game time is
 * stepped, taps and back presses are fed in, and the objects are read back. Objects are found by
 * name, so the names in the JSON and in the At calls have to agree. Visibility is compared as a
 * string of child names, fades as alpha after a known stretch of game time.
 */
#include "engine/platform/Device.h"
#include "engine/scene/Input.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "kit/localisation/LanguageWidgets.h"
#include "kit/ui/FaderScript.h"
#include "kit/ui/GenericPopupController.h"
#include "kit/ui/LoadingOverlay.h"
#include "kit/ui/MessageBox.h"
#include "kit/ui/TooltipUI.h"
#include "kit/ui/UICanvasStateMachine.h"
#include "support/ShellStage.h"

namespace {

using namespace Stage;
using namespace KVB;
using namespace KVB::UI;
using namespace KVB::Dravik;

// `widgets` becomes the canvas's list of children, so it may hold several objects separated by
// commas. The doubled braces are fmt's escapes for literal ones.
void LoadOnCanvas(std::string_view widgets) {
    Load(fmt::format(R"({{"template": "Widgets/Camera"}}, {{"template": "Widgets/Canvas", "children": [{}]}})",
                     widgets));
}

/// The names of an object's active children, run together.
std::string ShownBelow(std::string_view name) {
    std::string shown;
    for (const Ref<Object>& child : At(name).Children())
        if (child->IsActiveSelf())
            shown += child->Name();
    return shown;
}

TEST(UICanvasStateMachine, ShowsExactlyTheChildrenOfItsState) {
    enum class Phase { Open, Other };
    // C has no `m_States` and shows in every state tried here, while D has an empty list and shows
    // in none, so a missing list and an empty one differ.
    Load(R"({"name": "Screen", "components": {"UICanvasStateMachine": {"m_InitialState": "Shut"}}, "children": [
        {"name": "A", "active": false, "components": {"UIActiveOnState": {"m_State": "Open"}}},
        {"name": "B", "components": {"UIActiveOnStates": {"m_States": ["Open", "Shut"]}}},
        {"name": "C", "components": {"UIActiveOnStates": {}}},
        {"name": "D", "components": {"UIActiveOnStates": {"m_States": []}}}]})");
    const auto screen = At("Screen").Get<UICanvasStateMachine>();
    EXPECT_EQ(ShownBelow("Screen"), "BC");
    screen->SetState(Phase::Open);
    EXPECT_EQ(ShownBelow("Screen"), "ABC");
    // A is switched off behind the machine's back. Setting the state it is already in has to apply
    // the children afresh, not return early.
    At("A").SetActive(false);
    screen->SetState("Open");
    EXPECT_EQ(ShownBelow("Screen"), "ABC");
    screen->SetState(Phase::Other);
    EXPECT_EQ(ShownBelow("Screen"), "C");
}

TEST(UIFadeImage, FadesOnGameTimeAndCatchesTapsWhileSeen) {
    LoadOnCanvas(R"({"name": "Cover", "components": {"Image": {}, "UIFadeImage": {}}})");
    const auto fade = At("Cover").Get<UIFadeImage>();
    const auto image = At("Cover").Get<Image>();
    int calls = 0;
    const Listener<> count{fade.Get(), [&] { ++calls; }};

    // Asked for before any frame has run, so the fade is lost and its listener is not called
    // either.
    fade->FadeIn(count);
    Stage::Run(2);
    EXPECT_EQ(image->color.a, 0) << "the first frame cancels a fade";
    fade->FadeIn(0.0f, kBlack, count);
    Step();
    EXPECT_EQ(image->color, kBlack);
    EXPECT_TRUE(image->hit);

    // A default fade takes one second: 0.5 s brings alpha to 0.5, two seconds at scale 0 change
    // nothing, and 0.7 s more pass the end. Of the three requests only this one reports, hence one
    // call.
    fade->FadeOut(count);
    Stage::Run(0.5f);
    Time::SetScale(0);
    Stage::Run(2);
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    EXPECT_EQ(calls, 0);
    Time::SetScale(1);
    Stage::Run(0.7f);
    EXPECT_EQ(image->color.a, 0);
    EXPECT_FALSE(image->hit);
    EXPECT_EQ(calls, 1);
}

TEST(FaderScript, TurnsRoundWhereItIsAndEndsHiddenButOpaque) {
    LoadOnCanvas(R"({"name": "Picture", "components": {"Image": {"color": "white 0.8"}, "FaderScript": {}}})");
    const auto fader = At("Picture").Get<FaderScript>();
    const auto image = At("Picture").Get<Image>();
    std::string calls;
    // The figures fit half a second for a full fade: 0.2 s in reaches 0.4, 0.1 s out falls back to
    // 0.2, and the picture's own alpha of 0.8 makes that 0.16. Jumping to full before fading out
    // would give 0.64.
    fader->FadeIn({fader.Get(), [&] { calls += "in"; }});
    Stage::Run(0.2f);
    fader->FadeOut({fader.Get(), [&] { calls += "out"; }});
    Stage::Run(0.1f);
    EXPECT_NEAR(image->color.a, 0.8f * 0.2f, 0.01f);
    Stage::Run(0.15f);
    EXPECT_FALSE(At("Picture").IsActive());
    EXPECT_EQ(image->color.a, 1);
    EXPECT_EQ(calls, "out");
}

TEST(TooltipUI, ShowsForAWhileFromTheVeryFirstTap) {
    LoadOnCanvas(R"({"name": "Hint", "template": "Widgets/Button",
                     "components": {"TooltipUI": {"m_tooltipPanelObj": "../Tip", "m_tooltipTime": 2}}},
                    {"name": "Tip", "active": false, "components": {"Image": {}, "UIFadeImage": {}}})");
    Step();
    Tap(At("Hint"));
    EXPECT_FALSE(At("Tip").IsActive());

    At("Hint").Get<TooltipUI>()->ToggleInteractable(true);
    Tap(At("Hint"));
    // Tip was inactive until this tap, so its UIFadeImage has not had the first frame, which drops
    // a fade. The tooltip has to get past that to be opaque at 2.5 s.
    Stage::Run(2.5f);
    EXPECT_EQ(At("Tip").Get<Image>()->color.a, 1);
    Stage::Run(2);
    EXPECT_EQ(At("Tip").Get<Image>()->color.a, 0);
}

TEST(MessageBox, TakesAllInputUntilItIsAnswered) {
    UseScratchContent();
    // Behind switches itself off when a tap or a back press reaches it, so its staying active
    // shows that the box or the overlay took the input.
    AddScene("FrontEndScene", R"({"template": "Widgets/Camera"}, {"template": "Widgets/Canvas", "children": [
        {"name": "Behind", "template": "Widgets/Shield", "components": {
            "Button": {"onClick": {"call": "Object.SetActive", "with": false}},
            "AndroidBackButton": {"m_OnBackButton": {"call": "Object.SetActive", "with": false}}}}]})");
    BootToFrontEnd();
    const auto boxes = MessageBoxController::Instance();
    EXPECT_FALSE(boxes->ShowMessageBox("Unknown", "text"));

    const Ref<MessageBox> box = boxes->ShowMessageBox("OkClose", "Sure?");
    std::vector<std::string> answers;
    box->OnButtonClicked().Add({box.Get(), [&](MessageBox&, const std::string& name) { answers.push_back(name); }});
    Stage::Run(0.5f);
    Tap(Vec2(5, 5));
    Tap(box->GetButtonByName("OK")->Self());
    EXPECT_FALSE(box->IsLive());

    // No listener is added for this showing, yet its "Close" reaches the one added to the first
    // box, and the message still reads what the first call gave.
    boxes->ShowMessageBox("OkClose", "");
    EXPECT_EQ(At("OkClose/Panel/Message").Get<Text>()->GetText(), "Sure?");
    Input::FeedBack();
    Step();
    EXPECT_THAT(answers, testing::ElementsAre("OK", "Close"));

    const auto overlays = LoadingOverlayController::Instance();
    // Showing is not counted: one Hide undoes all three calls, the one with an unknown style
    // included.
    for (const char* style : {"Default", "Default", "Unknown"})
        overlays->Show(style);
    Tap(Vec2(5, 5));
    EXPECT_TRUE(overlays->IsShowing());
    overlays->Hide();
    EXPECT_FALSE(overlays->IsShowing());

    EXPECT_TRUE(At("Behind").IsActive());
    // With nothing on top the same key gets through, which proves that Behind was blocked before
    // and not merely deaf.
    Input::FeedBack();
    Step();
    EXPECT_FALSE(At("Behind").IsActive());
}

TEST(GenericPopupController, ShowsAnActiveAnnouncementWithNoPictureFromOutside) {
    Localisation::SetLanguageCode("de");
    LoadOnCanvas(
        R"({"name": "News", "rect": "fill", "components": {"GenericPopupController": {"m_PopUpPath": "Shell/ServerPopup"}}})");
    const auto news = At("News").Get<GenericPopupController>();
    const std::string active = R"({"Active": true, "Title-de": "Neu", "ImageLocation": "../art/Title/Dravik"})";
    // Neither call may build the popup: the first passes true with the very text that works below,
    // and in the second `Active` is a string, not a boolean.
    news->OnPropertyReceived(true, active);
    news->OnPropertyReceived(false, R"({"Active": "yes"})");
    EXPECT_EQ(At("News").ChildCount(), 0);

    news->OnPropertyReceived(false, active);
    Stage::Run(0.5f);
    EXPECT_EQ(At("Panel/Title").Get<Text>()->GetText(), "Neu");
    EXPECT_FALSE(At("Panel/Image").Get<Image>()->GetSprite());
    Tap(At("Panel/Button"));
    EXPECT_FALSE(At("News").IsActive());
}

struct Locale {
    const char* language;
    const char* region;
    const char* code;
};

using StartLanguage = testing::TestWithParam<Locale>;

TEST_P(StartLanguage, FollowsTheDevice) {
    Device().language = GetParam().language;
    Device().region = GetParam().region;
    // The region matters only to English here: "CA" matches "ca" despite the case and gives en-US,
    // "US" gives en-GB, German ignores its region, and French falls back to en-GB even with "CA".
    Load(R"({"name": "Root", "components": {"LanguageController": {"m_EnglishNolkRegions": ["ca"]}}})");
    EXPECT_EQ(Localisation::LanguageCode(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(, StartLanguage,
                         testing::Values(Locale{"en", "CA", "en-US"}, Locale{"en", "US", "en-GB"},
                                         Locale{"de", "CH", "de"}, Locale{"fr", "CA", "en-GB"},
                                         Locale{"", "", "en-GB"}),
                         [](const auto& each) {
                             return fmt::format("Of_{}_{}", each.param.language, each.param.region);
                         });

TEST(LanguageWidgets, ShowTheirObjectsByLanguageAndRegion) {
    Device().language = "en";
    Device().region = "GB";
    LoadOnCanvas(
        R"({"name": "Switch", "template": "Widgets/Button", "components": {"UIButtonToChangeLanguage": {"m_Language": "German"}}},
        {"name": "All", "children": [
            {"name": "A", "components": {"ActiveOnLanguage": {"m_Check": "Is", "m_Language": "German"}}},
            {"name": "B", "components": {"ActiveOnLanguage": {"m_Check": "IsNone", "m_Languages": ["French", "German"]}}},
            {"name": "C", "components": {"ActiveOnLanguage": {"m_Check": "IsAny"}}},
            {"name": "D", "components": {"ActiveOnRegion": {"m_Locales": ["gb"]}}},
            {"name": "E", "components": {"ActiveOnRegion": {}}}]})");
    Step();
    // A is off and B on because German is not current, C is on without a list, D matches "gb" to
    // "GB", and E names no region. Switching to German swaps A and B only.
    EXPECT_EQ(ShownBelow("All"), "BCD");
    Tap(At("Switch"));
    EXPECT_EQ(ShownBelow("All"), "ACD");
}

} // namespace
