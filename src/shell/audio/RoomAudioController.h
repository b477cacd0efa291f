#pragma once

#include "kit/Kit.h"

namespace Engine {
class AudioSource;
}

namespace KVB::Dravik {

/// Plays a room's ambience on the audio source of its object, and ducks the music meanwhile.
class RoomAudioController final : public Component {
public:
    /// Takes the id of the room's card. While another room still sounds, nothing changes.
    void PlayRoomAudio(int cardId);
    void StopRoomAudio();

private:
    void OnCreated() override;
    void OnDisabled() override { StopRoomAudio(); }

    Ref<AudioSource> m_AudioSource;
};

} // namespace KVB::Dravik
