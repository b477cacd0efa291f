/*
 * Tests the nodes and conditions from which the rules of a turn are built, without controllers or
 * a board. The fixture owns the tree and gives it a player and a store. A tick opens or advances
 * nodes, the open leaves offer actions, and an applied move followed by the notice that it was
 * performed lets the next tick go on. Composites are tested with plain end-turn leaves and the
 * real leaves by the values they write, while conditions are read straight from the store.
 */
#include "game/Player.h"
#include "game/rules/AccusationNodes.h"
#include "game/rules/ClassicRuleSet.h"
#include "game/rules/Composites.h"
#include "game/rules/Conditions.h"
#include "game/rules/Decorators.h"
#include "game/rules/RuleExceptions.h"
#include "game/rules/SuggestionNodes.h"
#include "game/rules/TurnNodes.h"

#include "ai/Config.h"
#include "engine/platform/PreferenceStore.h"
#include "shell/GameDatabase.h"
#include "support/Stage.h"

#include <gmock/gmock.h>

namespace KVB::Dravik::Rules {
namespace {

using namespace testing;
using enum Node::State;
using enum Sequence::Behaviour;
using Sequence = Rules::Sequence;
using std::make_shared;
using std::make_unique;

// Fixture that acts as the owner of the tree. The table has players 4, 1 and 2 in this order, and
// it is player 1's turn. Player 1 is the one player object there is; a lookup of another id gives
// null.
class RuleNodes : public Test, public INodeOwner {
protected:
    RuleNodes() {
        data.SetIntArray("PlayerSequence", {4, 1, 2});
        data.SetInt("CurrentPlayerId", 1);
    }

    Player* GetPlayerById(int playerId) override { return playerId == 1 ? &player : nullptr; }
    GameDatabase& GetGameData() override { return data; }

    // Builds a tree of one node and keeps it as the root. A second call destroys the tree before
    // it, so references to its nodes must not be used afterwards.
    template <class Kind, class... Arguments>
    Kind& Root(Arguments... arguments) {
        root = make_unique<Kind>(arguments...);
        root->Initialise(*this, 0);
        return static_cast<Kind&>(*root);
    }

    /// Adds a leaf that is offered to everybody, or to nobody.
    ActionBaseNode& Leaf(Composite& parent, bool isOffered = true) {
        auto leaf = make_unique<EndTurnNode>();
        // Taken before the leaf is moved into its parent. It stays valid, since the move hands
        // over ownership and leaves the node where it is.
        ActionBaseNode& added = *leaf;
        if (!isOffered)
            leaf->AddCondition(make_shared<IsPlayerCondition>("Nobody"));
        leaf->Initialise(*this, 1);
        parent.AddChild(std::move(leaf));
        return added;
    }

    std::vector<int> Offers() const {
        std::vector<ActionDesc> offers;
        root->GetAvailableActions(offers, 1);
        std::vector<int> ids;
        std::ranges::transform(offers, std::back_inserter(ids), &ActionDesc::actionId);
        return ids;
    }

    // Does what a match does for one action: applies the move, reports it as performed and ticks.
    // The tick moves the tree on, and its result is the state of the whole tree.
    Node::State Play(const Node& leaf, ActionMove move = {}) const {
        EXPECT_TRUE(root->ApplyAction({1, leaf.NodeId(), std::move(move)}));
        root->OnPlayerPerformedAction(leaf.NodeId(), 1);
        return root->Tick();
    }

    // The cast is unchecked, so the root has to be an action leaf when this is called.
    ActionInstruction Instruction() const { return static_cast<ActionBaseNode&>(*root).GetActionInstructionData(1); }
    bool IsLegal(ActionMove move) const { return root->IsActionMoveLegal({1, root->NodeId(), std::move(move)}); }
    bool Apply(ActionMove move) const { return root->ApplyAction({1, root->NodeId(), std::move(move)}); }

