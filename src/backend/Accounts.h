#pragma once

#include "backend/Request.h"

namespace Backend::Accounts {

/// The only request that needs no token. The first login of a secret makes its account; each one replaces the token.
Json Authenticate(const Request& request);
/// Refuses a token that is not the latest of an account.
AccountId OwnerOf(Database& db, std::string_view token);

Json Details(const Request& request);
Json ChangeDetails(const Request& request);
Json RegisterForPush(const Request& request);

// Events; these give the script data of the reply.
Json CheckVersion(const Request& request);
Json KeepDeviceInfo(const Request& request);
Json JoinSegment(const Request& request);
Json Migrate(const Request& request);
Json HasMigrated(const Request& request);

} // namespace Backend::Accounts
