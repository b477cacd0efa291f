#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Object.h"

namespace Engine {

/// The fields that one animator drives. A pose is built up from their resting values, layer by layer, and then written.
class Rig {
public:
    /// A clip whose curves and events have found their targets.
    struct BoundClip {
        std::shared_ptr<AnimationClip> clip;
        std::vector<std::size_t> channels;
        std::vector<Binding> events;
    };

    struct Playback {
        const BoundClip* clip = nullptr;
        float time = 0;
    };

    /// A fault throws a `ContentError`.
    BoundClip Bind(std::shared_ptr<AnimationClip> clip, Object& object);

    void BeginPose();
    /// Lays one layer over the pose: `current`, and `next`, if it has a clip, with a weight.
    void AddLayer(Playback current, Playback next, float weight);
    /// Writes the fields whose value has changed, or all of them.
    void WritePose(bool everything);

private:
    struct Value {
        Vec4 number{0};
        /// For a field that cannot be blended.
        const AnimationCurve::Key* key = nullptr;

        bool operator==(const Value&) const = default;
    };

    struct Channel {
        Ref<Reflected> owner;
        FieldOf field;
        bool isNumber;
        Value rest, pose, incoming, written;
    };

    void Sample(Playback playback, Value Channel::*into);

    Ref<Object> m_Object;
    std::vector<Channel> m_Channels;
};

} // namespace Engine
