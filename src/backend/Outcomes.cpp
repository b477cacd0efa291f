#include "backend/Outcomes.h"

#include "backend/HintCards.h"

namespace Backend::Outcomes {
namespace {

constexpr std::size_t kLongestId = 64;
constexpr int kDaysKept = 7;
/// Each new outcome clears away a few of the old ones, so that none waits long and no request does much of it.
constexpr int kOldOutcomesCleared = 8;
/// What one account may have kept at once. An honest game makes a request with an id for each hint card that it
/// spends, each day's claim, each award and each start with a social login, and withdraws one only for a spend whose
/// reply was lost, of which it holds at most 64. Cards come at some 30 a week at most (16 from the daily streak, 13
/// from the weekly prizes), so even a player who starts the game twenty times a day keeps about 200 in a week.
constexpr int kMostKept = 1000;

int HintCardsOf(const Request& request) {
    return *request.db.One<int>("SELECT hint_cards FROM accounts WHERE id = ?", request.account);
}

struct Kept {
    Json reply;
    int spent;
};

std::optional<Kept> Find(const Request& request, const std::string& id) {
    auto row = request.db.Query("SELECT reply, spent FROM outcomes WHERE account = ? AND id = ?", request.account, id);
    if (!row.Next())
        return std::nullopt;
    return Kept{Json::parse(row[0].getString()), row[1].getInt()};
}

void Keep(const Request& request, const std::string& id, const Json& reply, int spent) {
    const int oldest = HintCards::Today(request) - kDaysKept;
    if (request.db.One<int>("SELECT count(*) FROM outcomes WHERE account = ? AND day >= ?", request.account, oldest) >=
        kMostKept)
        throw Refusal("this player has too many requests kept for now");
    request.db.Run("DELETE FROM outcomes WHERE (account, id) IN "
                   "(SELECT account, id FROM outcomes WHERE day < ? LIMIT ?)",
                   oldest, kOldOutcomesCleared);
    request.db.Run("INSERT INTO outcomes (account, id, day, reply, spent) VALUES (?, ?, ?, ?, ?)", request.account, id,
                   HintCards::Today(request), reply.dump(), spent);
}

} // namespace

Json Once(const Request& request, Json (*serve)(const Request&)) {
    const std::string id = request.Text("requestId", kLongestId);
    if (std::optional<Kept> kept = Find(request, id))
        return std::move(kept->reply);

    const int before = HintCardsOf(request);
    Json reply = serve(request);
    Keep(request, id, reply, std::max(before - HintCardsOf(request), 0));
    return reply;
}

Json Settle(const Request& request) {
    const std::string id = request.Text("requestId", kLongestId);
    std::optional<Kept> kept = Find(request, id);
    if (!kept) {
        const Json withdrawn{{"error", {{"message", "the request was withdrawn"}}}};
        Keep(request, id, withdrawn, 0);
        return {{"outcome", withdrawn}, {"refunded", 0}};
    }
    if (kept->spent > 0) {
        HintCards::Grant(request.db, request.account, kept->spent);
        request.db.Run("UPDATE outcomes SET spent = 0 WHERE account = ? AND id = ?", request.account, id);
    }
    return {{"outcome", std::move(kept->reply)}, {"refunded", kept->spent}};
}

} // namespace Backend::Outcomes
