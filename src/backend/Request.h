#pragma once

#include "backend/Database.h"
#include "backend/Service.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace Backend {

using Json = nlohmann::json;
using AccountId = std::int64_t;
class Pictures;

/// Ends a request with an error reply, and undoes whatever it has done.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One request while it is served. Reading a field that is missing or out of bounds refuses it.
struct Request {
    static constexpr std::size_t kLongestText = 256;

    std::string Text(const char* field, std::size_t longest = kLongestText) const;
    /// A name to show to other players.
    std::string Name(const char* field) const;
    /// A whole number, or a text that spells one.
    int Number(const char* field, int min, int max) const;
    bool Flag(const char* field) const;

    Database& db;
    const Json& fields;
    std::chrono::sys_seconds now;
    const Limits& limits;
    /// Those drawn already, which outlive the request.
    Pictures& pictures;
    /// Where it came from; empty in the game's own process.
    std::string address;
    /// Whose token came with it.
    AccountId account = 0;
    /// Work without the database, such as drawing, that completes the reply once other requests may go ahead.
    mutable std::function<void(Json& reply)> finish;
};

/// The amounts of `content/backend.json`, which is built into the program.
const Json& Rules();

} // namespace Backend
