/*
 * Appends single lines to text files in the data folder, opening and closing the file for each
 * line.
 */
#include "ai/AIStatistics.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <fstream>
#include <stdexcept>

namespace KVB::Dravik::AI::AIStatistics {

std::filesystem::path FileOf(std::string_view name) {
    if (name.find_first_of("/\\") != std::string_view::npos)
        throw std::invalid_argument(fmt::format("[AIStatistics] \"{}\" is not a file name.", name));
    return Engine::Paths::Data() / fmt::format("AiEvaluation_{}.txt", name);
}

void WriteLine(std::string_view name, std::string_view line) {
    const std::filesystem::path file = FileOf(name);
    // A failure to create the folder needs no handling of its own, because opening the file then
    // fails too and is logged below.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (!(std::ofstream(file, std::ios::app) << line << std::endl))
        Engine::Log::Error("[AIStatistics] Cannot write to {}.", file.string());
}

} // namespace KVB::Dravik::AI::AIStatistics
