#pragma once

#include "engine/platform/Network.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Services {

/// The way to a backend.
class Transport {
public:
    /// Gets the body of the reply, or none where the backend could not be reached.
    using Done = std::function<void(std::optional<std::string>)>;

    /// "embedded", "off" or an http(s) address; throws a `std::runtime_error` for anything else.
    static std::unique_ptr<Transport> Open(const std::string& where);

    virtual ~Transport() = default;

    /// Requests are served in the order of sending. `done` runs once, on the main thread, in a later frame, unless the
    /// transport ends first: then it gives up at once whatever is under way, which may stay unanswered.
    virtual void Send(std::string token, std::string body, Done done) = 0;

    /// Why a server could not be reached.
    struct Unreached {
        /// Its host and port, as the player gave them; empty for the backend inside the game, which has no server.
        std::string server;
        Engine::HttpFailure kind;
        /// In the words of the network library, for the log.
        std::string detail;
    };
    /// What kept the last exchange from an answer; none where it was answered, or where there is no server to reach.
    virtual std::optional<Unreached> LastFailure() const { return std::nullopt; }
};

} // namespace Services
