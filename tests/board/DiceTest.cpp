/*
 * Checks the dice from the draw to the throw. The generator tests work on decks alone: 36 pairs to
 * a cycle, and a state that can be handed to another generator. The on-screen tests put the rig
 * over a real board, hold up chosen faces and then check where the dice wait, which faces land on
 * top and which touches throw or dismiss them. They follow the rig's order of hide, show, roll and
 * finish.
 */
#include "board/BoardTable.h"

#include "board/RoomConnection.h"
#include "board/dice/CDiceRollGenerator.h"
#include "board/dice/DiceController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screen.h"
#include "kit/EventManager.h"

#include <set>

namespace KVB::Dravik::Board {
namespace {

using KVB::Board::Utils::CDiceRollGenerator;

// The pairs are ordered, (1, 2) apart from (2, 1), which makes 6 * 6 = 36 to a cycle.
TEST(CDiceRollGenerator, EachCycleHoldsEveryPairOnceInAnOrderOfItsOwn) {
    const auto cycleOf = [](CDiceRollGenerator& generator) {
        std::vector<std::vector<int>> rolls(36);
        std::ranges::generate(rolls, [&] { return generator.DrawCard().Combo(); });
        return rolls;
    };
    CDiceRollGenerator mine(2, 6), yours(2, 6);
    // A set drops duplicates, so a size of 3 proves three different orders: two cycles in a row
    // from one generator and the first of another.
    const std::set cycles{cycleOf(mine), cycleOf(mine), cycleOf(yours)};

    EXPECT_EQ(cycles.size(), 3u);
    for (const auto& rolls : cycles) {
        // 36 different rolls among 36 leave no room for a repeat, and with the faces held to 1 to
        // 6 no pair can be missing.
        const std::set<std::vector<int>> different(rolls.begin(), rolls.end());
        EXPECT_EQ(different.size(), 36u);
        EXPECT_THAT(different, testing::Each(testing::Each(testing::AllOf(testing::Ge(1), testing::Le(6)))));
    }
}

TEST(CDiceRollGenerator, GoesOnFromTheStateOfAnotherThroughTheNextShuffleAndRefusesAStateThatIsNotADeck) {
    CDiceRollGenerator interrupted(2, 6), continued(2, 6);
    // 30 of the 36 cards are drawn, which leaves 6 in the draw deck.
    for (int draw = 0; draw < 30; ++draw)
        interrupted.DrawCard();
    const CDiceRollGenerator::State state = interrupted.GetState();
    EXPECT_EQ(state.drawDeck.size(), 6u);
    ASSERT_TRUE(continued.SetState(state));
    // The first 6 draws empty the deck and the other 34 come after a new shuffle. They agree only
    // if the state also carries what decides that shuffle.
    for (int draw = 0; draw < 40; ++draw)
        EXPECT_EQ(continued.DrawCard().Combo(), interrupted.DrawCard().Combo()) << draw;

    const CDiceRollGenerator::State before = continued.GetState();
    using Damage = void (*)(CDiceRollGenerator::State&);
    // One card missing, one card held twice, and a card just beyond each end of the range 0 to 35.
    const Damage damages[] = {
        [](CDiceRollGenerator::State& bad) { bad.drawDeck.pop_back(); },
        [](CDiceRollGenerator::State& bad) { bad.drawDeck.push_back(bad.discardPile.front()); },
        [](CDiceRollGenerator::State& bad) { bad.discardPile.front() = 36; },
        [](CDiceRollGenerator::State& bad) { bad.discardPile.front() = -1; },
    };
    // Each damage is done to a fresh copy of the good state. A refusal must also leave the
    // generator as it was, without a half-applied deck.
    for (const Damage& damage : damages) {
        CDiceRollGenerator::State bad = state;
        damage(bad);
        EXPECT_FALSE(continued.SetState(bad)) << &damage - damages;
        EXPECT_EQ(continued.GetState(), before);
    }
}

class DiceOnScreen : public BoardTable {
protected:
    void SetUp() override { Start(); }

