/*
 * Gathers the benchmarks under one command line and runs the one that was named.
 */
#include "bench/Commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App bench("Measures Dravik. Each sub-command prints one JSON object.");
    bench.require_subcommand(1);
    KVB::Dravik::Bench::AddMatchesCommand(bench);
    KVB::Dravik::Bench::AddFramesCommand(bench);
    KVB::Dravik::Bench::AddBackendCommand(bench);
    KVB::Dravik::Bench::AddLocksCommand(bench);

    try {
        // Callbacks run during parsing, so their exceptions reach the handler below. The macro
        // itself answers wrong usage and returns.
        CLI11_PARSE(bench, argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "dravik-bench: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
