#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace KVB::Utils {

/// The standard alphabet, padded, without line breaks.
std::string ToBase64(std::string_view bytes);

/// None when the text is not such Base64.
std::optional<std::string> FromBase64(std::string_view text);

} // namespace KVB::Utils
