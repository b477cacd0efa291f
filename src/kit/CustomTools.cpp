/*
 * Turns paths into resource names or files of the data folder, and passes messages to the log.
 * Reading and writing both resolve their path through DataFile; a failed read throws to the
 * caller, whereas a failed write is only logged.
 */
#include "kit/CustomTools.h"

#include "engine/core/Paths.h"
#include "engine/platform/Files.h"

namespace KVB::CustomTools {
namespace {

std::filesystem::path DataFile(std::string_view path) {
    // Joining an absolute path would replace the data folder instead of extending it, so the
    // leading slash has to go.
    if (path.starts_with('/'))
        path.remove_prefix(1);
    if (!Paths::StaysInside(path))
        throw std::invalid_argument(fmt::format("[CustomTools] \"{}\" would leave the data folder", path));
    return Paths::Data() / path;
}

std::string Joined(std::span<const std::string> messages) {
    std::string line;
    for (const std::string& message : messages)
        line += "  |  " + message;
    return line;
}

} // namespace

std::string ModifyPathForResourcesLoading(std::string_view path) {
    // "Resources" is tried first, because a project path may contain both names and the cut
    // belongs after the inner one.
    for (const std::string_view folder : {"Resources", "Assets"}) {
        if (const std::size_t at = path.find(folder); at != std::string_view::npos) {
            // The extra 1 skips the slash; the minimum covers a path that ends with the folder
            // name.
            path.remove_prefix(std::min(at + folder.size() + 1, path.size()));
            break;
        }
    }
    // Cuts at the first dot, so "Room01.old.png" gives "Room01"; without a dot the path stays
    // whole.
    return std::string(path.substr(0, path.find('.')));
}

DataNode ReadDataFile(std::string_view path) {
    return DataNode::Load(DataFile(path));
}

void WriteDataFile(std::string_view path, std::string_view json) {
    try {
        const std::filesystem::path file = DataFile(path);
        ReplaceFile(file, json);
        Log::Error("Written {}", file.string());
    } catch (const std::exception& exception) {
        Log::Exception(exception, "in WriteData");
    }
}

void DebugWarning(std::string message) {
    Log::Write(LogType::Warning, std::move(message));
}

void DebugError(std::string message) {
    Log::Write(LogType::Error, std::move(message));
}

void DebugWarning(std::span<const std::string> messages) {
    // Joined returns a string, so this calls the single-message overload, not itself.
    DebugWarning(Joined(messages));
}

void DebugError(std::span<const std::string> messages) {
    DebugError(Joined(messages));
}

} // namespace KVB::CustomTools
