#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Accounts, hint cards and leaderboards. The backend decides every count, reward and date.
namespace Backend {

class StopSignal;

/// Where a server takes requests, by POST, with the token as the bearer of the authorisation.
inline constexpr std::string_view kRequestPath = "/api";
inline constexpr std::size_t kLongestRequest = 8 << 10;

using Clock = std::function<std::chrono::sys_seconds()>;

/// What honest play can produce, which is all that the backend accepts. A zero lifts either of the last two bounds.
struct Limits {
    /// Both speed factors at 2 against five Hard opponents, each of weight 3: 2 * 2 * 15 * 10.
    int highestScore = 600;
    /// The time under which the scoring stops rewarding speed, at the smallest table: wins come no faster on average.
    std::chrono::seconds shortestMatch{450};
    /// New accounts that one address may make in a day: a device makes one, and a table seats six.
    int newAccountsPerAddress = 6;

    /// The game's own backend serves its one player, who may play as fast as the frames run.
    static Limits ForOnePlayer() { return {.shortestMatch{}, .newAccountsPerAddress = 0}; }
};

/// The whole backend on one database file. Any thread may call it.
class Service {
public:
    /// Creates the file if need be; throws where it cannot be used, at once where another connection holds it unless
    /// `waitsToOpen`. Once `stop` is raised, a request under way gives up at once, and so does every later one: its
    /// transaction is rolled back unless it had already been committed.
    Service(const std::filesystem::path& database, Clock clock, Limits limits = Limits::ForOnePlayer(),
            bool waitsToOpen = true, const StopSignal* stop = nullptr);
    ~Service();

    /// Answers a JSON object that names its "request" with another, which holds an "error" if nothing was done.
    /// Each request is one transaction, written before the answer is given. `address` is the sender's, if any.
    std::string Handle(std::string_view token, std::string_view body, std::string_view address = {});
    /// The same, unless another connection holds the database or the stop is raised: then none at once, and nothing
    /// was done.
    std::optional<std::string> HandleUnlessBusy(std::string_view token, std::string_view body);

private:
    std::optional<std::string> Answer(std::string_view token, std::string_view body, std::string_view address,
                                      bool mayWait);

    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace Backend
