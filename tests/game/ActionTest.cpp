/*
 * Takes single actions through their states without a real player or rule engine. The fixture is
 * itself the interface that an action sends its requests to, and takesRequests decides whether a
 * request is accepted. The tests then grant, deny or cancel by hand between updates and check the
 * state after each step.
 */
#include "game/actions/computer/AITurnActions.h"
#include "game/actions/human/SuggestionActions.h"
#include "game/actions/human/TurnActions.h"
#include "harness/Match.h"
#include "support/Stage.h"

namespace KVB::Dravik::Actions {
namespace {

using enum Action::ActionState;

/// Plays the part of the player that runs an action.
class ActionLife : public testing::Test, public IPlayerActionInterface {
protected:
    int NumActiveActions() const override { return 1; }
    bool RequestAction(int /*actionId*/, const ActionMove& /*data*/) override { return takesRequests; }
    int GetPlayerId() const override { return 2; }

    static void Run(Action& action, float seconds) {
        // The end is measured on the game clock, which the step moves on, so the action is updated
        // once per frame.
        for (const double end = Time::Now() + seconds; Time::Now() < end; Stage::Step())
            action.Update();
    }

    bool takesRequests = true;
};

TEST_F(ActionLife, AVerdictOrACancellationCountsOnlyAtItsTime) {
    IdleAction action;
    action.Start(*this, 7, {});
    takesRequests = false;
    action.Update();
    action.ActionRequestGranted({});
    // The request was never accepted, so the grant has nothing to answer and must be ignored.
    EXPECT_EQ(action.State(), WaitForInteraction) << "it was refused, and may ask again";

    takesRequests = true;
    action.Update();
    action.RequestCancel();
    // A cancellation cannot overtake a pending verdict; it takes effect below, once the denial has
    // reopened the action.
    EXPECT_EQ(action.State(), Requested);

    action.ActionRequestDenied({});
    EXPECT_EQ(action.State(), WaitForInteraction);
    action.RequestCancel();
    EXPECT_EQ(action.State(), Canceled);
}

TEST_F(ActionLife, ACancelledNoticeOfABlockedOpponentStaysForItsTime) {
    Harness::StartMatch();
    AIMovementBlockedAction notice;
    notice.Start(*this, 7, {});
    notice.RequestCancel();
    // 1.9 s and then 0.2 s more put the checks on either side of a 2 s display time.
    Run(notice, 1.9f);
    EXPECT_TRUE(notice.IsRunning());
    Run(notice, 0.2f);
    EXPECT_EQ(notice.State(), Canceled);
}

TEST_F(ActionLife, TheChoiceToSuggestWaitsForItsButtonAndNeedsNoScreen) {
    Harness::StartMatch();
    SuggestionAction action;
    action.Start(*this, 7, {});
    Run(action, 1);
    EXPECT_EQ(action.State(), WaitForInteraction);

    Bus().SendEvent("OnInitiateSuggestion");
    action.Update();
    action.ActionRequestGranted({});
    action.Update();
    EXPECT_EQ(action.State(), Performed);
    action.Stop();
}

} // namespace
} // namespace KVB::Dravik::Actions
