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

/// Where a server takes requests, by POST, with the token as the bearer of the authorisation.
inline constexpr std::string_view kRequestPath = "/api";
inline constexpr std::size_t kLongestRequest = 8 << 10;

using Clock = std::function<std::chrono::sys_seconds()>;

/// The whole backend on one database file. Any thread may call it.
class Service {
public:
    /// Creates the file if need be; throws where it cannot be used.
    Service(const std::filesystem::path& database, Clock clock);
    ~Service();

    /// Answers a JSON object that names its "request" with another, which holds an "error" if nothing was done.
    /// Each request is one transaction, written before the answer is given.
    std::string Handle(std::string_view token, std::string_view body);
    /// The same, unless another connection holds the database: then none at once, and nothing was done.
    std::optional<std::string> HandleUnlessBusy(std::string_view token, std::string_view body);

private:
    std::optional<std::string> Answer(std::string_view token, std::string_view body, bool mayWait);

    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace Backend
