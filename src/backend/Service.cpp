/*
 * Turns the text of a JSON request into the text of its reply. Both public calls go through
 * Answer, which parses the body and, under one mutex, closes the ended weeks and runs Serve within
 * a transaction. Serve finds the account behind the token and picks a handler by the request's
 * name; LogEvent picks again by event key. Exceptions end up in Answer, as an error reply or as no
 * reply at all.
 */
#include "backend/Service.h"

#include "backend/Accounts.h"
#include "backend/HintCards.h"
#include "backend/Leaderboards.h"
#include "backend/Outcomes.h"
#include "backend/Social.h"
#include "backend/StopSignal.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <set>

namespace Backend {
namespace {

using Handler = Json (*)(const Request&);
using Handlers = std::map<std::string, Handler>;

Json LogEvent(const Request& request) {
    static const Handlers events{
        {"SUBMIT_SCORE", Leaderboards::SubmitScore},
        {"GAME_COMPLETED", Leaderboards::CountGame},
        {"REQUEST_LB_RESET_TIME", Leaderboards::ResetTime},
        {"CAN_COLLECT_DAILY_REWARD", HintCards::DailyStatus},
        {"DAILY_REWARD_AMOUNT", HintCards::DailyAmount},
        {"COLLECT_REWARD_1_3", HintCards::ClaimDaily},
        {"MINIMUM_SUPPORT_VERSION_ANDROID", Accounts::CheckVersion},
        {"SEND_DEVICE_INFO", Accounts::KeepDeviceInfo},
        {"SET_DARO_SEGMENT", Accounts::JoinSegment},
        {"MIGRATE_TO_DARO", Accounts::Migrate},
        {"HAS_MIGRATED_TO_DARO", Accounts::HasMigrated},
    };
    const std::string key = request.Text("eventKey");
    // Award sees every key before the table does; one that it accepts is answered with an empty
    // object.
    if (HintCards::Award(request, key))
        return Json::object();
    if (!events.contains(key))
        throw Refusal("there is no such event");

    Json reply{{"scriptData", events.at(key)(request)}};
    // The menu asks for the reset time every minute, so a prize also reaches a player who stays through the turn.
    if (key == "REQUEST_LB_RESET_TIME")
        reply["messages"] = Leaderboards::TakeMessages(request);
    return reply;
}

Json GetProperty(const Request& request) {
    const std::string code = request.Text("propertyShortCode");
    // A row in the database takes precedence over the built-in property of the same short code.
    if (const auto text = request.db.One<std::string>("SELECT json FROM properties WHERE short_code = ?", code))
        return {{"property", Json::parse(*text)}};
    if (!Rules().at("properties").contains(code))
        throw Refusal("there is no such property");
    return {{"property", Rules().at("properties").at(code)}};
}

Json GetDownloadable(const Request& request) {
    const auto url =
        request.db.One<std::string>("SELECT url FROM downloadables WHERE short_code = ?", request.Text("shortCode"));
    if (!url)
        throw Refusal("there is no such downloadable");
    return {{"url", *url}};
}

Json Serve(Request& request, std::string_view token) {
    static const Handlers requests{
        {"AccountDetails", Accounts::Details},
        {"ChangeUserDetails", Accounts::ChangeDetails},
        {"PushRegistration", Accounts::RegisterForPush},
        {"ConsumeVirtualGood", HintCards::Spend},
        {"LeaderboardData", Leaderboards::Page},
        {"AroundMeLeaderboard", Leaderboards::AroundMe},
        {"GetLeaderboardEntries", Leaderboards::OwnEntry},
        {"SocialLogin", Social::LogIn},
        {"SocialConnect", Social::Connect},
        {"SocialGraph", Social::Graph},
        {"LogEvent", LogEvent},
        {"GetProperty", GetProperty},
        {"GetDownloadable", GetDownloadable},
    };
    const std::string name = request.Text("request");
    // Answered before the token is looked up, so the account is still 0 here.
    if (name == "DeviceAuthentication")
        return Accounts::Authenticate(request);
    request.account = Accounts::OwnerOf(request.db, token);
    // Kept out of the table and of Once, because its "requestId" names the earlier request to
    // settle, not this one.
    if (name == "SettleRequest")
        return Outcomes::Settle(request);
    // Without this check, at() would throw std::out_of_range, and the caller would read that the
    // backend has failed.
    if (!requests.contains(name))
        throw Refusal("there is no such request");
    // Only what spends or grants needs to be applied once; the rest is served again, without keeping its reply.
    static const std::set<std::string> appliedOnce{"ConsumeVirtualGood", "LogEvent", "SocialConnect"};
    const Handler serve = requests.at(name);
    // If the handler throws, Once keeps no reply, so the same id can be tried again. A request
    // without an id is served directly, even one of those listed.
    return request.fields.contains("requestId") && appliedOnce.contains(name) ? Outcomes::Once(request, serve)
                                                                              : serve(request);
}

std::string ErrorReply(const char* message) {
    return Json{{"error", {{"message", message}}}}.dump();
}

} // namespace

struct Service::State {
    State(const std::filesystem::path& file, Clock clock, Limits limits, bool waitsToOpen, const StopSignal* stop)
        : db(file, waitsToOpen, stop), clock(std::move(clock)), limits(limits), stop(stop) {}