    static DiceController& Rig() { return *TheBoard().Dice(); }
    static Object& Die(int index) { return Rig().Self().FindAllInChildren<Dravik::Dice>().at(index)->Self(); }

    // Brings the dice to their waiting pose from whatever state the last case left them in. The
    // half seconds give the rig time to put them away and to bring them up.
    static void Hold(std::vector<int> faces, bool isLocalPlayer) {
        Rig().Hide();
        Stage::Run(0.5f);
        Rig().Show(faces, isLocalPlayer);
        Stage::Run(0.5f);
    }

    /// Counts the pips that a player sees from above, by the places on the top face where the mesh is dark.
    static int PipsOnTop(Object& die) {
        const MeshRenderer& model = *die.FindInChildren<MeshRenderer>();
        std::vector<Vec3> pips;
        for (const Vertex& vertex : model.mesh->GetGeometry().vertices) {
            // Turns the vertex as the die lies and then into the rig's frame, so that y points up
            // from the board however the rig is turned. Position and scale stay out, which keeps
            // the limits below in the mesh's own units.
            const Vec3 place = glm::inverse(Rig().Self().Rotation()) * model.Self().Rotation() * vertex.position;
            // A pip has many dark vertices; those within 0.15 of one already counted belong to the
            // same pip.
            const bool isNew = std::ranges::none_of(pips, [&](Vec3 pip) { return glm::distance(pip, place) < 0.15f; });
            if (vertex.colour.g < 128 && place.y > 0.507f && isNew)
                pips.push_back(place);
        }
        return static_cast<int>(pips.size());
    }
};

TEST_F(DiceOnScreen, WaitForTheLocalPlayerClearOfThePawnsAndThePassagesInView) {
    // Gathers the places that the dice must not cover, a point 0.6 above each pawn's position and
    // each passage, and keeps those that fall on the free part of the screen. It depends on where
    // the camera stands, so it is called after the dice have settled.
    const auto inView = [] {
        std::vector<Vec3> spots;
        for (const int player : MainController::GameSettings().GetPlayerIds())
            spots.push_back(TheBoard().GetPawnOfPlayer(player)->Self().Position() + Vec3(0, 0.6f, 0));
        for (const Ref<SecretPassage>& hatch : TheBoard().Self().FindAllInChildren<SecretPassage>(Search::All))
            spots.push_back(hatch->Self().Position());
        const float panels = 270 * Engine::Screen::PixelsPerCanvasUnit();
        // Leaves out a strip of 270 canvas units at the bottom and another at the top.
        const Rect between{0, panels, Engine::Screen::Size().x, Engine::Screen::Size().y - 2 * panels};
        std::erase_if(spots, [&](Vec3 spot) { return !between.Contains(OnScreen(spot)); });
        return spots;
    };
    const Vec2 screen = Engine::Screen::Size();
    const struct {
        Vec2 screen;
        char room;
    } cases[] = {
        // At the top of the stairs, where the dice used to wait, with the rivals who have yet to set out.
        {screen, 0},
        // In the Chapel, which has a passage.
        {screen, 'B'},
        // In the Coach House, on a tall screen and a wide one: the dice used to leave the pawn for the rivals at the
        // stairs and the Wine Cellar's hatch.
        {Vec2(1080, 2520), 'I'},
        {Vec2(1440, 1920), 'I'},
    };

    for (const auto& [size, room] : cases) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << " in room " << (room ? room : '-'));
        Engine::Screen::FitWindow(static_cast<int>(size.x), static_cast<int>(size.y));
        if (room)
            PawnOf(1).TeleportToRoom(RoomAt(room));
        Hold({2, 5}, true);
        const std::vector<Vec3> spots = inView();
        // Keeps the check from passing on an empty list: the pawn has to be in view, and in the
        // Chapel its passage as well.
        ASSERT_GE(spots.size(), room == 'B' ? 2u : 1u);
        for (int die = 0; die < 2; ++die) {
            const Vec3 middle = Die(die).Position();
            // Two world units measured in pixels at the die's own place, so the clearances grow
            // and shrink with the view. At 100 pixels, a die must stay 100 from the edges and more
            // than 120 from each spot.
            const float halfWidth = glm::distance(OnScreen(middle), OnScreen(middle + Vec3(2, 0, 0)));
            const Vec2 onScreen = OnScreen(middle);
            // Clamping changes nothing only if the point is already inside the limits.
            EXPECT_EQ(onScreen, glm::clamp(onScreen, Vec2(halfWidth), Engine::Screen::Size() - halfWidth)) << die;
            for (const Vec3& spot : spots)
                EXPECT_GT(glm::distance(onScreen, OnScreen(spot)), 1.2f * halfWidth) << "die " << die;
        }
    }
    Engine::Screen::FitWindow(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

TEST_F(DiceOnScreen, LandShowingTheFacesThatWereDrawn) {
    // Often enough for each face to turn up both ways round.
    for (int round = 0; round < 24; ++round) {
        // Runs through (1, 6), (2, 5) up to (6, 1), each four times in the 24 rounds. Every fourth
        // round is the local player's.
        const std::vector faces{round % 6 + 1, 6 - round % 6};
        Hold(faces, round % 4 == 0);
        ASSERT_TRUE(Rig().Roll());
        ASSERT_TRUE(Stage::RunUntil([] { return Rig().State() == DiceController::DiceState::DicesShown; }));
        // Counts on the mesh itself, so a die that reports the right face but lies wrongly is
        // caught.
        EXPECT_EQ((std::vector{PipsOnTop(Die(0)), PipsOnTop(Die(1))}), faces);
        Rig().Finish();
    }
}

// A short press throws and a long still one does not. A drag of 500 throws over 20 frames, at 25 a
// frame, but not over 40, at 12.5, so speed matters and not distance alone. For another player's
// dice even a tap does nothing.
TEST_F(DiceOnScreen, AreThrownByATapOrAFlickOfTheLocalPlayer) {
    const struct {
        bool isLocalPlayer;
        int frames;
        float drag;
        bool throws;
    } cases[] = {
        {true, 5, 0, true}, {true, 20, 0, false}, {true, 20, 500, true}, {true, 40, 500, false}, {false, 5, 0, false}};

    for (const auto& press : cases) {
        Hold({1, 2}, press.isLocalPlayer);
        Vec2 finger = OnScreen(Die(0).Position());
        Input::FeedPress(finger);
        for (int frame = 0; frame < press.frames; ++frame) {
            Stage::Step();
            Input::FeedMove(finger += Vec2(0, press.drag / press.frames));
        }
        Input::FeedRelease(finger);
        // Long enough for a throw to come to rest, so dice that are not shown by now were not
        // thrown.
        Stage::Run(2);
        EXPECT_EQ(Rig().State() == DiceController::DiceState::DicesShown, press.throws)
            << press.frames << " frames, " << press.drag << " up";
    }
}

TEST_F(DiceOnScreen, ATakenBackThrowCanBeMadeAgainAndATapDismissesTheResult) {
    Hold({3, 4}, true);
    Rig().Roll();
    Stage::Run(0.5f);
    // While a throw is under way a second one is refused; only after ResetDice has brought the
    // dice back to prepared can they be rolled again.
    EXPECT_FALSE(Rig().Roll());
    Rig().ResetDice();
    ASSERT_TRUE(Stage::RunUntil([] { return Rig().IsPrepared(); }, 1));

    // This time the throw comes through the event bus and not from a direct call.
    Bus().SendEvent("RollDiceEvent");
    Stage::Run(2);
    // The landed dice wait for the player: the result counts as dismissed only once a die is
    // tapped.
    EXPECT_FALSE(Rig().IsUserTriggerFinish());
    Stage::Tap(OnScreen(Die(1).Position()));
    EXPECT_TRUE(Rig().IsUserTriggerFinish());
}

} // namespace
} // namespace KVB::Dravik::Board
