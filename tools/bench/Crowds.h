#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>

namespace KVB::Dravik::Bench {

/// Sets hostile crowds from thousands of loopback addresses on a server each, plain and in TLS, for `time` each,
/// while an honest player asks four times a second on a new connection, and reports the server's peak memory and
/// descriptors and the player's answers. Then what a full handshake costs the server and what a resumed one does.
nlohmann::ordered_json MeasureCrowds(const std::filesystem::path& folder, std::chrono::seconds time);

} // namespace KVB::Dravik::Bench
