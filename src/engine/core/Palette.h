#pragma once

#include "engine/core/Math.h"

namespace Engine {

/// A hexadecimal colour or one of `content/palette.json`, either perhaps followed by a blank and an alpha.
std::optional<Color> ColorNamed(std::string_view text);

} // namespace Engine
