#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace KVB::Dravik {

/// How one run of the game is set up.
struct Options {
    /// The options of a command line, or the exit code after its help or its mistake has been printed.
    static std::variant<Options, int> Parse(int argc, const char* const* argv);

    /// "PureAI" and "PureHuman".
    bool isPureAI = false;
    bool isPureHuman = false;
    /// Empty for the usual place.
    std::filesystem::path dataFolder;
    /// 0 for a size that suits the desktop.
    int width = 0;
    int height = 0;
    /// "embedded", "off" or an address.
    std::string backend = "embedded";
    std::optional<std::uint64_t> seed;
    bool isHeadless = false;
    std::optional<std::int64_t> frames;
    std::filesystem::path screenshot;
    bool hasConsole = false;
};

/// Reads "540x960"; none for anything else, or for a size that no window could have.
std::optional<std::pair<int, int>> ParseSize(const std::string& text);

} // namespace KVB::Dravik
