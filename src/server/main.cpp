#include "server/Listener.h"

#include <CLI/CLI.hpp>
#include <boost/asio/signal_set.hpp>
#include <fmt/format.h>

#include <csignal>
#include <sys/resource.h>
#include <thread>

namespace {

using namespace std::chrono;
using Server::Settings;

/// Each connection takes a descriptor, so the server may hold as many as the system lets it.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

/// The event loops, which can let go of the handlers that wait in them while the listener that those point into is
/// there.
class Events : public Server::asio::io_context {
public:
    using io_context::io_context;
    /// Once the loops have stopped: destroys every handler that waits, and with them the connections.
    void Abandon() { shutdown(); }
};

void Serve(const Settings& settings) {
    const std::string host = Server::AddressOf(settings).first;
    Backend::Service service(
        settings.database,
        [offset = seconds(settings.clockOffset)] { return floor<seconds>(system_clock::now()) + offset; },
        settings.limits, true, nullptr, settings.pictureMemory);
    // Reading and writing take little time, but handshakes do: a flood of them is spread over every core, so that
    // the rest still find a thread free.
    const int threads = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
    Events events(threads);
    Server::Listener listener(events, settings, service);
    // An operator ends it with SIGTERM (or SIGINT at a terminal): the loops stop, and what they held is let go.
    Server::asio::signal_set stop(events, SIGTERM, SIGINT);
    stop.async_wait([&events](const boost::system::error_code&, int) { events.stop(); });
    fmt::print("Listening on {}://{}:{}\n", settings.certificate.empty() ? "http" : "https", host, listener.Port());
    fmt::print("Holding at most {} connections", listener.Bounds().connections);
    if (!settings.certificate.empty())
        fmt::print(", {} of them in a TLS handshake", listener.Bounds().handshakes);
    fmt::print("\n");
    std::fflush(stdout);
    std::vector<std::jthread> loops;
    for (int i = 1; i < threads; ++i)
        loops.emplace_back([&events] { events.run(); });
    events.run();
    loops.clear();
    listener.Finish();
    events.Abandon();
}

/// An option of whole seconds, whose default is shown in its description.
CLI::Option* AddSeconds(CLI::App& parser, const std::string& name, seconds& time, const std::string& description) {
    return parser
        .add_option_function<int>(
            name, [&time](int count) { time = seconds(count); }, fmt::format("{} [{}]", description, time.count()))
        ->type_name("SECONDS");
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    Settings settings;
    CLI::App parser("Dravik's backend, for players who want to share their leaderboards.");
    parser.failure_message(CLI::FailureMessage::help);
    parser.add_option("--db", settings.database, "The database, which is created if need be")
        ->type_name("FILE")
        ->capture_default_str();
    parser.add_option("--listen", settings.listen, "Port 0 takes any free one")
        ->type_name("HOST:PORT")
        ->capture_default_str();
    CLI::Option* certificate =
        parser.add_option("--cert", settings.certificate, "A PEM certificate, for HTTPS")->type_name("FILE");
    CLI::Option* key =
        parser.add_option("--key", settings.key, "Its private key")->type_name("FILE")->needs(certificate);
    certificate->needs(key);
    parser.add_flag("--plain-http", settings.isPlainAllowed, "Serves HTTP on an address other than loopback, in clear")
        ->excludes(certificate);
    parser.add_option("--clock-offset", settings.clockOffset, "Shifts the calendar, for tests")->type_name("SECONDS");

    Backend::Limits& limits = settings.limits;
    parser.add_option("--highest-score", limits.highestScore, "The best that a match can score")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    AddSeconds(parser, "--shortest-match", limits.shortestMatch,
               "The least time, on average, between two wins of one account; 0 for none")
        ->check(CLI::NonNegativeNumber);
    parser
        .add_option("--new-accounts-per-address", limits.newAccountsPerAddress,
                    "Accounts that one address may make in a day; 0 for no bound")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    parser
        .add_option("--new-accounts-per-site", limits.newAccountsPerSite,
                    "Accounts that the /64s of one IPv6 /48 may make in a day, together; 0 for no bound")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    AddSeconds(
        parser, "--request-time", settings.requestTime,
        "How long a request may take from its first byte to its last, a reply to be taken, or a connection to idle")
        ->check(CLI::PositiveNumber);
    parser
        .add_option("--connections-per-address", settings.connectionsPerAddress,
                    "Connections that one address may hold open")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    parser
        .add_option_function<std::size_t>(
            "--picture-memory", [&settings](std::size_t megabytes) { settings.pictureMemory = megabytes << 20; },
            fmt::format("Memory in MB for pictures once drawn, which are then given without drawing them again; 0 "
                        "for none [{}]",
                        settings.pictureMemory >> 20))
        ->type_name("MB")
        ->check(CLI::Range(0, 4096));
    parser
        .add_option("--memory", settings.memory,
                    "What the connections of the whole server may take; they and the TLS handshakes under way are "
                    "bounded by it and by the descriptors that the server may open")
        ->type_name("MB")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    CLI11_PARSE(parser, argc, argv);

    try {
        RaiseDescriptorLimit();
        Serve(settings);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "dravik-server: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
