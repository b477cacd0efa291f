/*
 * Holds the chosen quality as an index into a fixed table, and writes what the current renderer
 * captures to a file.
 */
#include "engine/render/Graphics.h"

#include "engine/render/passes/Renderer.h"

namespace Engine::Graphics {
namespace {

constexpr QualityLevel kLevels[] = {
    {"Very Low", false, 0},
    {"Fast", false, 1024},
    {"Good", true, 1024},
    {"Beautiful", true, 2048},
};

// Stays within `kLevels` because `SetQualityIndex` refuses other values; `Quality` indexes without
// a check.
int s_QualityIndex = 2;

} // namespace

bool IsAvailable() {
    return GpuContext::Exists();
}

std::span<const QualityLevel> QualityLevels() {
    return kLevels;
}

void SetQualityIndex(int index) {
    if (index >= 0 && index < std::ssize(kLevels))
        s_QualityIndex = index;
}

const QualityLevel& Quality() {
    return kLevels[s_QualityIndex];
}

bool SaveScreenshot(const std::filesystem::path& file, int scale) {
    try {
        // Thrown inside the `try`, so a headless run is logged like a failed write.
        if (!Renderer::Current())
            throw std::runtime_error("nothing is drawn in a headless run");
        Renderer::Current()->Capture(scale).WritePng(file);
        return true;
    } catch (const std::runtime_error& error) {
        Log::Error("No screenshot: {}", error.what());
        return false;
    }
}

} // namespace Engine::Graphics
