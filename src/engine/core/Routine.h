#pragma once

#include "engine/core/Signal.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

namespace Detail {
struct Task;
}

/// A coroutine that the frame loop steps. It does nothing until it is started, or awaited by another routine.
/// Take parameters by value: a reference would not outlive the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        Detail::Task* task = nullptr;
        std::exception_ptr failure;
    };
    using Frame = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_Frame(std::exchange(other.m_Frame, {})) {}
    ~Routine();

    bool await_ready() const { return false; }
    void await_suspend(Frame caller);
    void await_resume() const;

private:
    friend struct Detail::Task;
    explicit Routine(Frame frame) : m_Frame(frame) {}

    Frame m_Frame;
};

/// What a routine can `co_await`; made by the functions below.
class [[nodiscard]] Wait {
public:
    enum class Kind { Seconds, RealSeconds, EndOfFrame };
    Wait(Kind kind, double seconds) : m_Kind(kind), m_Seconds(seconds) {}

    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame caller) const;
    void await_resume() const {}

private:
    Kind m_Kind;
    double m_Seconds;
};

/// Scaled seconds, and at least until the next frame.
inline Wait Seconds(double seconds) {
    return {Wait::Kind::Seconds, seconds};
}
inline Wait RealSeconds(double seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}
inline Wait NextFrame() {
    return Seconds(0);
}
/// Until this frame is drawn; from there, until the next one is.
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame, 0};
}

/// Names a started routine or a delayed call. Dropping the handle does not stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Ref<Detail::Task> task) : m_Task(task) {}

    bool IsRunning() const;
    void Stop();

private:
    Ref<Detail::Task> m_Task;
};

/// Routines of plain owners. Components have shorter forms of their own.
namespace Routines {

/// Runs the routine up to its first wait, and from then on for as long as the owner lives.
RoutineHandle Start(const Owner& owner, Routine routine);
/// Calls the listener after scaled seconds. Only its handle and the end of its owner cancel the call.
RoutineHandle After(double seconds, Listener<> call);
void StopAll(const Owner& owner);

/// The two moments of a frame at which routines go on. The runtime calls these.
void Step();
void StepEndOfFrame();

} // namespace Routines
} // namespace Engine
