/*
 * Runs one frame in a fixed order around the world's own passes. `Step` moves the clock first,
 * then feeds input, hands out replies, runs the scene and draws. Replies, layout and drawing go
 * through `Guarded`, so a `std::exception` from one of them is logged and the frame goes on.
 */
#include "engine/Runtime.h"

#include "engine/animation/Animator.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Pointer.h"

namespace Engine::Runtime {
namespace {

bool s_IsQuitRequested = false;

void Guarded(const char* activity, const auto& work) {
    try {
        work();
    } catch (const std::exception& exception) {
        Log::Exception(exception, activity);
    }
}

} // namespace

void Step(float seconds, Display* display) {
    World& world = World::Get();
    Time::Advance(seconds);
    // Taken now, so that nothing that this frame asks for is answered within it.
    const std::vector<std::function<void()>> replies = MainThread::TakePosted();

    if (display)
        display->PumpEvents();
    Input::Advance();
    Pointer::Dispatch();

    // Each reply has its own guard: they have already left the queue, so one that throws must not
    // take the others with it.
    for (const std::function<void()>& reply : replies)
        Guarded("in a reply or a scene load", reply);
    OnServiceTurn()();

    world.RunFirstFrames();
    world.RunFrames();
    Routines::Step();
    Animator::StepAll();
    BoxCollider::StepTriggers();
    world.RunLateFrames();

    Canvas::FitAll();
    Guarded("in a layout", Layout::Flush);
    if (display)
        Guarded("while drawing", [display] { display->Draw(); });

    Routines::StepEndOfFrame();
    world.RunDestruction();
}

Signal<>& OnServiceTurn() {
    static Signal<> signal;
    return signal;
}

Signal<bool>& OnSuspended() {
    static Signal<bool> signal;
    return signal;
}

void RequestQuit() {
    s_IsQuitRequested = true;
}

bool IsQuitRequested() {
    return s_IsQuitRequested;
}

void Shutdown() {
    World& world = World::Get();
    // Both lists are read afresh on each pass, because hooks that run during destruction may
    // change them. Scenes go first, from the back, then the kept objects.
    while (!world.LoadedScenes().empty() || world.Kept().ChildCount() > 0)
        world.DestroyNow(world.LoadedScenes().empty() ? *world.Kept().ChildSpan().back()
                                                      : *world.LoadedScenes().back());
}

} // namespace Engine::Runtime
