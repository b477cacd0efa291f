/*
 * Runs coroutines as tasks, each with an owner and a stack of routines that await one another.
 * `Start` and `After` launch a task, which runs at once up to its first wait; `Step` and
 * `StepEndOfFrame` resume those whose wait is over. Awaiting a routine pushes it on the stack,
 * while suspending on a `Wait` records the condition and ends the turn. Stopping only sets a flag,
 * and an ended task stays in the list until the sweep at the end of the frame.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace Engine {
namespace Detail {

/// A started routine with the chain of routines that it awaits.
struct Task : Owner {
    Task(Lifetime owner, Routine routine) : owner(owner), root(std::move(routine)) { Enter(root.m_Frame); }

    bool IsRunning() const { return !isStopped && !calls.empty() && owner.IsAlive(); }

    void Enter(Routine::Frame frame) {
        // The promise points back at the task so that an await inside the frame can reach the
        // stack and the wait state.
        frame.promise().task = this;
        calls.push_back(frame);
    }

    bool IsDue() const {
        // A sum of frame times can fall a rounding error short of a whole number of them.
        constexpr double kSlack = 1e-6;
        const double now = waitKind == Wait::Kind::RealSeconds ? Time::RealNow() : Time::Now();
        // Even a wait of 0 seconds lasts until a later frame. With a wake time of 1.0, a clock at
        // 0.9999999 already counts as due.
        return Time::Frame() > waitFrame && now >= wakeTime - kSlack;
    }

    void Resume() {
        for (isWaiting = false; !isWaiting && IsRunning();) {
            // A copy, because resuming can push onto `calls` and move its elements. The next round
            // then runs the pushed routine, and once that is popped its caller goes on.
            const Routine::Frame frame = calls.back();
            frame.resume();
            if (frame.done())
                calls.pop_back();
        }
        try {
            // An empty stack means that the root has finished, so its stored failure, if any, is
            // rethrown here and logged.
            if (calls.empty())
                root.await_resume();
        } catch (const std::exception& exception) {
            Log::Exception(exception, "in a routine");
        }
    }

    Lifetime owner;
    Routine root;
    std::vector<Routine::Frame> calls;
    bool isDelayedCall = false;
    bool isStopped = false;

    bool isWaiting = false;
    Wait::Kind waitKind = Wait::Kind::Seconds;
    std::int64_t waitFrame = 0;
    double wakeTime = 0;
};

} // namespace Detail

using Detail::Task;

Routine::~Routine() {
    if (m_Frame)
        m_Frame.destroy();
}

void Routine::await_suspend(Frame caller) {
    // Nothing runs yet: the loop in `Task::Resume` starts the awaited routine in its next round.
    caller.promise().task->Enter(m_Frame);
}

void Routine::await_resume() const {
    if (m_Frame.promise().failure)
        std::rethrow_exception(m_Frame.promise().failure);
}

void Wait::await_suspend(Routine::Frame caller) const {
    Task& task = *caller.promise().task;
    task.isWaiting = true;
    task.waitKind = m_Kind;
    task.waitFrame = Time::Frame();
    task.wakeTime = (m_Kind == Kind::RealSeconds ? Time::RealNow() : Time::Now()) + m_Seconds;
}

bool RoutineHandle::IsRunning() const {
    return m_Task && m_Task->IsRunning();
}

void RoutineHandle::Stop() {
    if (m_Task)
        m_Task->isStopped = true;
}

namespace Routines {
namespace {

std::vector<std::unique_ptr<Task>>& Tasks() {
    static auto* const tasks = new std::vector<std::unique_ptr<Task>>;
    return *tasks;
}

Task& Launch(Lifetime owner, Routine routine) {
    // Tasks are held by pointer, so this reference stays valid when the routine starts others and
    // the list grows.
    Task& task = *Tasks().emplace_back(std::make_unique<Task>(owner, std::move(routine)));
    task.Resume();
    return task;
}

Routine CallLater(double seconds, Listener<> call) {
    co_await Seconds(seconds);
    call();
}

/// Tasks that start meanwhile have had their turn.
void ResumeAll(bool (*isReady)(const Task&)) {
    for (std::size_t i = 0, count = Tasks().size(); i < count; ++i)
        if (Task& task = *Tasks()[i]; task.IsRunning() && isReady(task))
            task.Resume();
}

/// The locals of a routine end with its task and may start others, so the list is tidied first.
void Sweep() {
    std::vector<std::unique_ptr<Task>> ended;
    for (std::unique_ptr<Task>& task : Tasks())
        if (!task->IsRunning())
            ended.push_back(std::move(task));
    std::erase(Tasks(), nullptr);
}

} // namespace

RoutineHandle Start(const Owner& owner, Routine routine) {
    return RoutineHandle(&Launch(owner.Life(), std::move(routine)));
}

RoutineHandle After(double seconds, Listener<> call) {
    // Taken before `call` is moved from, since function arguments are evaluated in no fixed order.
    const Lifetime owner = call.Life();
    Task& task = Launch(owner, CallLater(seconds, std::move(call)));
    task.isDelayedCall = true;
    return RoutineHandle(&task);
}

void StopAll(const Owner& owner) {
    for (const std::unique_ptr<Task>& task : Tasks())
        if (task->owner == owner.Life() && !task->isDelayedCall)
            task->isStopped = true;
}

void Step() {
    ResumeAll([](const Task& task) { return task.waitKind != Wait::Kind::EndOfFrame && task.IsDue(); });
}

void StepEndOfFrame() {
    // The frame is not checked, so a wait that began in `Step` ends in the same frame.
    ResumeAll([](const Task& task) { return task.waitKind == Wait::Kind::EndOfFrame; });
    // Comes after the loop, whose indices would shift if entries were erased during it.
    Sweep();
}

} // namespace Routines
} // namespace Engine
