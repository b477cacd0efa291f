/*
 * Turns the command line into an Options value, or into an exit code when the run should end
 * there. The parser writes most values straight into the fields, so an option that is not given
 * keeps the default of its field. The size and the two play switches take a detour through a
 * callback and a list.
 */
#include "app/Options.h"

#include "services/Reports.h"

#include <CLI/CLI.hpp>

namespace KVB::Dravik {

// Reaching the end of the text is part of the test, so "540x960" passes but "540x960px" does not.
// Both sides must lie within 64 to 8192, bounds included: "63x960" gives none.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    constexpr int kShortestSide = 64, kLongestSide = 8192;
    std::istringstream stream(text);
    int width = 0, height = 0;
    char by = 0;
    if (!(stream >> width >> by >> height) || by != 'x' || !stream.eof() || std::min(width, height) < kShortestSide ||
        std::max(width, height) > kLongestSide)
        return std::nullopt;
    return std::pair(width, height);
}

std::variant<Options, int> Options::Parse(int argc, const char* const* argv) {
    Options options;
    // The switches are positional words collected in a list, so both may be given, and one given
    // twice counts once.
    std::vector<std::string> switches;
    const auto readSize = [&](const std::string& text) {
        const auto size = ParseSize(text);
        // A validation error is one of the parse errors caught below, so a bad size is reported
        // like any other mistake.
        if (!size)
            throw CLI::ValidationError("--size", "expected a size such as 540x960");
        std::tie(options.width, options.height) = *size;
    };

    CLI::App parser("Dravik, a murder mystery for one detective and up to five rivals.");
    // Prints the whole help text after a mistake, not just a hint at it.
    parser.failure_message(CLI::FailureMessage::help);
    parser.set_version_flag("--version", std::string(Services::kApplicationVersion));
    parser.add_option("switch", switches, "PureAI: the computer plays every seat. PureHuman: you do")
        ->check(CLI::IsMember({"PureAI", "PureHuman"}));
    parser.add_option("--data-dir", options.dataFolder, "Where settings and the saved match are kept")
        ->type_name("DIR");
    parser.add_option_function<std::string>("--size", readSize, "The size of the window")->type_name("WxH");
    parser.add_option("--backend", options.backend, "Where hint cards and leaderboards are kept")
        ->type_name("embedded|off|URL");
    parser.add_option("--seed", options.seed, "Makes chance repeatable")->type_name("N");
    parser.add_flag("--headless", options.isHeadless, "No window: fixed steps of 1/60 s, as fast as they come");
    // 0 is accepted here. The empty description keeps the range check from adding its own words to
    // the help.
    parser.add_option("--frames", options.frames, "Exit after this many frames")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber.description(""));
    parser.add_option("--screenshot", options.screenshot, "Write the last frame as a PNG")->type_name("FILE");
    parser.add_flag("--console", options.hasConsole, "The developer console, on F1");

    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError& mistake) {
        // Help and version requests arrive as parse errors too; exit prints what each calls for
        // and gives 0 for them, and another code for a mistake.
        return parser.exit(mistake);
    }
    options.isPureAI = std::ranges::count(switches, "PureAI") > 0;
    options.isPureHuman = std::ranges::count(switches, "PureHuman") > 0;
    return options;
}

} // namespace KVB::Dravik
