#pragma once

#include "backend/Request.h"

/// A request that carries a "requestId" is applied at most once. Its reply is kept under that id for a week, and a
/// second request with the same id gets the same reply again, without anything being done.
namespace Backend::Outcomes {

Json Once(const Request& request, Json (*serve)(const Request&));

/// What became of a request whose reply the player never saw: its kept reply, with the hint cards that it spent
/// given back, since the player was told that nothing was spent. A request that has not arrived yet never will be
/// applied: it is withdrawn.
Json Settle(const Request& request);

} // namespace Backend::Outcomes
