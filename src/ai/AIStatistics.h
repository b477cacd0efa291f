#pragma once

#include <filesystem>
#include <string_view>

/// Text logs in the data folder, for comparing the opponents over many matches.
namespace KVB::Dravik::AI::AIStatistics {

/// The file "AiEvaluation_<name>.txt". Throws `std::invalid_argument` for a name that is not a plain file name.
std::filesystem::path FileOf(std::string_view name);

/// Appends a line to that file. A failure is logged.
void WriteLine(std::string_view name, std::string_view line);

} // namespace KVB::Dravik::AI::AIStatistics
