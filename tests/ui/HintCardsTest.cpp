/*
 * Plays the hint cards through taps and bus events, and checks what they cost, what they show and
 * how they are taken back. The fixture's constructor brings a match to the human's first roll and
 * then starts to log two booster events in `events`. Many tests call Arm, which stops one tap
 * short of paying and returns that tap as a function; they run it or cancel, and ExpectTakenBack
 * checks that nothing was spent. Marks and Tooltip read the outcome from the scene. The last two
 * tests do without this fixture, since one watches the deal and the other needs no match.
 */
#include "ai/Config.h"
#include "ai/SWarningInfo.h"
#include "board/BoardController.h"
#include "game/CardController.h"
#include "game/boosters/BoosterController.h"
#include "game/boosters/BoosterKinds.h"
#include "kit/ui/MessageBox.h"
#include "online/IAPController.h"
#include "shell/audio/AudioController.h"
#include "support/Stage.h"
#include "ui/HintMatch.h"
#include "ui/boosters/BoosterHUDController.h"
#include "ui/boosters/BoosterTooltipUI.h"
#include "ui/hud/SecondaryPlayerBoosterEffects.h"
#include "ui/sheet/ZareSheetController.h"

namespace KVB::Dravik {
namespace {

using namespace Theatre;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Mark = SecondaryPlayerBoosterEffects::EState;

/// At the human's first roll.
class HintCardsTest : public HintMatch {
protected:
    HintCardsTest() {
        Harness::StartMatch();
        Harness::PlayUntil(ActionType::RollDice);
        Stage::Run(1.5f);
        // Registered after the first roll is reached, so `events` starts empty for the test body.
        // The lambda copies a pointer to a string literal, which outlives the loop.
        for (const char* event : {"OnBoosterConsumed", "OnBoosterCancelled"})
            Bus().RegisterListener(event, {this, [this, event] { events.push_back(event); }});
    }

    static BoosterController& Boosters() { return *MainController::BoosterController(); }
    static PeekBooster& Peek() { return *Boosters().GetBoosterById(kPeekBoosterId).As<PeekBooster>(); }
    static ZareSheetController& Notebook() { return *Match().zareSheetController(); }
    static bool IsTicked(int cardId) { return Notebook().GetZareSheetData().IsCardTicked(cardId); }

    // The tests read the marks by position: opponents 2, 3 and 4 come first, second and third.
    static std::vector<Mark> Marks() {
        std::vector<Mark> marks;
        for (const auto& effects : Scenes::FindAll<SecondaryPlayerBoosterEffects>())
            marks.push_back(effects->State());
        return marks;
    }

    static std::string Tooltip() {
        for (const auto& tooltip : Scenes::FindAll<UI::BoosterTooltipUI>())
            if (tooltip->IsShowing())
                return TextOf(tooltip->Self().Name());
        return {};
    }

    /// Takes a card to the point where one more tap pays for it, and gives that tap.
    static std::function<void()> Arm(const std::string& hint) {
        // Before the roll there is no pawn to move, so the Move card could not be armed. A throw
        // of 1 and 1 leaves rooms out of reach to aim for.
        if (hint == "Move" && !Harness::LocalAction(ActionType::MovePawn))
            Roll(1, 1);
        // Chosen before the card is pressed, so what the card does to the board cannot change the
        // target.
        const int room = UnlitRoom();
        PressInMenu(hint);
        // Block has no target, so it stays at the confirmation. Peek and Move go on to the state
        // in which an opponent or a room is picked.
        AwaitCard(hint, hint == "Block" ? CardState::Armed_WaitingForConfirmation : CardState::Armed_WaitingToConsume);
        // Copies `hint` and `room`, so the tap can be given much later, or dropped by a test that
        // only wants the card armed.
        return [=] { hint == "Peek" ? TapOpponent(2) : hint == "Move" ? TapRoom(room) : Press("Confirmation/Card"); };
    }

    void ExpectTakenBack(const std::string& hint, int cardsLeft = kWelcomeCards) {
        EXPECT_TRUE(Stage::RunUntil([&] { return !Button(hint).CardState(); }, 0.6f));
        EXPECT_EQ(HintCards(), cardsLeft);
        // `events` is not cleared between calls, so this covers the whole test so far and fails
        // once any card has been paid for.
        EXPECT_THAT(events, testing::Not(testing::Contains("OnBoosterConsumed")));
        // This holds with no cards left as well: the button can still be pressed, and the refusal
        // comes afterwards.
        EXPECT_TRUE(Button(hint).IsPlayable());
        EXPECT_FALSE(Match().IsEnginePaused() || IsShown("PeekShield") || IsShown("Confirmation") ||
                     IsShown("Banner/Plate"));
    }

