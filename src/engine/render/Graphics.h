#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace Engine {

struct QualityLevel {
    std::string_view name;
    bool smoothEdges;
    /// The side of a sun's shadow map; 0 for no shadows.
    int shadowSize;
};

namespace Graphics {

/// False in a headless run, where work that only serves the picture can be left out.
bool IsAvailable();

/// "Very Low", "Fast", "Good" and "Beautiful"; the program starts with "Good".
std::span<const QualityLevel> QualityLevels();
/// An index that names no level is ignored.
void SetQualityIndex(int index);
const QualityLevel& Quality();

/// Draws the scenes as they stand, at `scale` times the size of the screen, into a PNG file. Logs an error and gives
/// false where that cannot be done.
bool SaveScreenshot(const std::filesystem::path& file, int scale = 1);

} // namespace Graphics

} // namespace Engine