    Database db;
    Clock clock;
    const Limits limits;
    // Borrowed and read on every request, so it must outlive the service; null where nothing can
    // stop it.
    const StopSignal* stop;
    // Held from the choice of waiting until the commit, so the requests of one Service use the
    // connection one at a time.
    std::mutex mutex;
};

Service::Service(const std::filesystem::path& database, Clock clock, Limits limits, bool waitsToOpen,
                 const StopSignal* stop)
    : m_State(std::make_unique<State>(database, std::move(clock), limits, waitsToOpen, stop)) {}

Service::~Service() = default;

std::string Service::Handle(std::string_view token, std::string_view body, std::string_view address) {
    // As this call may wait, Answer gives nothing only once the stop is raised.
    return Answer(token, body, address, true).value_or(ErrorReply("the backend has stopped"));
}

std::optional<std::string> Service::HandleUnlessBusy(std::string_view token, std::string_view body) {
    return Answer(token, body, {}, false);
}

std::optional<std::string> Service::Answer(std::string_view token, std::string_view body, std::string_view address,
                                           bool mayWait) {
    if (m_State->stop && m_State->stop->IsRaised())
        return std::nullopt;
    // The parser is told not to throw: broken text gives a discarded value and an overlong body
    // gives null. Neither is an object, so the one check below refuses both, along with arrays and
    // bare numbers.
    const Json fields = body.size() <= kLongestRequest ? Json::parse(body, nullptr, false) : Json();
    if (!fields.is_object())
        return ErrorReply("the request is malformed");

    try {
        Json reply;
        std::function<void(Json&)> finish;
        {
            const std::scoped_lock lock(m_State->mutex);
            // Both kinds of call share the connection, so each sets this anew.
            m_State->db.WaitForLocks(mayWait);
            const std::chrono::sys_seconds now = m_State->clock();
            // Done ahead of the request's own transaction, so a refusal further down does not undo
            // it.
            Leaderboards::CloseEndedWeeks(m_State->db, now);

            SQLite::Transaction transaction = m_State->db.Begin();
            Request request{m_State->db, fields, now, m_State->limits, std::string(address)};
            reply = Serve(request, token);
            // An exception before this line destroys the transaction uncommitted, which rolls it
            // back; that is how a Refusal undoes the request's work.
            transaction.commit();
            // Moved out because the request ends with this block, while the work must run after
            // the mutex is released.
            finish = std::move(request.finish);
        }
        if (finish)
            finish(reply);
        return reply.dump();
    } catch (const Refusal& refusal) {
        // Caught ahead of std::exception, its base, since only a refusal's own text is meant for
        // the caller; other failures go to stderr and give a fixed message.
        return ErrorReply(refusal.what());
    } catch (const std::exception& failure) {
        // What was cut short by the stop is no failure of the backend.
        if ((!mayWait && Database::IsBusy(failure)) || (m_State->stop && m_State->stop->IsRaised()))
            return std::nullopt;
        std::fprintf(stderr, "[Backend] %s\n", failure.what());
        return ErrorReply("the backend has failed");
    }
}

} // namespace Backend
