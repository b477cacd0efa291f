/*
 * Steps the stage frame by frame and reads a counter to see how far a routine has come. Counter's
 * routines each raise the count at points that tell whether the code after a wait, an exception or
 * a deactivation was reached. The tests start them through the component, which ties their life to
 * its object being active.
 */
#include "support/Stage.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

struct Counter : Component {
    Routine CountSeconds() {
        for (;;) {
            co_await Seconds(1);
            ++count;
        }
    }
    Routine Fail() {
        co_await NextFrame();
        throw std::runtime_error("inner");
    }
    Routine Recover() {
        try {
            // The exception leaves Fail after its wait, in a later frame, and still arrives here
            // at the awaiting routine.
            co_await Fail();
        } catch (const std::runtime_error&) {
            ++count;
        }
        // Nothing catches this second failure, so it ends the routine, is logged, and the count
        // stays at 1.
        co_await Fail();
        ++count;
    }
    Routine Withdraw() {
        Self().SetActive(false);
        ++count;
        // The routine was stopped by the deactivation above but runs on to this wait, from which
        // it does not return.
        co_await NextFrame();
        ++count;
    }

    int count = 0;
};

Ref<Counter> MakeCounter() {
    return Object::Create("Counter")->Add<Counter>();
}

TEST(Routine, WaitsOnScaledTimeAndStandsStillWhilePaused) {
    const Ref<Counter> counter = MakeCounter();
    counter->StartRoutine(counter->CountSeconds());
    Stage::Step(59);
    EXPECT_EQ(counter->count, 0);
    // A step is a sixtieth of a second, so the 60th completes the first wait.
    Stage::Step();
    EXPECT_EQ(counter->count, 1);

    Time::SetPaused(true);
    Time::SetScale(2);
    Stage::Run(5);
    EXPECT_EQ(counter->count, 1);

    Time::SetPaused(false);
    // One second at scale 2 makes two scaled seconds: 1 + 2 = 3.
    Stage::Run(1);
    EXPECT_EQ(counter->count, 3);
}

TEST(Routine, EndsWithDeactivationWhileADelayedCallEndsOnlyWithItsOwner) {
    const Ref<Counter> counter = MakeCounter();
    const RoutineHandle handle = counter->StartRoutine(counter->CountSeconds());
    int calls = 0;
    Routines::After(1, {counter.Get(), [&] { ++calls; }});
    Routines::After(3, {counter.Get(), [&] { ++calls; }});

    counter->Self().SetActive(false);
    counter->Self().SetActive(true);
    Stage::Run(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(counter->count, 0);

    // The call due at 1 s has been made despite the deactivation. The one due at 3 s is dropped
    // with its owner.
    counter->Self().Destroy();
    Stage::Run(2);
    EXPECT_EQ(calls, 1);
}

TEST(Routine, ThatStopsItselfRunsOnToItsNextWait) {
    const Ref<Counter> counter = MakeCounter();
    counter->StartRoutine(counter->Withdraw());
    Stage::Step(3);
    EXPECT_EQ(counter->count, 1);
}

TEST(Routine, PassesAnExceptionToItsCallerAndTheLastOneLogsIt) {
    const Stage::LogRecorder exceptions(LogType::Exception);
    const Ref<Counter> counter = MakeCounter();
    counter->StartRoutine(counter->Recover());
    Stage::Step(3);

    EXPECT_EQ(counter->count, 1);
    EXPECT_THAT(exceptions.lines, ElementsAre("runtime_error: inner"));
}

} // namespace
