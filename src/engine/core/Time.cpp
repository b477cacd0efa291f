/*
 * Keeps the frame clock in a few variables that Advance moves once per frame. Delta, Now and their
 * real counterparts return what is stored, so game time stands still between two calls.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <optional>

namespace Engine::Time {
namespace {

/// After a stall the game goes on from where it was rather than leaping ahead.
constexpr float kLongestStep = 0.25f;

float s_Delta = 0;
float s_RealDelta = 0;
double s_Now = 0;
double s_RealNow = 0;
std::int64_t s_Frame = 0;
float s_Scale = 1;
bool s_IsPaused = false;
std::optional<std::chrono::sys_seconds> s_PinnedCalendar;
double s_PinnedAt = 0;

} // namespace

float Delta() {
    return s_Delta;
}

float RealDelta() {
    return s_RealDelta;
}

double Now() {
    return s_Now;
}

double RealNow() {
    return s_RealNow;
}

std::int64_t Frame() {
    return s_Frame;
}

float Scale() {
    return s_IsPaused ? 0 : s_Scale;
}

// A negative scale becomes 0, which stops scaled time instead of reversing it.
void SetScale(float scale) {
    s_Scale = std::max(scale, 0.0f);
}

void SetPaused(bool paused) {
    s_IsPaused = paused;
}

std::chrono::sys_seconds UtcNow() {
    // The cast drops the fraction: 2.9 seconds after pinning, the calendar has moved by 2.
    if (s_PinnedCalendar)
        return *s_PinnedCalendar + std::chrono::seconds(static_cast<std::int64_t>(s_RealNow - s_PinnedAt));
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

void PinCalendar(std::chrono::sys_seconds now) {
    s_PinnedCalendar = now;
    s_PinnedAt = s_RealNow;
}

// The real clock takes the whole step, the deltas a capped one. After a 2 s stall at scale 0.5,
// s_RealNow grows by 2, s_RealDelta is 0.25, and s_Now grows by 0.125.
void Advance(float realSeconds) {
    ++s_Frame;
    s_RealNow += realSeconds;
    s_RealDelta = std::min(realSeconds, kLongestStep);
    s_Delta = s_RealDelta * Scale();
    s_Now += s_Delta;
}

} // namespace Engine::Time
