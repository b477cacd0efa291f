/*
 * Plays a series of matches between computer players in one process and prints how they went. The
 * request becomes a setup that every match shares, and each result is added to a Tally. Resident
 * memory is read once after the warm-up and again at the end, so the growth between the two shows
 * what the later matches left behind.
 */
#include "bench/Commands.h"

#include "app/Application.h"
#include "bench/Figures.h"
#include "harness/Boards.h"
#include "harness/Match.h"
#include "harness/TemporaryFolder.h"
#include "kit/Kit.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace KVB::Dravik::Bench {
namespace {

/// By then every cache has been filled, so what memory grows afterwards is leaked.
constexpr int kWarmUpMatches = 10;

struct Request {
    std::string board = "manor";
    std::vector<std::string> seats{"easy", "medium", "hard"};
    int matches = 10;
    std::uint64_t seed = 1;
};

// Matches that did not finish are left out altogether, so the means and the longest match speak
// only of finished ones.
struct Tally {
    std::vector<int> wins;
    int finished = 0;
    int turns = 0;
    int longest = 0;
    int suggestions = 0;

    void Add(const Harness::MatchResult& result) {
        if (!result.isFinished)
            return;
        ++finished;
        turns += result.turn;
        longest = std::max(longest, result.turn);
        suggestions += result.suggestions;
        // Winners are numbered from 1, so winner 3 adds to wins[2]. A finished match without a
        // winner still counts for its turns.
        if (result.winner > 0)
            ++wins.at(result.winner - 1);
    }

    double Mean(int sum) const { return finished > 0 ? static_cast<double>(sum) / finished : 0; }
};

// The second field of statm is the resident set in pages: 25,600 pages of 4096 bytes make 100 MB.
double ResidentMegabytes() {
    long totalPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return static_cast<double>(residentPages * sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

Harness::MatchSetup SetupFor(const Request& request) {
    Harness::MatchSetup setup{.board = request.board, .seats = {}};
    // Each seat is tested as it is added. One that parses to nothing stops the run before a game
    // is started.
    for (const std::string& name : request.seats)
        if (!setup.seats.emplace_back(Harness::ParseSeat(name)))
            throw std::invalid_argument("Every seat must be a computer's.");
    return setup;
}

void PlayMatches(const Request& request) {
    const Harness::MatchSetup setup = SetupFor(request);
    const Harness::TemporaryFolder data;
    const Application game({.dataFolder = data.Path(), .backend = "off", .seed = request.seed, .isHeadless = true});
    Harness::Boot();

    // One counter for each seat, in the order of play.
    Tally tally{std::vector<int>(setup.seats.size())};
    const auto start = std::chrono::steady_clock::now();
    const double gameStart = Time::Now();
    double warmMegabytes = 0;
    for (int match = 1; match <= request.matches; ++match) {
        Harness::StartMatch(setup);
        tally.Add(Harness::PlayOut());
        Harness::LeaveMatch();
        // Read after leaving the match, so that none is in progress at either reading. With 25
        // matches the growth covers the last 15. With 10 or fewer the reading falls after the last
        // match, and the growth says next to nothing.
        if (match == std::min(kWarmUpMatches, request.matches))
            warmMegabytes = ResidentMegabytes();
    }
    const double growth = ResidentMegabytes() - warmMegabytes;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    const nlohmann::ordered_json report{
        {"matches", request.matches},
        {"wins", tally.wins},
        {"turn", {{"mean", Rounded(tally.Mean(tally.turns))}, {"max", tally.longest}}},
        {"suggestions", {{"mean", Rounded(tally.Mean(tally.suggestions))}}},
        {"unfinished", request.matches - tally.finished},
        {"exceptions", Log::Count(LogType::Exception)},
        {"seconds", Rounded(elapsed.count())},
        {"game_seconds", Rounded(Time::Now() - gameStart)},
        {"rss_growth_mb", Rounded(growth)},
    };
    std::cout << report << '\n';
}

} // namespace

void AddMatchesCommand(CLI::App& bench) {
    const auto request = std::make_shared<Request>();
    CLI::App& command = *bench.add_subcommand("matches", "Plays whole matches between computer players, headless");
    // The names are fetched while the command is being added, so this happens whichever
    // sub-command is then run.
    command.add_option("--board", request->board, "The floor plan of one of the boards")
        ->check(CLI::IsMember(Harness::ContentBoardNames()))
        ->capture_default_str();
    // Takes one list with commas, such as easy,hard,hard for three seats.
    command.add_option("--seats", request->seats, "Three to six kinds of opponent, the first to play first")
        ->delimiter(',')
        ->capture_default_str();
    // At least one match is played, so the warm-up reading is always taken.
    command.add_option("--matches", request->matches)->check(CLI::PositiveNumber)->capture_default_str();
    command.add_option("--seed", request->seed, "The same seed gives the same counts")->capture_default_str();
    command.callback([request] { PlayMatches(*request); });
}

} // namespace KVB::Dravik::Bench
