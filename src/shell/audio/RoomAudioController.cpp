/*
 * Plays one room's ambience and keeps the music ducked through MusicController until
 * StopRoomAudio, which OnDisabled also calls.
 */
#include "shell/audio/RoomAudioController.h"

#include "board/themes/DravikRoomMetaData.h"
#include "board/themes/RoomController.h"
#include "engine/audio/AudioSource.h"
#include "kit/CustomTools.h"
#include "shell/MainController.h"
#include "shell/audio/MusicController.h"

namespace KVB::Dravik {

REGISTER_TYPE(RoomAudioController);

void RoomAudioController::OnCreated() {
    m_AudioSource = Self().Get<AudioSource>();
}

void RoomAudioController::PlayRoomAudio(int cardId) {
    // A negative id counts as no room and skips the search for the RoomController.
    const auto room = cardId >= 0 ? Scenes::FindFirst<RoomController>()->GetRoomFromCardId(cardId) : nullptr;
    if (!room || room->m_AmbientAudioClipPath.empty())
        return;
    const auto clip = CustomTools::LoadAsset<AudioClip>(room->m_AmbientAudioClipPath);
    // A clip that is already playing passes this test and is started again.
    if (m_AudioSource->IsPlaying() && m_AudioSource->Clip() != clip)
        return;
    m_AudioSource->SetClip(clip);
    m_AudioSource->Play();
    MainController::Music()->DuckMusic(true, false);
}

void RoomAudioController::StopRoomAudio() {
    // Without a MusicController neither the ducking nor the ambience is changed.
    if (const Ref<MusicController> music = MainController::Music()) {
        music->DuckMusic(false, false);
        m_AudioSource->Stop();
    }
}

} // namespace KVB::Dravik
