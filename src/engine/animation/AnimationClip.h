#pragma once

#include "engine/core/Fields.h"

namespace Engine {

/// How a value approaches a key. `smooth` passes through the keys without stopping; `back` overshoots.
enum class Ease { inOut, linear, in, out, back, bounce, step, smooth };

/// The eased form of a progress from 0 to 1.
float Eased(Ease ease, float progress);

/// The keys of one field over time.
struct AnimationCurve {
    struct Key {
        float time;
        DataNode value;
        /// The value as numbers, where it can be read so.
        std::optional<Vec4> number;
        Ease ease;
    };

    /// The last key at or before a time, or else the first.
    const Key& KeyAt(float time) const;
    Vec4 Sample(float time) const;

    /// "Child/Type.field", from the animator's object.
    std::string target;
    DataNode source;
    std::vector<Key> keys;
};

struct AnimationEvent {
    float time;
    DataNode call;
};

/// Curves and events over a length of time; on its own, the file `content/animators/<path>.json`.
class AnimationClip final : public Asset {
public:
    static std::shared_ptr<AnimationClip> LoadResource(const std::string& path);
    static std::shared_ptr<AnimationClip> Read(const DataNode& content);

    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
};

} // namespace Engine
