#pragma once

#include "engine/platform/Files.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

/// The checkout that the programs were built from, for tests that read its code.
namespace ProjectFiles {

/// Found from the content beside the test program, without fixing where `Paths` looks before a test may move it.
inline const std::filesystem::path& Root() {
    static const std::filesystem::path root =
        std::filesystem::canonical(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content")
            .parent_path();
    return root;
}

/// The paths under `folder` of its files with one of the extensions, in order.
inline std::vector<std::string> List(const std::filesystem::path& folder, const std::vector<std::string>& extensions) {
    std::vector<std::string> files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && std::ranges::count(extensions, entry.path().extension().string()) > 0)
            files.push_back(entry.path().lexically_relative(folder).generic_string());
    std::ranges::sort(files);
    return files;
}

inline std::string Read(const std::filesystem::path& file) {
    return Engine::ReadWholeFile(file).value_or("");
}

} // namespace ProjectFiles
