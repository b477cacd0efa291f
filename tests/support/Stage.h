#pragma once

#include "engine/Engine.h"
#include "engine/Runtime.h"

#include <gmock/gmock.h>

/// The small change of engine and component tests.
namespace Stage {

using namespace Engine;

/// Replaces what is loaded by a scene of these objects, given as the elements of a JSON array.
void Load(std::string_view objects);
/// The object of a name or path, active or not; the test fails by an exception where there is none.
Object& At(std::string_view nameOrPath);

void Step(int frames = 1);
void Run(float seconds);
/// Steps until the condition holds; false if it does not within the time.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float seconds = 30);

/// Where the middle of a widget is on the screen.
Vec2 CentreOf(const Object& widget);
void Tap(Vec2 screen);
void Tap(const Object& widget);
void Drag(Vec2 from, Vec2 to, int frames = 10);

/// Collects the log lines of one type for as long as it lives.
class LogRecorder : public Owner {
public:
    explicit LogRecorder(LogType type);

    std::vector<std::string> lines;
};

} // namespace Stage
