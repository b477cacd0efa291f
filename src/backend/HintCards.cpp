/*
 * Keeps each account's balance of hint cards and the ways it changes: grants, spending,
 * achievements and the daily reward. The balance, the streak and the last day claimed are columns
 * of the account's row, while the amounts come from Rules(). The daily functions share StreakOf,
 * so the status, the amount and the claim agree on what a day is worth.
 */
#include "backend/HintCards.h"

namespace Backend::HintCards {
namespace {

constexpr int kMostAtOnce = 1000;

struct Streak {
    bool canClaim;
    int days;
};

// A new account has 0 as its last claim day, which lies far back, so it can claim with a streak of
// 0. A clock set back gives a negative difference and no claim. With 7 daily amounts, a streak of
// 7 claimed yesterday wraps to 0.
Streak StreakOf(const Request& request) {
    auto row = request.db.Query("SELECT last_claim_day, streak FROM accounts WHERE id = ?", request.account);
    row.Next();
    const int daysSince = Today(request) - row[0].getInt();
    if (daysSince <= 0)
        return {false, row[1].getInt()};
    return {true, daysSince == 1 ? row[1].getInt() % static_cast<int>(Rules().at("dailyStreak").size()) : 0};
}

// After today's claim the stored streak can equal the number of amounts; the remainder then points
// to the first one instead of past the end.
int AmountAfter(int days) {
    const Json& amounts = Rules().at("dailyStreak");
    return amounts.at(days % amounts.size());
}

} // namespace

int Today(const Request& request) {
    return static_cast<int>(std::chrono::floor<std::chrono::days>(request.now).time_since_epoch().count());
}

std::string ShortCode() {
    return Rules().at("hintCard");
}

void Grant(Database& db, AccountId account, int count) {
    db.Run("UPDATE accounts SET hint_cards = hint_cards + ? WHERE id = ?", count, account);
}

Json Spend(const Request& request) {
    if (request.Text("shortCode") != ShortCode())
        throw Refusal("there is no such good");
    // The balance is tested in the statement that lowers it, so too few cards change no row and
    // lead to the refusal. A quantity starts at 1, so spending cannot add cards.
    if (!request.db.Run("UPDATE accounts SET hint_cards = hint_cards - ?1 WHERE id = ?2 AND hint_cards >= ?1",
                        request.Number("quantity", 1, kMostAtOnce), request.account))
        throw Refusal("not enough hint cards");
    return Json::object();
}

bool Award(const Request& request, const std::string& eventKey) {
    for (const auto& [name, achievement] : Rules().at("achievements").items()) {
        if (achievement.at("event") != eventKey)
            continue;
        // A repeated event inserts nothing and reports 0 changed rows, so the cards come once. The
        // event still counts as known.
        if (request.db.Run("INSERT OR IGNORE INTO achievements VALUES (?, ?)", request.account, name))
            Grant(request.db, request.account, achievement.at("hintCards"));
        return true;
    }
    return false;
}

Json DailyStatus(const Request& request) {
    const auto [canClaim, days] = StreakOf(request);
    return {{"canClaimReward", canClaim}, {"consecutiveDays", days}};
}

Json DailyAmount(const Request& request) {
    return {{"numRewarded", AmountAfter(StreakOf(request).days)}};
}

Json ClaimDaily(const Request& request) {
    const auto [canClaim, days] = StreakOf(request);
    if (!canClaim)
        throw Refusal("today's reward was claimed already");
    // The amount follows the streak before this claim, and the streak is stored one higher: a
    // first claim pays the first amount and stores 1.
    Grant(request.db, request.account, AmountAfter(days));
    request.db.Run("UPDATE accounts SET last_claim_day = ?, streak = ? WHERE id = ?", Today(request), days + 1,
                   request.account);
    return {{"consecutiveDays", days + 1}};
}

} // namespace Backend::HintCards
