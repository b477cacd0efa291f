/*
 * Parses the command line, runs the game, and turns an exception into a line on stderr and a
 * failing exit code.
 */
#include "app/Application.h"

#include <fmt/format.h>

using namespace KVB::Dravik;

int main(int argc, char** argv) {
    const std::variant<Options, int> parsed = Options::Parse(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;

    try {
        // The temporary is destroyed at the end of this statement, or during unwinding if Run
        // throws, so its cleanup is over before the message is printed.
        Application(std::get<Options>(parsed)).Run();
    } catch (const std::exception& failure) {
        fmt::print(stderr, "dravik: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
