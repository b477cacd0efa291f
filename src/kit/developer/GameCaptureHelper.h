#pragma once

#include "kit/Kit.h"

namespace KVB::Dravik {

/// Saves every frame as a numbered picture, for making films of the game.
class GameCaptureHelper final : public Component {
public:
    /// Goes on until the object is deactivated. `scale` enlarges the pictures.
    void StartCapture(int scale, std::filesystem::path exportPath);

    int NumberOfFramesCaptured = 0;

private:
    Routine Capture();

    int m_scale = 1;
    std::filesystem::path m_exportPath;
};

} // namespace KVB::Dravik
