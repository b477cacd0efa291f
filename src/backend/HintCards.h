#pragma once

#include "backend/Request.h"

namespace Backend::HintCards {

/// The days since 1970, in UTC.
int Today(const Request& request);
/// Their name as a virtual good.
std::string ShortCode();
void Grant(Database& db, AccountId account, int count);
Json Spend(const Request& request);

/// Gives the achievement that an event stands for, and its cards, once. False for any other event.
bool Award(const Request& request, const std::string& eventKey);

// The daily reward: one claim for each UTC day. A streak ends when a day is missed, and starts again when it is full.
Json DailyStatus(const Request& request);
Json DailyAmount(const Request& request);
Json ClaimDaily(const Request& request);

} // namespace Backend::HintCards
