/*
 * Tests how cards move and lie on the table: single flights, the layout of hands, and showing a
 * card to another player. The first two cases load small scenes of their own, while the CardTable
 * cases run in a real match. Animations are checked by running for a set time and then comparing
 * positions, so the run times belong to what is tested. IsBusy marks the span in which a shown
 * card is under way.
 */
#include "MatchScreen.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Pointer.h"
#include "ui/cards/CardStaging.h"
#include "ui/cards/CardView.h"
#include "ui/cards/CardViewController.h"
#include "ui/cards/FollowCardLocator.h"
#include "ui/hud/SecondaryPlayerHUDController.h"
#include "ui/hud/SecondaryPlayerView.h"

namespace KVB::Dravik {
namespace {

using namespace testing;
using Stage::At;

TEST(CardFlight, LeavesAlongItsHandleAndTakesItsWholeTime) {
    using Handle = CardLocator::SplineConnection::Direction;
    Stage::Load(R"(
        { "name": "From", "components": { "CardLocator": {} } },
        { "name": "To", "position": [600, 0, 0], "scale": 2, "components": { "CardLocator": {} } },
        { "name": "Card", "components": { "FollowCardLocator": {} } })");
    const Object& card = At("Card");
    FollowCardLocator& follower = *card.Get<FollowCardLocator>();
    const Engine::Ref<CardLocator> to = At("To").Get<CardLocator>();
    follower.TeleportAndFollow(At("From").Get<CardLocator>());

    // The target lies at y 0, so a straight flight would not swing to both sides. The two handles
    // bend the path: after 0.6 seconds the card is beyond 50, and after 1.5 of its 2 seconds it is
    // beyond -50 on the other side.
    follower.FollowSpline({Handle::Down, 400, Handle::Up, 400, to}, 2);
    Stage::Run(0.6f);
    EXPECT_GT(card.Position().y, 50);
    Stage::Run(0.9f);
    EXPECT_LT(card.Position().y, -50);
    ASSERT_TRUE(Stage::RunUntil([&] { return follower.IsAtTarget(); }, 1));
    EXPECT_NEAR(glm::distance(card.Position(), to->Self().Position()), 0, 0.1f);
    // The card takes on the scale of its target as well as its position.
    EXPECT_NEAR(card.LocalScale().x, 2, 0.05f);

    // The card is already at this target. The flight still lasts its full second, so after 0.9
    // seconds it must not count as arrived: time decides, not distance.
    follower.FollowSpline({.Target = to}, 1);
    Stage::Run(0.9f);
    EXPECT_FALSE(follower.IsAtTarget()) << "though it has nowhere to go";
    // An empty connection has no target to lead to.
    EXPECT_THROW(to->CreateSplineToLocator({}), std::invalid_argument);
}

TEST(CardStaging, ARowSpreadsWithItsCardsAndLooseCardsClearThemselvesAway) {
    Stage::Load(R"(
        { "name": "Row", "components": { "PlayerHand": { "m_SpreadingSingleCard": 100, "m_SpreadingMaxCards": 700 } } },
        { "name": "Dealt", "components": { "CardDealBehaviour": { "m_DealSpeed": 100 } } },
        { "name": "Shown", "components": { "CardShowBehaviour": {} } })");
    for (int card = 0; card < 3; ++card)
        At("Row").Get<PlayerHand>()->AddCardLocator();
    // Cards spread evenly about the middle of the row: of three, the outer two lie 200 to either
    // side, so the row spans 400.
    EXPECT_FLOAT_EQ(At("Row").Child(0)->Position().x, -200);
    EXPECT_FLOAT_EQ(At("Row").Child(2)->Position().x, 200);

    // These references turn false once their object is destroyed, which is how the checks below
    // see that a card has gone.
    const Engine::Ref<Object> dealt = &At("Dealt"), shown = &At("Shown");
    dealt->Get<CardDealBehaviour>()->SetDealTarget({100, 0, 0});
    shown->Get<CardShowBehaviour>()->SetShowTarget({0, 500, 0}, Vec3(0));
    // Both cards are at their targets after 2.9 seconds. The dealt one is gone by 3.2, the shown
    // one stays beyond that and is gone by 4.3.
    Stage::Run(2.9f);
    EXPECT_EQ(dealt->Position(), Vec3(100, 0, 0));
    EXPECT_EQ(shown->Position(), Vec3(0, 500, 0));
    Stage::Run(0.3f);
    EXPECT_TRUE(!dealt && shown);
    Stage::Run(1.1f);
    EXPECT_FALSE(shown);
}

class CardTable : public MatchScreen {
protected:
    static CardViewController& Table() { return *Match().cardViewController(); }
    static SecondaryPlayerView& PanelOf(int id) {
        return *Find<SecondaryPlayerHUDController>().GetPlayerViewByPlayerId(id);
    }