    static void ExpectPlayToGoOn() { EXPECT_NO_THROW(Harness::PlayUntil(ActionType::EndTurn)); }

    std::vector<std::string> events;
};

// The ids tie the names together: the card called Block in the menu is kAccuseBoosterId, and Move
// is kMoveRoomBoosterId.
TEST_F(HintCardsTest, TheMenuHoldsPeekShortcutBlockAndWarningFromLeftToRight) {
    // The map sorts by x, which gives the order from left to right. Two buttons at the same x
    // would leave one entry, and the match below would fail.
    std::map<float, int> idsByPlace;
    for (const auto& button : Scenes::FindAll<UI::BoosterUI>(Search::All))
        idsByPlace[button->Self().Position().x] = button->GetBoosterId();
    const auto id = [](int boosterId) { return testing::Pair(testing::_, boosterId); };
    EXPECT_THAT(idsByPlace,
                ElementsAre(id(kPeekBoosterId), id(kMoveRoomBoosterId), id(kAccuseBoosterId), id(kWarningBoosterId)));
}

TEST_F(HintCardsTest, APeekShowsAndNotesACardThatIsNewAndComesBackNextTurn) {
    // All cards of player 2 but the last are noted as known, so the peek has just one new card to
    // show and the test can name it.
    std::vector<int> hand = data.GetPlayerHand(2);
    const int secret = hand.back();
    hand.pop_back();
    for (const int cardId : hand)
        Notebook().OnGameInformationAdded(2, kHuman, cardId, true);

    PressInMenu("Peek");
    AwaitCard("Peek", CardState::Armed_WaitingForConfirmation);
    EXPECT_TRUE(Match().IsEnginePaused());
    // The card moves on to the next state without a tap, but must not have done so yet after these
    // 1.7 seconds.
    Stage::Run(1.7f);
    EXPECT_EQ(Button("Peek").CardState(), CardState::Armed_WaitingForConfirmation);
    AwaitCard("Peek", CardState::Armed_WaitingToConsume);
    TapOpponent(2);
    Await("Confirmation");
    EXPECT_EQ(PictureOn("RevealedPeekCard"), Match().cardController()->GetMetaDataForId(secret)->m_LargeViewPath);
    EXPECT_TRUE(IsShown("RevealedPeekCard") && IsTicked(secret));

    // The card waits for as long as the player wants to look, and then returns to its owner.
    Stage::Run(10);
    Press("Confirmation/Card");
    Stage::Run(0.9f);
    EXPECT_GT(Stage::CentreOf(Stage::At("PeekCard")).y, Screen::Size().y * 0.8f);
    AwaitCard("Peek", std::nullopt);
    EXPECT_EQ(HintCards(), kWelcomeCards - 1);

    // A second peek in the same turn is refused with a tooltip, though four cards are left.
    PressInMenu("Peek");
    EXPECT_EQ(Tooltip(), Localisation::Translate("Hint Cards/HintOnceTurn"));
    EXPECT_EQ(Button("Peek").IconState(), CardState::Unavailable);
    Press("Bar/Hints");
    EXPECT_EQ(Tooltip(), "");
    ExpectPlayToGoOn();
    // The end of this turn is not enough: the card is offered again at the human's next roll.
    Harness::PlayUntil(ActionType::RollDice);
    EXPECT_TRUE(Button("Peek").IsPlayable());
}

TEST_F(HintCardsTest, AHandWithNothingNewIsNeitherOfferedNorPaidFor) {
    // With the whole hand of player 3 noted, a peek there could show nothing new, so only players
    // 2 and 4 remain on offer.
    for (const int cardId : data.GetPlayerHand(3))
        Notebook().OnGameInformationAdded(3, kHuman, cardId, true);
    EXPECT_THAT(Peek().GetCharacterIdsForPeek(),
                ElementsAre(data.GetCharacterOfPlayer(2), data.GetCharacterOfPlayer(4)));

    Arm("Peek");
    TapOpponent(3);
    Stage::Run(1);
    EXPECT_EQ(Button("Peek").CardState(), CardState::Armed_WaitingToConsume);
    // The same choice sent over the bus does not depend on what can be tapped. It must end in a
    // card taken back, not in a payment.
    Bus().SendEvent("UsePeekBooster", data.GetCharacterOfPlayer(3));
    ExpectTakenBack("Peek");
}

TEST_F(HintCardsTest, AShortcutIsForAfterTheRollAndLeadsOutOfTheDicesReach) {
    PressInMenu("Move");
    EXPECT_EQ(Tooltip(), Localisation::Translate("Hint Cards/Move/Unavailable"));
    // Shuts the menu again, so that the dice can be thrown.
    Press("Bar/Hints");
    Stage::Run(0.3f);

    Roll(1, 1);
    // Arm looks for its target in the same way. Nothing on the board changes in between, so both
    // find the same room.
    const int room = UnlitRoom();
    const auto pay = Arm("Move");
    pay();
    AwaitCard("Move", CardState::Consuming);
    Await(ActionType::SelectSuggestion);
    EXPECT_EQ(data.GetRoomOfCharacterByPlayerId(kHuman), room);
    EXPECT_EQ(HintCards(), kWelcomeCards - 1);
    EXPECT_FALSE(Button("Move").CardState());
}

TEST_F(HintCardsTest, AShortcutToARoomWithinReachCostsNothing) {
    Roll(6, 6);
    // Twelve steps light at least one room; `at` would throw if none were lit.
    const int room = MainController::InGameBoardController()->GetHighlightedRooms().at(0)->RoomId();
    Arm("Move");
    TapRoom(room);
    Await(ActionType::SelectSuggestion);
    EXPECT_EQ(data.GetRoomOfCharacterByPlayerId(kHuman), room);
    EXPECT_EQ(HintCards(), kWelcomeCards);
}

TEST_F(HintCardsTest, ABlockSilencesTheOpponentsUntilTheNextOwnTurnAndSurvivesAContinue) {
    const auto pay = Arm("Block");
    // An armed card waits for its tap: five seconds bring neither a payment nor a cancellation.
    Stage::Run(5);
    EXPECT_THAT(events, IsEmpty());
    pay();
    AwaitCard("Block", CardState::Consuming);
    AwaitCard("Block", std::nullopt);
    EXPECT_EQ(HintCards(), kWelcomeCards - 1);

    Harness::PlayUntil(ActionType::EndTurn);
    Press("EndTurn");
    // The match is continued in the middle of an opponent's turn, while the block still has to
    // hold.
    Harness::RunUntil([this] { return data.GetAsInt("CurrentPlayerId") != kHuman; }, "an opponent's turn");
    Stage::Run(1);
    Harness::ContinueMatch();
    Stage::Run(1);
    EXPECT_THAT(Marks(), ElementsAre(Mark::Blocked, Mark::Blocked, Mark::Blocked));

    // Makes an opponent want to accuse while blocked. If the block failed, there could be a winner
    // before the human's next roll; -1 stands for none.
    AI::Config::ForceAccusationNextTurn = true;
    Harness::PlayUntil(ActionType::RollDice);
    EXPECT_EQ(data.GetAsInt("WinningPlayer"), -1);
    EXPECT_THAT(Marks(), Each(testing::Ne(Mark::Blocked)));
    EXPECT_TRUE(Button("Block").IsPlayable());
}

TEST_F(HintCardsTest, ABlockEndsWithItsMatch) {
    Arm("Block")();
    AwaitCard("Block", CardState::Consuming);
    Harness::StartMatch();
    Stage::Run(1);
    EXPECT_THAT(Marks(), Each(Mark::Invisible));
}

TEST_F(HintCardsTest, ABlockAtTheLastMomentStopsAnAccusationThatHasBegun) {
    AI::Config::ForceAccusationNextTurn = true;
    // The condition also plays: each check first acts for the human, then asks whether player 2 is
    // being offered an accusation. That is the last moment at which a block can still come in
    // time.
    Harness::RunUntil(
        [] {
            Harness::PlayForHuman();
            return Match().State() == GameController::PhaseState::WaitForPlayerToPerformAction &&
                   std::ranges::any_of(Match().GetAvailableActions(2), [](const ActionDesc& offer) {
                       return offer.IsActionOfType(ActionType::InitiateAccusation);
                   });
        },
        "an accusation", 600);
    // Opens the menu without the tap on the bar. PressInMenu gives that tap only while the engine
    // runs, so it goes straight to the card once the menu has paused the match.
    Bus().SendEvent("OpenBoosterMenu");
    Arm("Block")();
    Harness::PlayUntil(ActionType::RollDice);
    EXPECT_EQ(data.GetAsInt("WinningPlayer"), -1);
    EXPECT_TRUE(IsShown("Bar/Hints"));
    EXPECT_FALSE(IsShown("AccusationRoom"));
}

TEST_F(HintCardsTest, EachCardCanBeTakenBackInEachWay) {
    // Move comes last because Arm throws the dice for it, so Peek and Block are tried before the
    // roll.
    for (const std::string hint : {"Peek", "Block", "Move"}) {
        SCOPED_TRACE(hint);
        Arm(hint);
        Press("Banner/Plate/Panel/Close");
        ExpectTakenBack(hint);

        // PressInMenu is enough here, even for Move, since Arm has already made the roll above.
        PressInMenu(hint);
        EXPECT_LT(glm::distance(Stage::CentreOf(Stage::At(hint + "Card")), Stage::CentreOf(Button(hint).Self())), 60)
            << "the card sets off from its button";
        Await("Confirmation");
        // A tap near the left edge, at half the height, lands beside the confirmation card and so
        // cancels.
        Stage::Tap(Screen::Size() * Vec2(0.05f, 0.5f));
        ExpectTakenBack(hint);

        Arm(hint);
        Scenes::FindFirst<BoosterHUDController>()->ResetAll();
        ExpectTakenBack(hint);
    }
    // Move was the last card armed, so a room still lit here would be left over from it.
    EXPECT_THAT(MainController::InGameBoardController()->GetHighlightedRooms(), IsEmpty());
    ExpectPlayToGoOn();
}

TEST_F(HintCardsTest, WithoutTheBackendEachCardFliesBackAndSaysWhy) {
    GoOffline();
    for (const std::string hint : {"Peek", "Block", "Move"}) {
        SCOPED_TRACE(hint);
        // Arming works offline; it is the payment that fails and sends the card back.
        Arm(hint)();
        ExpectTakenBack(hint);
        Stage::Run(0.4f);
        const auto message = Scenes::FindFirst<KVB::UI::MessageBox>();
        // An assertion, because the next line reads through the reference.
        ASSERT_TRUE(message);
        Stage::Tap(message->Self().FindInChildren<KVB::UI::MessageBoxButton>()->Self());
        Stage::Run(0.4f);
    }
    // The failed payments must leave no effect behind: no opponent is blocked and no peeked card
    // is remembered.
    EXPECT_THAT(Marks(), Each(Mark::Invisible));
    EXPECT_EQ(Peek().PeekCardId(), kNoCard);
    ExpectPlayToGoOn();
}

TEST_F(HintCardsTest, WithNoCardsLeftAnArmedCardIsRefusedAndNoneCanBeArmed) {
    // Armed while there are still cards, which are then spent behind its back, so the refusal has
    // to come at the moment of paying.
    const auto pay = Arm("Block");
    IAPController::Instance()->ConsumeVirtualGood("HINT_CARD", kWelcomeCards, {});
    Harness::RunUntil([] { return HintCards() == 0; }, "the last card");
    pay();
    ExpectTakenBack("Block", 0);

    // After a roll Move is open to use, so the refusals below come from the lack of cards and not
    // from the phase of the turn.
    Roll(1, 1);
    for (const std::string hint : {"Peek", "Block", "Move"}) {
        PressInMenu(hint);
        EXPECT_GE(MainController::SFX()->FindSFX("InvalidHint"), 0) << hint;
        EXPECT_FALSE(IsShown("OkClose") || IsShown("Generic")) << "a refusal is heard, and asks nothing";
        EXPECT_FALSE(Button(hint).CardState()) << hint;
        EXPECT_EQ(Button(hint).IconState(), CardState::Locked) << hint;
    }
    Press("Bar/Hints");
    ExpectPlayToGoOn();
}

TEST_F(HintCardsTest, OnlyOneCardIsInPlayAtATime) {
    Arm("Peek");
    // Calls the HUD directly, so the result does not depend on whether the button can be tapped
    // while a card is armed.
    Scenes::FindFirst<BoosterHUDController>()->OnBoosterPressed(Button("Block"));
    EXPECT_FALSE(Button("Block").CardState());

    EXPECT_FALSE(Boosters().ToggleArmBooster(kSuperSuggestBoosterId));
    // The controller lets one card take the place of another: arming this one succeeds and disarms
    // Peek.
    EXPECT_TRUE(Boosters().ToggleArmBooster(kAccuseBoosterId));
    EXPECT_FALSE(Peek().IsArmed());
    EXPECT_FALSE(Boosters().ToggleArmBooster(kMoveRoomBoosterId));
}

TEST_F(HintCardsTest, AnIdThatNamesNoCardIsRefusedAndShowsAWarningInPlaceOfABanner) {
    // A booster id local to this test. It hides the outer kNoCard, which the offline test compares
    // with a card id.
    constexpr int kNoCard = 4999;
    EXPECT_FALSE(Boosters().ToggleArmBooster(kNoCard));
    // Created after the refused toggle, so it records the banner's warning alone, and ElementsAre
    // asks for exactly one line.
    const Stage::LogRecorder warnings{LogType::Warning};
    EXPECT_NO_THROW(Boosters().ShowBoosterBanner(kNoCard, true));
    EXPECT_THAT(warnings.lines, ElementsAre(HasSubstr("4999")));
    Stage::Run(0.5f);
    EXPECT_FALSE(IsShown("Banner/Plate"));
    ExpectPlayToGoOn();
}

TEST_F(HintCardsTest, TheWarningIsFreeAndMarksWhoeverIsClose) {
    PressInMenu("Warning");
    // The flag picks the mark: false gives player 2 WarnClose, true gives player 4 WarnSolution.
    // Player 3 gets no event and stays Invisible.
    Bus().SendEvent("AIAboutToAccuse", SWarningInfo{2, false});
    Bus().SendEvent("AIForceWarning", SWarningInfo{4, true});
    EXPECT_EQ(Tooltip(), Localisation::Translate("Hint Cards/Warning/Tooltip"));
    EXPECT_THAT(Marks(), ElementsAre(Mark::WarnClose, Mark::Invisible, Mark::WarnSolution));

    Bus().SendEvent("AIHideWarning", SWarningInfo{2});
    // Long enough for the tooltip to go away by itself, while the mark of player 4 stays.
    Stage::Run(2.1f);
    EXPECT_EQ(Tooltip(), "");
    EXPECT_THAT(Marks(), ElementsAre(Mark::Invisible, Mark::Invisible, Mark::WarnSolution));
    EXPECT_EQ(HintCards(), kWelcomeCards);
}

TEST_F(HintCardsTest, TheLastShownCardIsRevealedOnceAndNeverAnOwnOne) {
    // The menu holds no Reveal button of its own, so one is cloned into it, and a step lets it
    // start.
    Scenes::Template("Boosters/UI/Reveal")->Clone(&Stage::At("HintMenu/Panel/Buttons"));
    Stage::Step();
    const auto reveal = [this](int cardId) {
        data.SetInt("SuggestionResponseCardId", cardId);
        // A new turn before each use, so that a limit for one turn cannot be what refuses the
        // card.
        Bus().SendEvent("OnStartNextTurn");
        Bus().SendEvent("UseRevealBooster");
        Stage::Run(2);
        return IsTicked(cardId) && Button("Reveal").CardState();
    };
    EXPECT_FALSE(reveal(data.GetPlayerHand(kHuman)[0]));

    EXPECT_TRUE(reveal(data.GetPlayerHand(3)[0]));
    EXPECT_TRUE(IsShown("RevealedPeekCard"));
    AwaitCard("Reveal", std::nullopt);

    // Another card of player 3 in another turn is still refused, so the limit is one reveal in the
    // whole match.
    EXPECT_FALSE(reveal(data.GetPlayerHand(3)[1]));
    EXPECT_EQ(HintCards(), kWelcomeCards - 1);
    EXPECT_FALSE(Match().IsEnginePaused());
}

TEST_F(HintMatch, TheMenuStaysShutUntilTheCardsAreDealt) {
    Harness::StartMatch();
    Harness::SkipIntro();
    Harness::RunUntil([] { return Match().State() == GameController::PhaseState::GameSetup; }, "the deal");
    // The pause is the sign of an open menu. It is checked before each tap, and the taps
    // themselves carry the deal on.
    while (Match().State() == GameController::PhaseState::GameSetup) {
        ASSERT_FALSE(Match().IsEnginePaused());
        Stage::Tap(Stage::At("Bar/Hints"));
    }
}

TEST(BoosterCardPositioner, KeepsItsObjectOverALocatorOfAnotherCamera) {
    Stage::Load(R"(
        { "template": "Widgets/Camera" },
        { "name": "Card Camera", "position": [5000, 0, 0], "components": { "Camera": { "projection": "Canvas" } } },
        { "name": "Locator", "position": [120, -300, 1000] },
        { "name": "Card", "components": { "BoosterCardPositioner": { "m_CardLocator": "#Locator" } } })");
    Stage::Step(2);
    // The card keeps the locator's offset, but from its own camera at x 5000: 5000 + 120 = 5120,
    // with y and z unchanged.
    EXPECT_LT(glm::distance(Stage::At("Card").Position(), Vec3(5120, -300, 1000)), 0.5f);
}

} // namespace
} // namespace KVB::Dravik
