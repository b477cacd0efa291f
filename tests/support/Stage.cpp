/*
 * Loads small scenes from JSON text, looks up their objects, steps the engine until something
 * holds, and records log lines. Load wraps the given elements into a whole scene document; the
 * other helpers work on whatever is loaded at the time.
 */
#include "support/Stage.h"

namespace Stage {

void Load(std::string_view objects) {
    Scenes::Load("Stage", DataNode::Parse(fmt::format(R"({{"objects": [{}]}})", objects), "stage.json"));
}

Object& At(std::string_view nameOrPath) {
    const Ref<Object> object = Scenes::Find(nameOrPath, Search::All);
    if (!object)
        throw std::runtime_error(fmt::format("there is no object \"{}\"", nameOrPath));
    return *object;
}

bool RunUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before each step, so one that holds already costs no step. The limit
    // is measured on the real clock, not by counting steps.
    for (const double end = Time::RealNow() + seconds; !condition(); Step())
        if (Time::RealNow() > end)
            return false;
    return true;
}

LogRecorder::LogRecorder(LogType type) {
    Log::OnLine().Add({this, [this, type](const LogLine& line) {
                           if (line.type == type)
                               lines.push_back(line.message);
                       }});
}

} // namespace Stage
