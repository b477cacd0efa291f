#pragma once

#include <chrono>
#include <cstdint>

/// The one clock. It moves only when a frame starts, so a fixed step replays exactly.
namespace Engine::Time {

/// Scaled seconds that this frame covers.
float Delta();
float RealDelta();
/// Scaled seconds since the start.
double Now();
/// Unscaled seconds since the start.
double RealNow();
std::int64_t Frame();

/// The factor from real to scaled time; 0 while paused.
float Scale();
void SetScale(float scale);
/// Holds scaled time still whatever scale is set meanwhile; the latest scale applies again afterwards.
void SetPaused(bool paused);

/// The calendar: the system's, unless it was pinned.
std::chrono::sys_seconds UtcNow();
/// Sets the calendar, which from then on follows `RealNow`.
void PinCalendar(std::chrono::sys_seconds now);

/// Starts a frame. The runtime calls this.
void Advance(float realSeconds);

} // namespace Engine::Time