    /// From left to right in the fan.
    static std::vector<Engine::Ref<CardView>> Hand() {
        std::vector<Engine::Ref<CardView>> cards = At("LocalPanel/Hand").FindAllInChildren<CardView>();
        // The children are stored from right to left, so they are turned round to match what the
        // player sees.
        std::ranges::reverse(cards);
        return cards;
    }

    /// The name along the edge is the part of a card that a fan never covers.
    static Vec2 NameOf(const Engine::Ref<CardView>& card) {
        return Stage::CentreOf(*card->Self().Find("Face/Edge/Band"));
    }

    static bool IsOn(const Object& card, const Object& place) {
        // Depth is left out, because cards on one pile may differ in it. Less than one unit apart
        // counts as lying on the place.
        return glm::distance(Vec2(card.Position()), Vec2(place.Position())) < 1;
    }

    // Compares the table with the match data. The own cards must lie on the closed hand, the
    // opponents' panels must show the right counts with their hands hidden, and the objects used
    // for dealing must be inactive.
    void ExpectDealt() const {
        std::vector<int> shown;
        for (const Engine::Ref<CardView>& card : Hand()) {
            shown.push_back(card->CardId());
            EXPECT_TRUE(IsOn(card->Self(), At("Cards/ClosedHand")));
        }
        // The hand from the data is sorted but the shown cards are not, so this also requires the
        // fan to run in ascending order of card id.
        EXPECT_THAT(data.GetPlayerHand(1), WhenSorted(ElementsAreArray(shown)));
        for (int id = 2; id <= data.GetNumberOfPlayers(); ++id) {
            EXPECT_EQ(PanelOf(id).CurrentNumberOfHandCards(), std::ssize(data.GetPlayerHand(id)));
            EXPECT_FALSE(PanelOf(id).IsHandShown());
        }
        EXPECT_FALSE(At("CardViewController/Setup").IsActive());
    }
};

TEST_F(CardTable, DealsEveryHandAndFansTheOwnWithinTheScreen) {
    for (int players = 3; players <= 6; ++players) {
        SCOPED_TRACE(players);
        Begin(players);
        ExpectDealt();

        Tap("LocalPanel/Bar/Cards");
        // The hand is opened once and must rearrange itself for each window: the usual shape, a
        // taller one and a wider one. The run gives the cards time to settle after each change.
        for (const Vec2& size : {Vec2(540, 960), Vec2(540, 1260), Vec2(720, 960)}) {
            Screen::FitWindow(size.x, size.y);
            Stage::Run(1.5f);
            for (const Engine::Ref<CardView>& card : Hand()) {
                // A hit on the name must return this very card. If a neighbour covered the name,
                // the hit would return the neighbour.
                EXPECT_EQ(Engine::Pointer::HitTest(NameOf(card)).object.Get(), &card->Self());
                // Each corner must lie strictly inside the width of the window, so a card that is
                // turned in the fan may not stick out at the sides.
                for (const Vec3& corner : card->Self().WorldCorners())
                    EXPECT_THAT(WidgetToScreen(card->Self(), corner).x, AllOf(Gt(0), Lt(size.x)));
            }
        }
    }
}

TEST_F(CardTable, LaysTheHandsOutAgainInAContinuedMatch) {
    Begin();
    Harness::ContinueMatch();
    AwaitRoll();
    // The roll can be offered while cards are still moving, so they get two more seconds before
    // the same checks as after a fresh deal.
    Stage::Run(2);
    ExpectDealt();
}

TEST_F(CardTable, KeepsTheHandOpenUntilAFittingCardIsPlayed) {
    Begin(3);
    std::vector<int> played;
    Bus().RegisterListener("OnCardClicked",
                           {this, [&](const Payload& id) { played.push_back(std::any_cast<int>(id)); }});
    const std::vector<Engine::Ref<CardView>> hand = Hand();
    const Vec2 board = Screen::Size() * Vec2(0.5f, 0.7f);

    Tap("Cards/ClosedHand");
    ASSERT_TRUE(Table().IsHandShown());
    // This tap comes before the card is made clickable and must not be reported. The same card is
    // tapped again later, and the list of played cards must then hold it once.
    Stage::Tap(NameOf(hand[2]));
    Table().SetClickableCards(std::array{hand[2]->CardId()});
    Stage::Run(1);
    // A card that is not clickable gives the size to compare with, as it should keep still while
    // the clickable one grows.
    const float restingScale = hand[1]->Self().LocalScale().x;

    // A tap beside the hand would normally close it. While a card is awaited, the hand stays open
    // and that card swells instead.
    Stage::Tap(board);
    Stage::Run(0.15f);
    EXPECT_TRUE(Table().IsHandShown());
    EXPECT_GT(hand[2]->Self().LocalScale().x, restingScale + 0.02f) << "it asks to be tapped";
    EXPECT_NEAR(hand[1]->Self().LocalScale().x, restingScale, 0.001f);

    Stage::Tap(NameOf(hand[1]));
    Stage::Tap(NameOf(hand[2]));
    EXPECT_THAT(played, ElementsAre(hand[2]->CardId()));

    // With nothing awaited, the same tap on the board closes the hand.
    Table().ResetClickableCards();
    Stage::Tap(board);
    EXPECT_FALSE(Table().IsHandShown());
}

TEST_F(CardTable, AShownCardStaysAwayWhileTheHandOpensAndThenRejoinsIt) {
    Begin();
    const Engine::Ref<CardView> card = Hand().front();
    // The card is sent off first and the hand opened straight after, so the opening fan must leave
    // out a card that is on its way.
    Table().ShowLocalHandCardToSecondaryPlayer(card->CardId(), 3);
    Table().ShowHand();
    Stage::Run(1.2f);
    EXPECT_TRUE(Table().IsBusy());
    EXPECT_TRUE(IsOn(card->Self(), PanelOf(3).ShowLocalCardLocator()->Self()));
    EXPECT_FALSE(card->Self().Find("Face/Edge")->IsActive()) << "it travels face down";

    ASSERT_TRUE(Stage::RunUntil([] { return !Table().IsBusy(); }, 2));
    // The table may stop being busy before the card has settled in the fan, hence the extra time.
    Stage::Run(1.5f);
    EXPECT_EQ(Engine::Pointer::HitTest(NameOf(card)).object.Get(), &card->Self());
    // The card was the leftmost before it left and must be so again, to the left of the second
    // card.
    EXPECT_LT(NameOf(card).x, NameOf(Hand()[1]).x);

    // A card from player 2's hand cannot be shown from the local one, so no flight begins.
    Table().ShowLocalHandCardToSecondaryPlayer(data.GetPlayerHand(2).front(), 3);
    EXPECT_FALSE(Table().IsBusy()) << "a card that is not in the hand";
}

TEST_F(CardTable, AnOpponentsCardVisitsAnotherAndReturns) {
    Begin();
    // Counts the opponents' cards that lie on a place, whichever cards they are, because these lie
    // face down and are told apart by position alone.
    const auto cardsOn = [](const Object& place) {
        return std::ranges::count_if(At("Opponents/Cards").Children(), [&](auto card) { return IsOn(*card, place); });
    };
    Find<SecondaryPlayerHUDController>().ShowCardsToPlayer(4, 1);
    EXPECT_FALSE(Table().IsBusy()) << "the player is shown cards on a screen of their own";

    Find<SecondaryPlayerHUDController>().ShowCardsToPlayer(4, 2);
    Stage::Run(2);
    // After two seconds the card is at its stop with player 2, before it sets off for home.
    EXPECT_EQ(cardsOn(PanelOf(2).ShowCardLocator()->Self()), 1);
    ASSERT_TRUE(Stage::RunUntil([] { return !Table().IsBusy(); }, 2));
    Stage::Run(1.5f);
    // The card that was away is counted among the four on the closed hand again, so none has been
    // lost or doubled.
    EXPECT_EQ(cardsOn(At("Seat3/Opponent/ClosedHand")), 4);
}

} // namespace
} // namespace KVB::Dravik
