#pragma once

#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "harness/Touch.h"

#include <gmock/gmock.h>

/// The small change of engine and component tests.
namespace Stage {

using namespace Engine;
using KVB::Dravik::Harness::CentreOf, KVB::Dravik::Harness::Tap, KVB::Dravik::Harness::Drag;
using KVB::Dravik::Harness::Step, KVB::Dravik::Harness::Run;

/// Replaces what is loaded by a scene of these objects, given as the elements of a JSON array.
void Load(std::string_view objects);
/// The object of a name or path, active or not; the test fails by an exception where there is none.
Object& At(std::string_view nameOrPath);

/// Steps until the condition holds; false if it does not within the time.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float seconds = 30);

/// Collects the log lines of one type for as long as it lives.
class LogRecorder : public Owner {
public:
    explicit LogRecorder(LogType type);

    std::vector<std::string> lines;
};

} // namespace Stage