    GameDatabase data;
    HumanPlayer player{1, 1};
    std::unique_ptr<Node> root;
    Stage::LogRecorder errors{LogType::Error};
};

TEST_F(RuleNodes, ASequenceStopsAtOrSkipsAChildThatOffersNothing) {
    for (const auto behaviour : {StopIfChildNoActions, SkipChildIfNoActions}) {
        auto& sequence = Root<Sequence>(behaviour);
        const Node &first = Leaf(sequence), &closed = Leaf(sequence, false), &last = Leaf(sequence);
        EXPECT_EQ(sequence.Tick(), Running);
        EXPECT_THAT(Offers(), ElementsAre(first.NodeId()));
        // The last leaf is open to everybody, but the sequence still stands at the first and must
        // refuse it.
        EXPECT_FALSE(sequence.ApplyAction({1, last.NodeId()})) << "out of turn";

        if (behaviour == StopIfChildNoActions) {
            EXPECT_EQ(Play(first), Success);
            // Reaching the closed child ends the sequence with success and cancels that child, and
            // the last leaf never gets its turn.
            EXPECT_EQ(closed.CurrentState(), Canceled);
        } else {
            EXPECT_EQ(Play(first), Running);
            // The closed child is passed within the same tick, so the next offer is there at once.
            EXPECT_THAT(Offers(), ElementsAre(last.NodeId())) << "without an idle frame";
            EXPECT_EQ(Play(last), Success);
        }
    }
}

TEST_F(RuleNodes, NodesWithNothingToOfferSucceedAtOnce) {
    EXPECT_EQ(Root<Select>().Tick(), Success);
    for (const auto behaviour : {StopIfChildNoActions, SkipChildIfNoActions}) {
        const Node& closed = Leaf(Root<Sequence>(behaviour), false);
        EXPECT_EQ(root->Tick(), Success);
        // The closed leaf was the first child and is merely passed over; here it is not cancelled.
        EXPECT_EQ(closed.CurrentState(), Running);
    }
}

TEST_F(RuleNodes, ASelectCommitsToTheChosenChildAndARetryReopensIt) {
    auto choice = make_unique<Select>();
    ActionBaseNode &left = Leaf(*choice), &right = Leaf(*choice);
    auto retry = make_unique<RetryNode>(RetryNodeConfig{true});
    retry->SetChild(std::move(choice));
    root = std::move(retry);
    root->Initialise(*this, 0);
    root->Tick();

    // Applying a move to one child commits the choice: the other is cancelled before the action
    // has even been performed.
    EXPECT_TRUE(root->ApplyAction({1, right.NodeId()}));
    EXPECT_EQ(left.CurrentState(), Canceled);
    EXPECT_THAT(Offers(), ElementsAre(right.NodeId()));
    EXPECT_FALSE(root->IsActionMoveLegal({1, left.NodeId()}));

    // The abort is marked before the action is reported as performed, so the retry starts the
    // choice afresh instead of succeeding, and both children are open again.
    right.MarkActionAbortedByPlayer();
    EXPECT_EQ(Play(right), Running);
    EXPECT_THAT(Offers(), ElementsAre(left.NodeId(), right.NodeId()));
    EXPECT_EQ(Play(left), Success);
    EXPECT_THAT(Offers(), IsEmpty());
}

TEST_F(RuleNodes, AParallelNodeWaitsForOneOrForAll) {
    auto& any = Root<ParallelNode>(ParallelNode::Runtime::SuccessOnOne);
    const Node &winner = Leaf(any), &loser = Leaf(any);
    any.Tick();
    EXPECT_EQ(Play(winner), Success);
    EXPECT_EQ(loser.CurrentState(), Canceled);

    auto& all = Root<ParallelNode>(ParallelNode::Runtime::SuccessOnAll);
    const Node &first = Leaf(all), &second = Leaf(all);
    all.Tick();
    // The children may finish in a different order from the one they were added in.
    EXPECT_EQ(Play(second), Running);
    EXPECT_THAT(Offers(), ElementsAre(first.NodeId()));
    EXPECT_EQ(Play(first), Success);
}

TEST_F(RuleNodes, APlayerLoopGoesRoundTheTableWhileItsConditionsHold) {
    // Runs a loop from the given index and returns the players it asked, in order. The loop works
    // through store keys: it reads its start from "Start" and leaves the current player in
    // "Asked".
    const auto playersAsked = [this](int start, FlowConditionPtr repeat) {
        data.SetInt("Start", start);
        PlayerSequenceNode loop({true, "PlayerSequence", "Start", "Index", "Asked"});
        loop.SetChild(make_unique<EndTurnNode>());
        if (repeat)
            loop.AddRepeatCondition(repeat);
        loop.Initialise(*this, 0);
        std::vector<int> asked;
        // The body comes before the test because one player is asked even without a repeat
        // condition; the loop then succeeds on the next tick.
        do {
            loop.Tick();
            asked.push_back(data.GetAsInt("Asked"));
            loop.OnPlayerPerformedAction(loop.Child().NodeId(), asked.back());
        } while (loop.Tick() == Running);
        return asked;
    };
    const auto notBackYet = make_shared<InvertCondition>(make_shared<IsEqualCondition>("Asked", "CurrentPlayerId"));
    // Index 1 is player 1 and asking begins one place further, so 2 comes first and the loop wraps
    // round to 4. Next would be player 1, whose turn it is, which ends it.
    EXPECT_THAT(playersAsked(1, notBackYet), ElementsAre(2, 4));
    EXPECT_THAT(playersAsked(2, nullptr), ElementsAre(4));
    // The negative start is reported and treated as index 0, so the first one asked is player 1 at
    // index 1.
    EXPECT_THAT(playersAsked(-1, nullptr), ElementsAre(1));
    EXPECT_THAT(errors.lines, ElementsAre(HasSubstr("Index [-1] is negative")));
    // A negated flow condition can be asked about the store but not about a player, and it throws
    // instead of guessing an answer.
    EXPECT_THROW(notBackYet->IsSatisfied(data, 1), InvalidConditionException);
}

TEST_F(RuleNodes, ALeafRefusesTheWrongKindOfMove) {
    Root<EndTurnNode>();
    // A wrong node id is refused silently: the log below holds two lines for the three refusals,
    // one for each wrong kind of data.
    EXPECT_FALSE(root->IsActionMoveLegal({1, root->NodeId() + 1}));
    EXPECT_FALSE(IsLegal(SelectSuggestionMove{}));
    Root<SelectAccusationNode>(SelectAccusationConfig::DravikClassic());
    EXPECT_FALSE(Apply({}));
    EXPECT_THAT(errors.lines, ElementsAre(HasSubstr("Invalid request data for action! Data has to be null."),
                                          EndsWith("SelectAccusationMove]. Provided data is [null].")));
}

TEST_F(RuleNodes, TheDiceAreTheTutorialsUntilAHumanHasMoved) {
    Root<RollDiceNode>(RollDiceDef::ClassicNolk());
    const auto rollAll = [this] {
        std::set<DiceFaces> rolls;
        // There are 6 x 6 = 36 ordered throws, so 36 different ones in 36 rolls mean that each
        // comes up exactly once before a repeat.
        for (int i = 0; i < 36; ++i) {
            const auto faces = std::get<DiceFaces>(Instruction());
            // The throw is fixed until it is applied; otherwise the dice shown and the dice
            // counted could differ.
            EXPECT_EQ(std::get<DiceFaces>(Instruction()), faces) << "asking again is no second throw";
            EXPECT_TRUE(Apply(faces));
            EXPECT_EQ(data.GetAsInt("Dice1.Value"), faces[1]);
            EXPECT_EQ(data.GetAsInt("DiceSum"), faces[0] + faces[1]);
            rolls.insert(faces);
        }
        return rolls;
    };
    Prefs().DeleteKey(kTutorialDiceRollKey);
    // Without the stored key all 36 rolls are the same 4 and 2, so the set keeps a single entry.
    EXPECT_THAT(rollAll(), ElementsAre(DiceFaces{4, 2}));

    AI::Config::IsPureAI = true;
    EXPECT_THAT(rollAll(), SizeIs(36)) << "no human would ever end them";
    AI::Config::IsPureAI = false;
    Prefs().SetInt(kTutorialDiceRollKey, 1);
    EXPECT_THAT(rollAll(), SizeIs(36));

    // A face of 0 is legal but 7 is not, and a throw must have two dice.
    EXPECT_TRUE(IsLegal(DiceFaces{0, 6}));
    EXPECT_FALSE(IsLegal(DiceFaces{1, 7}));
    EXPECT_FALSE(Apply(DiceFaces{1, 2, 3}));
}

TEST_F(RuleNodes, ASuggestionWithoutAMoveNeedsARoomOtherThanTheLast) {
    // A room is stored by character, so player 1 must be linked to one before the rules can tell
    // where that player is.
    data.LinkPlayerAndCharacter(1, 5);
    data.SetRoomPlayerMadeSuggestion(1, 3101);
    // 0 is no room and 3101 is the room of the last suggestion, so both finish at once. The tree
    // for 3102 stays open and is the one examined after the loop.
    for (const auto& [room, result] : {std::pair{0, Success}, {3101, Success}, {3102, Running}}) {
        data.SetRoomOfCharacter(5, room);
        root = ClassicRuleSet::CreateInstantSuggestionSequence();
        root->Initialise(*this, 0);
        EXPECT_EQ(root->Tick(), result) << room;
    }
    std::vector<ActionDesc> offers;
    root->GetAvailableActions(offers, 1);
    EXPECT_THAT(offers, ElementsAre(testing::Field(&ActionDesc::actionType, ActionType::InitiateSuggestion)));
}

TEST_F(RuleNodes, AnAnswerIsOneOfTheThreeCardsOrNone) {
    Root<RespondSuggestionNode>(RespondSuggestionConfig::DravikClassic());
    data.SetInt("Suggestion-Weapon", 2001);
    EXPECT_TRUE(IsLegal(RespondSuggestionMove::Showing(2001)));
    EXPECT_FALSE(IsLegal(RespondSuggestionMove::Showing(2002)));
    // With its first field set the move shows no card, even though it names one that would be
    // legal, so the store must hold kNoCard.
    EXPECT_TRUE(Apply(RespondSuggestionMove{true, 2001}));
    EXPECT_EQ(data.GetAsInt("SuggestionResponseCardId"), kNoCard);
}

TEST_F(RuleNodes, FlowConditionsReadTheStoreAsItHoldsItsValues) {
    using Value = Property::Value;
    const IsEqualCondition same("A", "B");
    const IsIntCondition isTwo("A", 2);
    const InvertCondition differs(std::make_shared<IsEqualCondition>("A", "B"));
    struct Case {
        Value a, b;
        bool isSame, isTwo;
    };
    // Only an empty slot equals an empty slot, and an int only an int; as an int, a value is read leniently.
    const Case kCases[]{
        {{}, {}, true, false},
        {-1, -1, true, false},
        {2001, -1, false, false},
        {0, {}, false, false},
        {2, 2.0f, false, true},
        {2.9f, 2.9f, true, true},
        {std::string("2"), 2, false, true},
        {std::vector{1, 1}, std::vector{1, 1}, true, true},
    };
    // Both slots are rewritten in each row, so no row depends on the one before it.
    for (int row = 0; const auto& [a, b, isSame, isTwoToo] : kCases) {
        SCOPED_TRACE(row++);
        data.Get("A").SetValue(a);
        data.Get("B").SetValue(b);
        EXPECT_EQ(same.IsSatisfied(data), isSame);
        EXPECT_EQ(differs.IsSatisfied(data), !isSame);
        EXPECT_EQ(isTwo.IsSatisfied(data), isTwoToo);
        // A condition on a stored int gives the same answer with or without a player id.
        EXPECT_EQ(isTwo.IsSatisfied(data, 3), isTwoToo) << "whoever asks";
    }
    // The counterpart of the flow case in the loop test: a negation built from a player condition
    // cannot be asked without a player.
    EXPECT_THROW(InvertCondition(ConditionPtr(std::make_shared<IsIntCondition>("A", 2))).IsSatisfied(data),
                 InvalidConditionException);
}

TEST_F(RuleNodes, OnlyAllThreeCardsOfTheEnvelopeWinAnAccusation) {
    Root<RevealAccusationNode>(RevealAccusationConfig::DravikClassic());
    // The envelope begins with the weapon, while the cases below and their results begin with the
    // room.
    data.SetMurderEnvelope({2001, 1001, 3101});
    struct Case {
        int room, suspect, weapon;
        std::array<bool, 3> correct;
    };
    const Case kCases[]{
        {3101, 1001, 2001, {true, true, true}},    {3102, 1001, 2001, {false, true, true}},
        {3101, 1002, 2001, {true, false, true}},   {3101, 1001, 2002, {true, true, false}},
        {3109, 1006, 2006, {false, false, false}},
    };
    for (const auto& [room, suspect, weapon, correct] : kCases) {
        data.SetInt("Accuse-Room", room);
        data.SetInt("Accuse-Suspect", suspect);
        data.SetInt("Accuse-Weapon", weapon);
        // Reset for each case with one loser already listed, to show that a wrong accuser is added
        // after player 4 and a right one leaves the list alone.
        data.SetIntArray("LostPlayerIds", {4});
        const bool isRight = correct == std::array{true, true, true};
        EXPECT_THAT(std::get<RevealAccusationInstruction>(Instruction()).correct, ElementsAreArray(correct));
        EXPECT_TRUE(Apply({}));
        EXPECT_EQ(data.GetAsInt("WinningPlayer"), isRight ? 1 : 0) << room << " " << suspect << " " << weapon;
        EXPECT_EQ(data.GetAsIntArray("LostPlayerIds"), (isRight ? std::vector{4} : std::vector{4, 1}));
    }

    // A room card in the suspect's place is not a wrong guess but a broken rule script, so it
    // throws and no verdict is given.
    data.SetInt("Accuse-Suspect", data.GetAsInt("Accuse-Room"));
    EXPECT_THROW(Instruction(), InvalidScriptException);
}

} // namespace
} // namespace KVB::Dravik::Rules
