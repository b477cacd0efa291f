/*
 * Turns animation clips into writes to object fields. Bind resolves a clip's curves to indices
 * into one table of channels, so clips that drive the same field meet in the same channel. A pose
 * is then made by BeginPose, AddLayer for one layer after another, and WritePose.
 */
#include "engine/animation/Rig.h"

#include "engine/scene/ObjectScope.h"

namespace Engine {

Rig::BoundClip Rig::Bind(std::shared_ptr<AnimationClip> clip, Object& object) {
    m_Object = &object;
    const ObjectScope scope(object, object);
    BoundClip bound{clip};

    for (const AnimationCurve& curve : clip->curves) {
        const auto [owner, field] = scope.FindField(curve.target, curve.source);
        const std::optional<Vec4> rest = field.field->Number(field.instance);
        // Checked while binding, so a key of the wrong kind is reported before the clip plays.
        for (const AnimationCurve::Key& key : curve.keys)
            if (rest && !key.number)
                key.value.Fail("expected a number, a vector or a colour");

        const auto isSame = [&, wanted = field](const Channel& channel) {
            return channel.owner && channel.field == wanted;
        };
        // A search that finds nothing yields the table's size, the index that the new channel then
        // takes: 3 when there are three. Indices stay good when the table grows.
        bound.channels.push_back(std::ranges::find_if(m_Channels, isSame) - m_Channels.begin());
        if (bound.channels.back() == m_Channels.size())
            m_Channels.push_back({&owner, field, rest.has_value(), {rest.value_or(Vec4(0))}});
    }
    for (const AnimationEvent& event : clip->events)
        bound.events.push_back(scope.FindCall(event.call));
    return bound;
}

void Rig::BeginPose() {
    for (Channel& channel : m_Channels)
        channel.pose = channel.rest;
}

// A key is kept as a pointer into the clip, so the clip must outlive the pose.
void Rig::Sample(Playback playback, Value Channel::*into) {
    for (std::size_t i = 0; i < playback.clip->channels.size(); ++i) {
        const AnimationCurve& curve = playback.clip->clip->curves[i];
        Channel& channel = m_Channels[playback.clip->channels[i]];
        if (channel.isNumber)
            (channel.*into).number = curve.Sample(playback.time);
        else
            (channel.*into).key = &curve.KeyAt(playback.time);
    }
}

void Rig::AddLayer(Playback current, Playback next, float weight) {
    if (!next.clip)
        return Sample(current, &Channel::pose);

    // Both sides start from the pose beneath, so a field that one clip leaves alone blends with
    // the lower layers. With 2 beneath, 6 from `next` alone and a weight of 0.25, the result is 3.
    for (Channel& channel : m_Channels)
        channel.incoming = channel.pose;
    Sample(current, &Channel::pose);
    Sample(next, &Channel::incoming);
    for (Channel& channel : m_Channels) {
        channel.pose.number += (channel.incoming.number - channel.pose.number) * weight;
        if (channel.incoming.key)
            channel.pose.key = channel.incoming.key;
    }
}

void Rig::WritePose(bool everything) {
    // Writing a field can run hooks that bind more clips, so no reference is held across it.
    for (std::size_t i = 0, count = m_Channels.size(); i < count; ++i) {
        const Value value = m_Channels[i].pose;
        // The exchange comes first, so `written` is brought up to date even where the owner is
        // gone.
        if ((value == std::exchange(m_Channels[i].written, value) && !everything) || !m_Channels[i].owner)
            continue;
        const auto [field, instance] = m_Channels[i].field;
        if (m_Channels[i].isNumber)
            field->SetNumber(instance, value.number);
        else if (value.key)
            field->Read(instance, value.key->value, ObjectScope(*m_Object, *m_Object));
    }
}

} // namespace Engine
