#pragma once

#include "engine/core/Math.h"

/// The one pointer, mouse or finger, and the back key, as they stand in this frame.
namespace Engine::Input {

/// In screen pixels.
Vec2 Position();
bool IsDown();
bool WasPressed();
bool WasReleased();
/// The arrow keys go by these characters.
inline constexpr char kLeftArrow = '<';
inline constexpr char kRightArrow = '>';

/// An arrow key, or a letter key given in lower case, went down in this frame.
bool WasKeyPressed(char letter);
/// Notches turned in this frame; y is positive away from the player.
Vec2 Wheel();
bool WasBackReleased();
/// Keeps the back key from whoever asks later in this frame.
void ConsumeBack();
/// While muted, new presses and the back key are dropped. A press that is under way still ends.
void SetMuted(bool isMuted);

/// What the window, or a test, reports. A frame takes at most one press or release, so no tap is ever lost.
void FeedMove(Vec2 position);
void FeedPress(Vec2 position);
void FeedRelease(Vec2 position);
void FeedKey(char letter);
void FeedWheel(Vec2 notches);
void FeedBack();

/// Starts a frame. The runtime calls this.
void Advance();

} // namespace Engine::Input
