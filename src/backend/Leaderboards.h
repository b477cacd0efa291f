#pragma once

#include "backend/Request.h"

/// Weekly totals for the world and for each country, and all-time best and total scores. The week turns on Monday at
/// 00:00 UTC. Of equal scores the older account ranks first.
namespace Backend::Leaderboards {

/// Fixes the ranks of the weeks that have ended and gives their prizes.
void CloseEndedWeeks(Database& db, std::chrono::sys_seconds now);
/// The script messages that wait for the player, each handed out once.
Json TakeMessages(const Request& request);
void JoinFriends(const Request& request);

Json Page(const Request& request);
Json AroundMe(const Request& request);
Json OwnEntry(const Request& request);

// Events; these give the script data of the reply.
Json SubmitScore(const Request& request);
Json CountGame(const Request& request);
Json ResetTime(const Request& request);

} // namespace Backend::Leaderboards
