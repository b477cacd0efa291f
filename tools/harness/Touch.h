#pragma once

#include "engine/Engine.h"

/// A finger on the screen. Everything here goes through the real hit test at the fixed step, and what is missing,
/// covered or does not come about throws `std::runtime_error`.
namespace KVB::Dravik::Harness {

/// Takes the place of the plain `Runtime::Step` for all that follows, to draw or time the frames; none puts it back.
void SetStepper(std::function<void()> stepper);
void Step(int frames = 1);
void Run(float seconds);
/// Steps until the condition holds; `what` names it in the complaint.
void RunUntil(const std::function<bool()>& condition, std::string_view what, double seconds = 120);

/// Whether an object of that name, or at a path such as "PlayButtons/NewGame", is active.
bool IsShown(std::string_view path);
/// The active object of that name or path.
Engine::Object& Widget(std::string_view path);
/// Steps until it is active and has had time to come in.
Engine::Object& Await(std::string_view path);

/// Where the middle of a widget is on the screen.
Engine::Vec2 CentreOf(const Engine::Object& widget);
/// A place on the screen where a press goes to the widget, to the control around it or to one inside it: its middle, or
/// else whatever part is not covered.
std::optional<Engine::Vec2> SpotOn(const Engine::Object& widget);

void Tap(Engine::Vec2 screen);
/// Taps the middle, whatever lies over it.
void Tap(const Engine::Object& widget);
void Drag(Engine::Vec2 from, Engine::Vec2 to, int frames = 10);

/// Waits until the control is in reach, dragging it into view if it lies in a list, taps it, and lets the screen
/// settle.
void TapButton(const Engine::Object& control);
void TapButton(std::string_view path);

} // namespace KVB::Dravik::Harness
