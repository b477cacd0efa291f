#include "kit/developer/GameCaptureHelper.h"

#include "engine/render/Graphics.h"

namespace KVB::Dravik {

REGISTER_TYPE(GameCaptureHelper);

void GameCaptureHelper::StartCapture(int scale, std::filesystem::path exportPath) {
    NumberOfFramesCaptured = 0;
    m_scale = scale;
    m_exportPath = std::move(exportPath);
    StopAllRoutines();
    StartRoutine(Capture());
}

Routine GameCaptureHelper::Capture() {
    for (;;) {
        co_await EndOfFrame();
        Graphics::SaveScreenshot(m_exportPath / fmt::format("{:06}.png", NumberOfFramesCaptured++), m_scale);
    }
}

} // namespace KVB::Dravik
