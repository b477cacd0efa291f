/*
 * Sets the graphics quality from the device's memory by taking the first tier in a table whose
 * minimum is met, then logs that tier.
 */
#include "kit/CustomQualitySettingSetter.h"

#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"

namespace KVB::Dravik {
namespace {

struct Tier {
    int leastMegabytes;
    /// Empty to keep the level that the program started with.
    std::string_view level;
    std::string_view logLine;
};

// The order matters, as the first match wins: 1500 MB gives "Fast", 600 MB the default and 512 MB
// "Very Low". The last row accepts any int, so the search always finds a tier to dereference.
constexpr Tier kTiers[] = {
    {2048, "Beautiful", "BEAUTIFUL QUALITY"},
    {1024, "Fast", "HIGH QUALITY"},
    {513, "", "DEFAULT QUALITY"},
    {std::numeric_limits<int>::min(), "Very Low", "VERY LOW QUALITY"},
};

} // namespace

REGISTER_TYPE(CustomQualitySettingSetter);

void CustomQualitySettingSetter::SetQuality() {
    const Tier& tier =
        *std::ranges::find_if(kTiers, [](const Tier& each) { return Device().memoryMegabytes >= each.leastMegabytes; });
    if (!tier.level.empty())
        Graphics::SetQualityIndex(GetQualityIndex(tier.level));
    Log::Info("{}", tier.logLine);
}

int CustomQualitySettingSetter::GetQualityIndex(std::string_view name) {
    const std::span<const QualityLevel> levels = Graphics::QualityLevels();
    const auto found = std::ranges::find(levels, name, &QualityLevel::name);
    // The index is the level's position in the list.
    return found == levels.end() ? -1 : static_cast<int>(found - levels.begin());
}

} // namespace KVB::Dravik
