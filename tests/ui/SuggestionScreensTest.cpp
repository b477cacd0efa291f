/*
 * Plays the suggestion part of a turn on screen: choosing suspect, weapon and room, watching a
 * computer's choice, turning the card an opponent shows, and answering as the human. Tests reach
 * their moment with Begin or PlayUntilAsked, act through picks, presses and bus events, and
 * compare pictures and buttons with the match's data. Answers arrive through a bus listener in a
 * list that the tests read, while logged exceptions are collected until TearDown.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "game/CardController.h"
#include "game/GameController.h"
#include "game/SuggestionRespondedEvent.h"
#include "kit/Extensions.h"
#include "shell/MainController.h"
#include "support/Theatre.h"
#include "ui/cards/CardView.h"
#include "ui/cards/CardViewController.h"
#include "ui/room/SuggestionBackgroundScript.h"
#include "ui/sheet/ZareSheetController.h"
#include "ui/suggestion/CardToSelectUI.h"
#include "ui/suggestion/SelectSuggestionCardsUI.h"
#include "ui/suggestion/SelectSuggestionUI.h"

namespace KVB::Dravik {
namespace {

using testing::IsEmpty, testing::StartsWith, testing::Test;
using namespace Theatre;
using enum DravikCardCategory;

constexpr int kOkrin = 1002, kDellowe = 1003, kFireIron = 2002, kSilkCord = 2004;
constexpr const char* kConfirm = "SelectSuggestionUI/MainPanel/Confirm";
constexpr const char* kContinue = "RevealSuggestionCardUI/Continue";
constexpr const char* kPortrait = "SuggestionRoom/Footlights/Suspect/Pose/Portrait";
constexpr const char* kHand = "SuggestionRoom/Footlights/Suspect/Pose/Hand";
constexpr const char* kBody = "SuggestionRoom/Camera/Floor/Body";

class SuggestionScreens : public Test, public Owner {
protected:
    void SetUp() override {
        Harness::StartMatch();
        Bus().RegisterListener("SuggestionRespondedEvent",
                               {this, [this](const Payload& answer) {
                                    answers.push_back(std::any_cast<Events::SuggestionRespondedEvent>(answer));
                                }});
    }
    // An exception that was only logged, and so would not stop a test by itself, still fails it
    // here.
    void TearDown() override { EXPECT_THAT(exceptions.lines, IsEmpty()); }

    static void Begin() {
        Harness::PlayUntil(ActionType::SelectSuggestion);
        Await("SelectSuggestionUI");
    }

    /// The first card of a category that an opponent holds.
    int OpponentsCard(DravikCardCategory category) const {
        // Player 1 is the human, so an id above 1 means an opponent.
        const std::vector<int> cards = CardsOf(category);
        return *std::ranges::find_if(cards, [&](int id) { return data.GetPlayerIdHoldingCard(id) > 1; });
    }

    // Takes the three cards lying on the row and keeps those in player 1's hand. An empty result
    // means that the human has to pass.
    std::vector<int> HeldOfSuggestion() const {
        std::vector<int> held;
        for (const DravikCardCategory category : kCardCategories)
            if (data.GetPlayerIdHoldingCard(CardOnRow(category)) == 1)
                held.push_back(CardOnRow(category));
        return held;
    }

    void PlayUntilAsked(bool canHelp) {
        // Skips questions of the wrong kind: with canHelp true it goes on while the human holds
        // none of the cards, with false while the human holds at least one. Playing on to the next
        // roll leaves the current question behind; otherwise the loop would find the same one
        // again.
        while (Harness::PlayUntil(ActionType::RespondSuggestion) && HeldOfSuggestion().empty() == canHelp)
            Harness::PlayUntil(ActionType::RollDice);
        Stage::Step(3);
    }

    // Never filled by the fixture, yet it answers for the running match, so it works on the
    // match's shared values and a write through it reaches the game.
    GameDatabase data;
    std::vector<Events::SuggestionRespondedEvent> answers;
    // Being a member, it records from before SetUp, so exceptions while the match starts count
    // too.
    Stage::LogRecorder exceptions{LogType::Exception};
};

TEST_F(SuggestionScreens, TheSuspectComesFirstAndTheRoomIsFixed) {
    Begin();
    EXPECT_EQ(CardOnRow(Room), data.GetRoomOfCharacterByPlayerId(1));
    // The weapon row opens only after a suspect has been chosen, and the room row stays shut
    // because the room is the one where the player's character stands.
    for (const DravikCardCategory closed : {Weapon, Room}) {
        TapRow(closed);
        EXPECT_FALSE(IsShown("SelectSuggestionUI/SubPanel"));
    }

    Pick(kOkrin);
    EXPECT_EQ(PictureOn(kPortrait), "People/Standard/Okrin_Neutral");
    EXPECT_FALSE(IsShown(kHand) || IsShown(kBody) || IsShown(kConfirm));

    // The weapon changes two pictures: the portrait turns to its armed pose, and the hand depends
    // on weapon and suspect together. The same cord is coiled for Okrin and held for Dellowe
    // below.
    Pick(kSilkCord);
    EXPECT_EQ(PictureOn(kPortrait), "People/Standard/Okrin_Armed");
    EXPECT_EQ(PictureOn(kHand), "Weapons/SilkCord_Coiled");
    EXPECT_TRUE(IsShown(kPortrait) && IsShown(kBody) && IsShown(kConfirm));

    Pick(kDellowe);
    EXPECT_EQ(PictureOn(kHand), "Weapons/SilkCord_Held");
    // Reopening a row takes Confirm away until the list closes. Closing it without a pick must
    // keep the earlier weapon.
    TapRow(Weapon);
    EXPECT_FALSE(IsShown(kConfirm));
    Press("SelectSuggestionUI/SubPanel/Panel/Header/Close");
    EXPECT_TRUE(IsShown(kConfirm));
    EXPECT_EQ(CardOnRow(Weapon), kSilkCord);
}

TEST_F(SuggestionScreens, AShownCardMustBeTurnedBeforePlayGoesOn) {
    Begin();
    // A suspect held by an opponent makes sure that somebody can answer, so a card will come to be
    // turned.
    const int suspect = OpponentsCard(Character);
    Pick(suspect);
    Pick(kFireIron);
    Press(kConfirm);
    TapRow(Character);
    EXPECT_FALSE(IsShown("SelectSuggestionUI/SubPanel")) << "a confirmed choice is closed";

    Object& card = Await("RevealButton");
    // Five seconds pass without a tap: neither the way onward nor the tick in the notebook may
    // come by itself.
    Stage::Run(5);
    const auto answer = answers.back();
    EXPECT_EQ(answer.CharacterCardId, suspect);
    EXPECT_EQ(answer.WeaponCardId, kFireIron);
    // Held by reference, so the later check sees the tick that turning the card adds.
    const ZareSheetData& notes = MainController::GameController()->zareSheetController()->GetZareSheetData();
    EXPECT_FALSE(IsShown(kContinue) || notes.IsCardTicked(answer.RespondedCardId));

    Stage::Tap(card);
    Await(kContinue);
    EXPECT_EQ(card.FindInChildren<CardToSelectUI>()->Card()->m_Id, answer.RespondedCardId);
    EXPECT_TRUE(notes.IsCardTicked(answer.RespondedCardId));

    Bus().SendEvent("BoosterActive", true);
    Stage::Step(2);
    EXPECT_FALSE(IsShown(kContinue) || card.IsActive() || IsShown("CardRow"));
    // The card and the row must return with the event itself, as no frame is run before the check.
    Bus().SendEvent("BoosterActive", false);
    EXPECT_TRUE(card.IsActive() && IsShown("CardRow"));

    Press(kContinue);
    Await("InitiateAccusationUI");
    Harness::PlayUntil(ActionType::RollDice);
    Stage::Step(2);
    EXPECT_FALSE(IsShown("SuggestionRoom") || IsShown("CardRow"));
}

TEST_F(SuggestionScreens, AHintCardGivesBackOnlyWhatItHid) {
    Begin();
    // Plays the start and end of a hint card. Things must be hidden at once on the first event;
    // the 0.4 seconds give what comes back time to appear.
    const auto useHintCard = [] {
        Bus().SendEvent("BoosterActive", true);
        EXPECT_FALSE(IsShown("CardRow") || IsShown(kConfirm));
        Bus().SendEvent("BoosterActive", false);
        Stage::Run(0.4f);
    };
    Pick(kOkrin);
    // With only a suspect chosen, Confirm was not showing beforehand, so the hint card's end must
    // not bring it up.
    useHintCard();
    EXPECT_FALSE(IsShown(kConfirm));
    Pick(kFireIron);
    useHintCard();
    EXPECT_TRUE(IsShown(kConfirm));
    TapRow(Weapon);
    useHintCard();
    EXPECT_FALSE(IsShown("CardRow")) << "the list is still open";
}

TEST_F(SuggestionScreens, AComputersSuggestionIsPlayedOutCardByCard) {
    Begin();
    const int room = CardOnRow(Room);
    SelectSuggestionUI& screen = *Stage::At("SelectSuggestionUI").Get<SelectSuggestionUI>();
    // Shown with false, the screen takes its choice from SetMove instead of from taps, which is
    // why the tap on the suspect row opens no list.
    screen.Show({.RoomId = room}, false);
    screen.SetMove({room, kOkrin, kFireIron});
    TapRow(Character);
    // The cards come one after another: none after 0.9 seconds, the suspect by 2.9, and the weapon
    // within the 0.4 seconds after that.
    Stage::Run(0.9f);
    EXPECT_EQ(CardOnRow(Character), kNoCard);
    Stage::Run(2);
    EXPECT_EQ(CardOnRow(Character), kOkrin);
    EXPECT_EQ(CardOnRow(Weapon), kNoCard);
    EXPECT_FALSE(IsShown("SelectSuggestionUI/SubPanel"));

    // Stops as soon as the weapon is on the row, while its flip is still running, so that hiding
    // the row cuts the flip short. The front is then read with IsActiveSelf, because its hidden
    // parent would make it count as inactive.
    ASSERT_TRUE(Stage::RunUntil([] { return CardOnRow(Weapon) == kFireIron; }, 0.4f));
    Stage::At("CardRow").SetActive(false);
    EXPECT_TRUE(Stage::At("WeaponAnchor/Face/Card/Front").IsActiveSelf()) << "a flip that is cut short ends face up";
    Stage::Run(1);
    EXPECT_EQ(PictureOn(kHand), "Weapons/FireIron_Held");
    EXPECT_FALSE(IsShown(kConfirm));
}

TEST_F(SuggestionScreens, ARoomIsHeardAgainWhenTheNextSuggestionIsMadeInItToo) {
    Begin();
    const AudioSource& ambience = *Stage::At("SuggestionRoom/Camera/Picture").Get<AudioSource>();
    EXPECT_TRUE(ambience.IsPlaying());
    // Hiding the room and showing the same one again involves no change of room, so the sound must
    // not depend on such a change to start.
    Stage::At("SuggestionRoom").SetActive(false);
    Stage::At("SelectSuggestionUI").Get<SelectSuggestionUI>()->Show({.RoomId = CardOnRow(Room)}, true);
    EXPECT_TRUE(ambience.IsPlaying());
}

TEST_F(SuggestionScreens, WithAnyRoomAllowedTheRoomIsChosenLast) {
    Begin();
    // The leading true allows any room. The room then becomes a third choice, and Confirm waits
    // for it after suspect and weapon.
    Stage::At("SelectSuggestionUI").Get<SelectSuggestionUI>()->Show({true, CardOnRow(Room)}, true);
    Stage::Run(0.4f);
    Pick(kOkrin);
    Pick(kFireIron);
    EXPECT_FALSE(IsShown(kConfirm));
    Pick(3109);
    EXPECT_EQ(PictureOn("SuggestionRoom/Camera/Picture"), "Rooms/Manor/CoachHouse");
    EXPECT_TRUE(IsShown(kConfirm));
}

TEST_F(SuggestionScreens, TheButtonKeepsOffTheBodyOnEitherSide) {
    constexpr int kWheelhouse = 3201, kGymnasium = 3207;
    // Replaces the match that SetUp started, since these rooms belong to another board.
    Harness::StartMatch({.board = "liner"});
    Begin();
    Stage::At("SelectSuggestionUI").Get<SelectSuggestionUI>()->Show({true, CardOnRow(Room)}, true);
    Stage::Run(0.4f);
    Pick(kOkrin);
    Pick(kFireIron);
    for (const int room : {kGymnasium, kWheelhouse}) {
        Pick(room);
        // A negative product means opposite sides of the centre: -200 and 150 give -30000, while
        // two positions on one side give a positive number.
        EXPECT_LT(Stage::At(kConfirm).LocalPosition().x * Stage::At(kBody).LocalPosition().x, 0) << room;
    }
}

TEST_F(SuggestionScreens, NewClipsKeepTheAnimatorsPlaceAndClearThePortrait) {
    Begin();
    Pick(kOkrin);
    SuggestionBackgroundScript& scene = *Stage::At("SuggestionRoom").Get<SuggestionBackgroundScript>();
    // Taken before the clips are swapped, so the check below can tell a kept place from an
    // animation started over.
    const AnimatorState before = scene.SceneAnimator().CurrentState();
    scene.LoadRoomClips(3105);
    EXPECT_EQ(scene.SceneAnimator().CurrentState().name, "SuggestionBackgroundIntro");
    EXPECT_FLOAT_EQ(scene.SceneAnimator().CurrentState().normalisedTime, before.normalisedTime);
    EXPECT_FALSE(IsShown(kPortrait));

    // Writes the weapon past the screen, at a time when the portrait has been cleared.
    data.SetInt("SuggestionWeapon", kFireIron);
    EXPECT_FALSE(IsShown(kHand) || scene.SceneAnimator().GetBool("WeaponChangeSparkle"))
        << "nobody is there to hold it";
}

TEST_F(SuggestionScreens, TheHumanAnswersOnlyWithASuggestedCard) {
    PlayUntilAsked(true);
    Stage::Run(1);
    CardViewController& table = *MainController::GameController()->cardViewController();
    ASSERT_TRUE(table.IsHandShown());

    const std::vector<int> held = HeldOfSuggestion();
    Ref<CardView> playable;
    for (const Ref<CardView>& card : Scenes::FindAll<CardView>())
        if (Utils::Contains(data.GetPlayerHand(1), card->CardId())) {
            // The human may show only what was asked for, so a held card is clickable exactly when
            // it is part of the suggestion. One such card is kept for the tap below.
            EXPECT_EQ(card->IsClickable(), Utils::Contains(held, card->CardId()));
            if (card->IsClickable())
                playable = card;
        }
    const Object& row = Stage::At("CardRow/Cards");
    // Compares a point low on the row with one high on the playable card, both in world space: the
    // row must end above the raised hand.
    EXPECT_GT(row.ToWorld({0, -202, 0}).y, playable->Self().ToWorld({0, 260, 0}).y) << "the question stays in sight";
    const float canvasScale = Stage::At("CardRow").WorldScale().x;
    for (const Ref<CardToSelectUI>& card : row.FindAllInChildren<CardToSelectUI>()) {
        const Text& name = *card->Self().Find("Front/Name")->Get<Text>();
        // Measures the name as drawn, with the canvas's own scale taken out: a size of 40 shrunk
        // to 0.75 gives 30 and just passes.
        EXPECT_GE(name.CurrentLayout().FontSize() * name.Self().WorldScale().x / canvasScale, 30) << name.GetText();
    }
    // Its right edge is the part that no neighbour covers.
    Stage::Tap(WidgetToScreen(playable->Self(), playable->Self().ToWorld({150, 0, 0})));

    Await("RevealSuggestionCardUI");
    EXPECT_EQ(answers.back().RespondedCardId, playable->CardId());
    EXPECT_FALSE(table.IsHandShown());
    EXPECT_FALSE(IsShown(kContinue)) << "the card is still on its way";
    EXPECT_THAT(TextOf("InfoPopUp"), StartsWith("You show"));
    EXPECT_EQ(row.LocalScale(), Vec3(1));
    Press(kContinue);
    EXPECT_TRUE(Stage::RunUntil([] { return !IsShown("RevealSuggestionCardUI"); }, 1));
}

TEST_F(SuggestionScreens, WithoutACardTheHumanPassesUntouched) {
    PlayUntilAsked(false);
    // Drops the answers to suggestions played on the way, so that answers[0] below is the human's
    // own.
    answers.clear();
    Stage::Run(0.3f);
    EXPECT_TRUE(IsShown("RespondSuggestionUI/CannotHelp"));
    EXPECT_THAT(answers, IsEmpty());
    // The pass is sent without any tap, but only after the notice has been up for a while.
    ASSERT_TRUE(Stage::RunUntil([this] { return !answers.empty(); }, 1));
    EXPECT_EQ(answers[0].ResponderPlayerId, 1);
    EXPECT_TRUE(answers[0].CannotHelp());
}

} // namespace
} // namespace KVB::Dravik
