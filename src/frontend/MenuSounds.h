#pragma once

#include "shell/MainController.h"
#include "shell/audio/AudioController.h"

/// The three answers of the front end: a step forward, a step back, and anything else.
namespace KVB::Dravik::MenuSounds {

inline void Play(std::string_view effect) {
    if (const Ref<AudioController> effects = MainController::SFX())
        effects->PlaySFX(effect);
}

inline void Confirm() {
    Play("UI_Confirm");
}

inline void Back() {
    Play("UI_Back");
}

inline void Neutral() {
    Play("UI_Neutral");
}

} // namespace KVB::Dravik::MenuSounds
