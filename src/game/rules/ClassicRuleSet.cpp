/*
 * Builds the tree of nodes for one turn: start it, then either roll, move and suggest or deal with
 * a blocked pawn, which leads on to accusing or ending the turn. Sequences put steps in order,
 * Selects offer alternatives, and conditions on the leaves decide what is open to whom. Some nodes
 * work together through keys in the game database, so a key name given to one has to match the
 * name used by the other. The smaller builders return pieces without an owner;
 * CreateClassicDravikVersion1 joins them and initialises the whole.
 */
#include "game/rules/ClassicRuleSet.h"

#include "game/rules/AccusationNodes.h"
#include "game/rules/Composites.h"
#include "game/rules/Decorators.h"
#include "game/rules/SuggestionNodes.h"
#include "game/rules/TurnNodes.h"

namespace KVB::Dravik::Rules::ClassicRuleSet {
namespace {

using enum Sequence::Behaviour;
using DefaultCondition::IsBoosterAccuseAllowed;
using DefaultCondition::IsPlayerMovementBlocked;
using std::make_shared;
using std::make_unique;

template <typename Kind, typename... Arguments>
std::unique_ptr<Kind> Named(std::string_view debugName, Arguments&&... arguments) {
    auto node = make_unique<Kind>(std::forward<Arguments>(arguments)...);
    node->SetDebugName(debugName);
    return node;
}

/// A step for the player on turn. That test comes first, so further conditions are put to no other player.
template <typename Leaf, typename... Arguments>
std::unique_ptr<Leaf> OnTurn(std::initializer_list<ConditionPtr> further = {}, Arguments&&... arguments) {
    auto leaf = make_unique<Leaf>(std::forward<Arguments>(arguments)...);
    // The accusation test can play a sound and the blocked test can throw for a player without a
    // pawn, so neither should run for players who are not on turn.
    leaf->AddCondition(DefaultCondition::IsCurrentPlayer());
    for (const ConditionPtr& condition : further)
        leaf->AddCondition(condition);
    return leaf;
}

/// Asks the other players in seat order, until one shows a card or the round is back at the suggester.
std::unique_ptr<Node> CreateResponseLoop() {
    constexpr const char* kResponderKey = "PlayerIdToRespondSuggestion";
    auto loop = Named<PlayerSequenceNode>("RespondToSuggestion - PlayerLoop",
                                          PlayerSequenceConfig{.SkipInitialPlayer = true,
                                                               .InPlayerSequenceKey = "PlayerSequence",
                                                               .InStartPlayerIndexKey = "PlayerSequenceIndex",
                                                               .OutPlayerSequenceIndexKey = "SuggestionPlayerIndex",
                                                               .OutPlayerSequenceIdKey = kResponderKey});
    // PlayerSequenceNode writes the next responder before it tests this, so the comparison is with
    // the player about to be asked. With seats 4, 7, 9 and player 7 suggesting, 9 and then 4 are
    // asked, and the loop stops when the key becomes 7.
    loop->AddRepeatCondition(
        make_shared<InvertCondition>(make_shared<IsEqualCondition>("CurrentPlayerId", kResponderKey)));
    // Both repeat conditions have to hold for another player to be asked, so a response card other
    // than the invalid one ends the loop early.
    loop->AddRepeatCondition(make_shared<IsEqualCondition>("SuggestionResponseCardId", "INVALID_ID"));

    auto respond = make_unique<RespondSuggestionNode>(RespondSuggestionConfig::DravikClassic());
    // The key is read at each test, so this single leaf serves one responder after another as the
    // loop moves on.
    respond->AddCondition(make_shared<IsPlayerCondition>(kResponderKey));
    loop->SetChild(std::move(respond));
    return loop;
}

} // namespace

std::unique_ptr<Node> CreateClassicDravikVersion1(INodeOwner& owner, bool skipSuggestion) {
    auto root = Named<Sequence>(" Root Flow ", StopIfChildNoActions);
    root->AddChild(OnTurn<StartTurnNode>());

    // The two branches exclude each other for the player on turn: the dice leaf needs an unblocked
    // pawn, while the leaves that open the other branch need a blocked one. The Select can thus
    // start both and leave it to the conditions which of them has something to offer.
    auto moveOrBlocked = Named<Select>("Move+Sug+Acc or Blocked+Acc");
    moveOrBlocked->AddChild(CreateRollMoveSuggestionSequence(skipSuggestion));
    moveOrBlocked->AddChild(CreateMovementBlockedSequence());
    root->AddChild(std::move(moveOrBlocked));

    // Initialise walks down through the children present at this moment, so it has to follow the
    // last AddChild. The root gets depth 0, its children 1 and the two branches 2.
    root->Initialise(owner, 0);
    return root;
}

std::unique_ptr<Node> CreateRollMoveSuggestionSequence(bool skipSuggestion) {
    auto sequence = Named<Sequence>("Dice|Move|Suggest", StopIfChildNoActions);
    sequence->AddChild(
        OnTurn<RollDiceNode>({make_shared<InvertCondition>(IsPlayerMovementBlocked())}, RollDiceDef::ClassicNolk()));

    // The key comes from the same dice definition as the roll above. Changing the definition in
    // one place alone would part the move from its dice.
    auto move = OnTurn<MovePawnNode>({}, RollDiceDef::ClassicNolk().DiceFieldSumKey);
    move->AddConditionToStayPut(make_shared<IsInitialSuggestionAllowedCondition>());
    sequence->AddChild(std::move(move));

    if (!skipSuggestion)
        sequence->AddChild(CreateAfterMoveSuggestionSequence());
    return sequence;
}

std::unique_ptr<Node> CreateMovementBlockedSequence() {
    auto choice = make_unique<Select>();
    choice->AddChild(OnTurn<MovementBlockedNode>({IsPlayerMovementBlocked()}));
    choice->AddChild(CreateAccuseOrEndTurnSelection(true));
    return choice;
}

std::unique_ptr<Node> CreateAfterMoveSuggestionSequence() {
    // Skipping matters when the move ends outside a room: the suggestion flow then offers nothing,
    // and the turn goes on to accusing or ending instead of stopping here.
    auto sequence = Named<Sequence>("StartFromRoomSuggestImmediately", SkipChildIfNoActions);
    sequence->AddChild(CreateSuggestionFlow(false));
    sequence->AddChild(CreateAccuseOrEndTurnSelection(false));
    return sequence;
}

std::unique_ptr<Node> CreateInstantSuggestionSequence() {
    // Unlike the sequence after a move, this one stops if no suggestion can be made, so accusing
    // and ending the turn are then not offered through it.
    auto sequence = Named<Sequence>("StartFromRoomSuggestImmediately", StopIfChildNoActions);
    sequence->AddChild(CreateSuggestionFlow(true));
    sequence->AddChild(CreateAccuseOrEndTurnSelection(false));
    return sequence;
}

std::unique_ptr<Node> CreateSuggestionFlow(bool requiresInitiateButton) {
    const auto inRoom = make_shared<IsInAnyRoomCondition>();
    auto sequence = Named<Sequence>("Suggestion", StopIfChildNoActions);
    if (requiresInitiateButton)
        sequence->AddChild(OnTurn<SuggestionNode>({inRoom, make_shared<IsInitialSuggestionAllowedCondition>()}));
    sequence->AddChild(OnTurn<SelectSuggestionNode>({inRoom}, SelectSuggestionConfig::DravikClassicInRoom()));
    sequence->AddChild(CreateResponseLoop());
    sequence->AddChild(OnTurn<RevealSuggestedCardNode>({}, RevealSuggestedCardConfig::DravikClassic()));
    return sequence;
}

std::unique_ptr<Node> CreateAccuseOrEndTurnSelection(bool onlyIfMovementIsBlocked) {
    auto endTurn = OnTurn<EndTurnNode>();
    if (onlyIfMovementIsBlocked)
        endTurn->AddCondition(IsPlayerMovementBlocked());

    auto choice = make_unique<Select>();
    choice->AddChild(CreateAccusationSequence(onlyIfMovementIsBlocked));
    choice->AddChild(std::move(endTurn));

    // An accusation leaf aborted by the player finishes as Canceled, which the Sequence and the
    // Select hand up unchanged. The retry then starts the choice again, so the player can still
    // accuse or end the turn after backing out.
    auto retry = make_unique<RetryNode>(RetryNodeConfig{.IsRetryOnCancel = true});
    retry->SetChild(std::move(choice));
    return retry;
}

std::unique_ptr<Node> CreateAccusationSequence(bool onlyIfMovementIsBlocked) {
    auto initiate = OnTurn<InitiateAccusationNode>({IsBoosterAccuseAllowed()});
    // Only the opening leaf needs this test, since the Sequence does not reach the later two until
    // this one has succeeded.
    if (onlyIfMovementIsBlocked)
        initiate->AddCondition(IsPlayerMovementBlocked());

    auto sequence = Named<Sequence>("Accusation", StopIfChildNoActions);
    sequence->AddChild(std::move(initiate));
    sequence->AddChild(
        OnTurn<SelectAccusationNode>({IsBoosterAccuseAllowed()}, SelectAccusationConfig::DravikClassic()));
    sequence->AddChild(
        OnTurn<RevealAccusationNode>({IsBoosterAccuseAllowed()}, RevealAccusationConfig::DravikClassic()));
    return sequence;
}

} // namespace KVB::Dravik::Rules::ClassicRuleSet
