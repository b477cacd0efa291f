/*
 * Reads clips from content and works out the value of a curve at a time. `Read` gives every curve
 * at least one key, in the order of time, and `KeyAt` and `Sample` rely on both without checking
 * again. Values that can be put as numbers are kept as a `Vec4` for blending; the others have only
 * their node.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimatorGraph.h"
#include "engine/core/Palette.h"

namespace Engine {
namespace {

using Key = AnimationCurve::Key;

// A single number fills all four components, while a list overwrites (0, 0, 0, 1) from the front:
// 2 becomes (2, 2, 2, 2) and [1, 0.5] becomes (1, 0.5, 0, 1).
std::optional<Vec4> NumberIn(const DataNode& value) {
    if (value.IsBool())
        return Vec4(value.AsBool());
    if (value.IsNumber())
        return Vec4(value.AsFloat());
    if (value.IsString()) {
        const std::optional<Color> colour = ColorNamed(value.AsString());
        return colour ? std::optional(colour->ToVec4()) : std::nullopt;
    }
    // A list of names, say, is a value that its key sets whole.
    if (!value.IsArray() || value.Items().size() > 4 || !std::ranges::all_of(value.Items(), &DataNode::IsNumber))
        return std::nullopt;
    Vec4 number(0, 0, 0, 1);
    for (int axis = 0; const DataNode& item : value.Items())
        number[axis++] = item.AsFloat();
    return number;
}

Key ReadKey(const DataNode& node) {
    const std::vector<DataNode> parts = node.Items();
    if (parts.size() != 2 && parts.size() != 3)
        node.Fail("expected [seconds, value] or [seconds, value, ease]");
    // A bool steps whatever ease its key names, as there is nothing between false and true.
    const Ease ease = parts[1].IsBool() ? Ease::step : parts.size() == 3 ? ValueOf<Ease>(parts[2]) : Ease::inOut;
    return {parts[0].AsFloat(), parts[1], NumberIn(parts[1]), ease};
}

AnimationCurve ReadCurve(std::string target, const DataNode& node) {
    AnimationCurve curve{std::move(target), node};
    // Only a list that starts with a list counts as keys. `[1, 2]` is one constant value at time
    // 0, but `[[0, 1], [2, 5]]` is two keys.
    if (!node.IsArray() || node.Items().empty() || !node.Items().front().IsArray()) {
        curve.keys.push_back({0, node, NumberIn(node), Ease::step});
        return curve;
    }
    for (const DataNode& key : node.Items())
        curve.keys.push_back(ReadKey(key));
    // Equal times pass this check and make a jump, since `KeyAt` picks the last of them.
    if (!std::ranges::is_sorted(curve.keys, {}, &Key::time))
        node.Fail("the keys are not in the order of time");
    return curve;
}

/// The change per second through a key, as its neighbours suggest it; the two ends stand still.
Vec4 SlopeAt(const std::vector<Key>& keys, std::size_t index) {
    if (index == 0 || index + 1 == keys.size())
        return Vec4(0);
    // With 0 at one second before the key and 6 at one second after it, the slope is 3.
    return (*keys[index + 1].number - *keys[index - 1].number) / (keys[index + 1].time - keys[index - 1].time);
}

} // namespace

float Eased(Ease ease, float progress) {
    const float t = Clamp01(progress), left = 1 - t;
    switch (ease) {
    case Ease::linear: return t;
    case Ease::in: return t * t * t;
    case Ease::out: return 1 - left * left * left;
    // Halfway this gives 1 - 0.25 * (1.35 - 1.7) = 1.0875, which is the overshoot.
    case Ease::back: return 1 - left * left * (2.7f * left - 1.7f);
    case Ease::bounce: return 1 - left * left * std::abs(std::cos(2.5f * kPi * t * t));
    case Ease::step: return std::floor(t);
    case Ease::inOut:
    case Ease::smooth: break;
    }
    return t * t * (3 - 2 * t);
}

const Key& AnimationCurve::KeyAt(float time) const {
    // The search starts at the second key, so a time before the first key still yields the first.
    // With keys at 0, 1 and 3, time 2 finds the key at 3 and steps back to the one at 1.
    return *(std::ranges::upper_bound(keys.begin() + 1, keys.end(), time, {}, &Key::time) - 1);
}

Vec4 AnimationCurve::Sample(float time) const {
    const Key& from = KeyAt(time);
    // Past this point the next key is strictly later than `from`, so `span` is above 0. Every key
    // must have a number here.
    if (&from == &keys.back() || time <= from.time)
        return *from.number;

    const auto index = static_cast<std::size_t>(&from - keys.data());
    const Key& to = keys[index + 1];
    const float span = to.time - from.time, t = (time - from.time) / span;
    // The ease belongs to the key being approached, not to the one left behind.
    const Vec4 value = glm::mix(*from.number, *to.number, Eased(to.ease, t));
    if (to.ease != Ease::smooth)
        return value;
    // The default ease has no slope at either key. This term adds the slopes of a cubic Hermite
    // curve and is 0 at both keys, so the curve still meets their values.
    return value + span * t * (1 - t) * ((1 - t) * SlopeAt(keys, index) - t * SlopeAt(keys, index + 1));
}

std::shared_ptr<AnimationClip> AnimationClip::LoadResource(const std::string& path) {
    const std::optional<DataNode> content = AnimatorGraph::FileContent(path);
    if (!content)
        return nullptr;
    // Checked here and not in `Read`, which also takes the nodes of graph states, and those have
    // further members.
    content->AllowOnly({"curves", "events", "length", "loop"});
    return Read(*content);
}

std::shared_ptr<AnimationClip> AnimationClip::Read(const DataNode& content) {
    const auto clip = std::make_shared<AnimationClip>();
    float end = 0;
    if (const auto curves = content.Find("curves"))
        for (const auto& [target, node] : curves->Members())
            end = std::max(end, clip->curves.emplace_back(ReadCurve(target, node)).keys.back().time);
    if (const auto events = content.Find("events")) {
        for (const DataNode& node : events->Items()) {
            node.AllowOnly({"time", "call", "with"});
            end = std::max(end, clip->events.emplace_back(node["time"].AsFloat(), node).time);
        }
    }
    // Events at the same time keep their order in the content. The check of the last event below
    // needs the sorting too.
    std::ranges::stable_sort(clip->events, {}, &AnimationEvent::time);

    clip->length = ValueOr(content, "length", end);
    clip->loop = ValueOr(content, "loop", false);
    if (!clip->events.empty() && clip->events.back().time > clip->length)
        clip->events.back().call.Fail("the event comes after the end of the clip");
    // The player divides by the length of a looping clip.
    if (clip->loop && clip->length <= 0)
        content.Fail("a loop needs a length");
    return clip;
}

} // namespace Engine
