#include "bench/Commands.h"

#include "backend/Database.h"
#include "bench/Figures.h"
#include "harness/ChildProcess.h"
#include "harness/TemporaryFolder.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>

namespace KVB::Dravik::Bench {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kRuns = 7;

/// How another program may hold the game's database: none, a transaction kept open, or the whole file kept to itself.
constexpr std::pair<const char*, const char*> kHolds[]{
    {"alone", nullptr},
    {"beside_transaction", "BEGIN EXCLUSIVE"},
    {"beside_locking_mode", "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"},
};

/// The median time of a headless run of the game, from its start to its end.
double RunMilliseconds(const std::filesystem::path& data, std::vector<std::string> options) {
    std::vector<std::string> command{Harness::Program("dravik"), "--headless", "--data-dir", data};
    command.insert(command.end(), options.begin(), options.end());
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        times.push_back(Milliseconds([&] {
            const auto [exitCode, output] = Harness::ChildProcess(command).Wait();
            if (exitCode != 0)
                throw std::runtime_error("The game failed: " + output);
        }));
    }
    return Percentile(times, 50);
}

void MeasureLocks() {
    const Harness::TemporaryFolder data;
    // Makes the account, and the database with it.
    RunMilliseconds(data.Path(), {"--frames", "300"});
    Json report;
    for (const auto& [name, hold] : kHolds) {
        std::optional<SQLite::Database> holder;
        if (hold)
            holder.emplace((data.Path() / "backend.db").string(), SQLite::OPEN_READWRITE).exec(hold);
        report[name] = {{"one_frame_ms", RunMilliseconds(data.Path(), {"--frames", "1"})},
                        {"pure_ai_3000_frames_ms", RunMilliseconds(data.Path(), {"--frames", "3000", "PureAI"})}};
    }
    std::cout << report << '\n';
}

} // namespace

void AddLocksCommand(CLI::App& bench) {
    bench.add_subcommand("locks", "Times short runs of the game while another program holds its database, and without")
        ->callback(MeasureLocks);
}

} // namespace KVB::Dravik::Bench
