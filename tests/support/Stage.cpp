#include "support/Stage.h"

#include "engine/scene/Input.h"
#include "engine/widgets/Canvas.h"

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

void Step(int frames) {
    for (int frame = 0; frame < frames; ++frame)
        Runtime::Step();
}

void Run(float seconds) {
    Step(static_cast<int>(std::lround(seconds / Runtime::kFixedStep)));
}

bool RunUntil(const std::function<bool()>& condition, float seconds) {
    for (const double end = Time::RealNow() + seconds; !condition(); Step())
        if (Time::RealNow() > end)
            return false;
    return true;
}

Vec2 CentreOf(const Object& widget) {
    return WidgetToScreen(widget, widget.ToWorld(Vec3(widget.LocalRect().Centre(), 0)));
}

void Tap(Vec2 screen) {
    Input::FeedPress(screen);
    Input::FeedRelease(screen);
    Step(2);
}

void Tap(const Object& widget) {
    Tap(CentreOf(widget));
}

void Drag(Vec2 from, Vec2 to, int frames) {
    Input::FeedPress(from);
    Step();
    for (int frame = 1; frame <= frames; ++frame) {
        Input::FeedMove(Lerp(from, to, static_cast<float>(frame) / frames));
        Step();
    }
    Input::FeedRelease(to);
    Step();
}

LogRecorder::LogRecorder(LogType type) {
    Log::OnLine().Add({this, [this, type](const LogLine& line) {
                           if (line.type == type)
                               lines.push_back(line.message);
                       }});
}

} // namespace Stage
