/*
 * Logs players in and keeps what the backend knows of each account. Authenticate finds or makes
 * the account of a device secret and hands out a fresh token; OwnerOf later turns that token back
 * into the account id which the other requests work on. The secret and the token are stored only
 * as hashes, so the reply to a login is the one place where the token appears in plain. New
 * accounts are also counted by address and by site in a table of their own.
 */
#include "backend/Accounts.h"

#include "backend/Addresses.h"
#include "backend/HintCards.h"
#include "backend/Leaderboards.h"
#include "backend/Secrets.h"

#include <ranges>
#include <sstream>

namespace Backend::Accounts {
namespace {

/// The code that stands for an unknown region.
const std::string kNoCountry = "ZZ";
// A sliding window of 24 hours, not a calendar day.
constexpr std::chrono::seconds kAccountWindow = std::chrono::days(1);

// "fr" gives "FR", while "FRA", "F1" or a missing field give the code for an unknown region. The
// letters go through unsigned char because toupper is undefined for negative values.
std::string CountryOf(const Request& request) {
    std::string region = request.fields.contains("region") ? request.Text("region") : "";
    std::ranges::transform(region, region.begin(), [](unsigned char letter) { return std::toupper(letter); });
    const bool isCode = region.size() == 2 && std::ranges::all_of(region, [](char c) { return c >= 'A' && c <= 'Z'; });
    return isCode ? region : kNoCountry;
}

// Parts that are missing stay 0, so "1.2" gives {1, 2, 0}. Comparing the numbers in order puts
// 1.12 after 1.9, which comparing text would not.
std::array<int, 3> VersionOf(const std::string& text) {
    std::array<int, 3> version{};
    char point = 0;
    std::istringstream(text) >> version[0] >> point >> version[1] >> point >> version[2];
    return version;
}

/// Refuses a new account to an address, or an IPv6 site, that has made its share for the day. Each counts apart, as
/// a row of its own, and a bound of 0 counts nothing.
void CountNewAccount(const Request& request, const std::string& secretHash) {
    // SiteOf gives an empty string for IPv4, so the site's share is then skipped by isCounted.
    const std::pair<std::string, int> kShares[]{{request.address, request.limits.newAccountsPerAddress},
                                                {SiteOf(request.address), request.limits.newAccountsPerSite}};
    const auto isCounted = [](const auto& share) { return !share.first.empty() && share.second > 0; };
    // A secret that already has an account is a plain login, which must not use up the share or be
    // refused for it.
    if (std::ranges::none_of(kShares, isCounted) ||
        request.db.One<int>("SELECT 1 FROM accounts WHERE secret_hash = ?", secretHash))
        return;
    const std::int64_t now = request.now.time_since_epoch().count();
    request.db.Run("DELETE FROM new_accounts WHERE made_at <= ?", now - kAccountWindow.count());
    // All shares are checked before any row is written, so a refusal by the site's bound leaves no
    // count behind for the address. With a bound of 3, the third account passes with 2 rows found
    // and the fourth is refused.
    for (const auto& [who, most] : kShares | std::views::filter(isCounted)) {
        if (request.db.One<int>("SELECT count(*) FROM new_accounts WHERE address = ?", who) >= most)
            throw Refusal(who == request.address ? "this address has made enough accounts for today"
                                                 : "this network has made enough accounts for today");
    }
    for (const auto& share : kShares | std::views::filter(isCounted))
        request.db.Run("INSERT INTO new_accounts VALUES (?, ?)", share.first, now);
}

} // namespace

Json Authenticate(const Request& request) {
    const std::string secret = request.Text("deviceSecret"), token = NewSecret();
    if (secret.size() < kSecretLength)
        throw Refusal("the secret is too short");
    // Must run before the insert below: it tells a new account from a login by whether the hash is
    // in the table yet.
    CountNewAccount(request, HashOf(secret));

    // An account keeps its country, so that nobody collects the prizes of several.
    Request loggedIn = request;
    // One statement covers both cases and returns the id in each. On a known secret only the token
    // hash changes, which makes the previous token useless; the country sent with a later login is
    // ignored.
    loggedIn.account = *request.db.One<AccountId>(
        "INSERT INTO accounts (secret_hash, token_hash, country) VALUES (?, ?, ?) "
        "ON CONFLICT (secret_hash) DO UPDATE SET token_hash = excluded.token_hash RETURNING id",
        HashOf(secret), HashOf(token), CountryOf(request));

    // The daily status and the migration flag need the account id, which only the copied request
    // carries.
    Json data = HintCards::DailyStatus(loggedIn);
    data.update(HasMigrated(loggedIn));
    return {{"authToken", token}, {"userId", std::to_string(loggedIn.account)}, {"scriptData", data}};
}

AccountId OwnerOf(Database& db, std::string_view token) {
    const std::optional<AccountId> account =
        db.One<AccountId>("SELECT id FROM accounts WHERE token_hash = ?", HashOf(token));
    if (!account)
        throw Refusal("not logged in");
    return *account;
}

Json Details(const Request& request) {
    Json achievements = Json::array();
    for (auto rows = request.db.Query("SELECT name FROM achievements WHERE account = ?", request.account); rows.Next();)
        achievements.push_back(rows[0].getString());

    // Taking the messages deletes them, so each prize is announced in one reply only. Its cards
    // were added to the account when the week was closed and are already in the count read below.
    const Json messages = Leaderboards::TakeMessages(request);
    // The name is null until the player sets one, and is then sent as a JSON null.
    auto row = request.db.Query("SELECT name, country, hint_cards FROM accounts WHERE id = ?", request.account);
    row.Next();
    return {{"userId", std::to_string(request.account)},
            {"displayName", row[0].isNull() ? Json() : Json(row[0].getString())},
            {"location", {{"country", row[1].getString()}}},
            {"virtualGoods", {{HintCards::ShortCode(), row[2].getInt()}}},
            {"achievements", achievements},
            {"messages", messages}};
}

Json ChangeDetails(const Request& request) {
    request.db.Run("UPDATE accounts SET name = ? WHERE id = ?", request.Name("displayName"), request.account);
    return Json::object();
}

Json RegisterForPush(const Request& request) {
    request.db.Run("UPDATE accounts SET push_id = ? WHERE id = ?",
                   request.Text("deviceOS") + ":" + request.Text("pushId"), request.account);
    return {{"registrationId", std::to_string(request.account)}};
}

// A version equal to the minimum is still supported.
Json CheckVersion(const Request& request) {
    return {{"versionSupported",
             VersionOf(request.Text("CURRENT_USER_VERSION")) >= VersionOf(Rules().at("minimumVersion"))}};
}

// The fields are kept as one JSON text, and each report replaces the one before.
Json KeepDeviceInfo(const Request& request) {
    Json info;
    for (const char* field :
         {"BUILD_NUMBER", "OS_LANGUAGE", "PLATFORM", "IS_NA_BY_REGION", "DEVICE_MODEL", "OS_VERSION", "SYSTEM_MEMORY"})
        info[field] = request.Text(field);
    request.db.Run("UPDATE accounts SET device_info = ? WHERE id = ?", info.dump(), request.account);
    return Json::object();
}

Json JoinSegment(const Request& request) {
    request.db.Run("UPDATE accounts SET segment = 1 WHERE id = ?", request.account);
    return Json::object();
}

Json Migrate(const Request& request) {
    // Repeating this changes nothing, and the reply is read back from the row.
    request.db.Run("UPDATE accounts SET migrated = 1 WHERE id = ?", request.account);
    return HasMigrated(request);
}

Json HasMigrated(const Request& request) {
    return {{"migratedToDarO", *request.db.One<bool>("SELECT migrated FROM accounts WHERE id = ?", request.account)}};
}

} // namespace Backend::Accounts
