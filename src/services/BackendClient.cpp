/*
 * Requests leave as JSON through the transport, and each reply returns by way of SendBody to
 * Receive, which updates availability and raises script messages before the request's own listener
 * is called. A request sent with SendOnce waits in m_UnderWay. If its reply is lost it moves to
 * m_Unsettled and unsettled.json, until Settle asks about it and OnSettled strikes it off.
 * Settling needs a login, so it is tried after one, whenever the backend comes back, and on the
 * rounds of KeepInTouch. All of this belongs to one connection, and Disconnect must run before
 * m_Where changes.
 */
#include "services/BackendClient.h"

#include "backend/Secrets.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"

#include <algorithm>

namespace Services {
namespace {

// Also the pace at which KeepInTouch lets Settle ask again about requests that got no outcome.
constexpr double kSecondsBetweenKnocks = 5;
constexpr std::size_t kRequestIdLength = 32;
/// Prizes come one a week; more in one reply are a backend that has lost its way.
constexpr std::size_t kMostMessagesInAReply = 4;

/// So many lost in a row are a backend long gone, and the oldest are let go.
constexpr std::size_t kMostUnsettled = 64;

std::filesystem::path UnsettledFile() {
    return Engine::Paths::Data() / "unsettled.json";
}

std::vector<Record> StoredUnsettled() {
    return Record::Parse(Engine::ReadWholeFile(UnsettledFile()).value_or("")).GetRecords("requests");
}

// Gives a lost reply an "error" field, so callers that only check HasErrors treat it as a failure;
// `isLost` tells it from a refusal.
const Record& Unreachable() {
    static const Record reply = Record::Parse(R"({"error": {"message": "unreachable"}})");
    return reply;
}

} // namespace

BackendClient& BackendClient::Instance() {
    static BackendClient client;
    return client;
}

void BackendClient::Connect(const std::string& where) {
    // The old one first, so that two never share a database.
    Disconnect();
    Connect(Transport::Open(where), where);
}

void BackendClient::Connect(std::unique_ptr<Transport> transport, std::string name) {
    // Does nothing after the other overload, which has disconnected already. For a caller that
    // brings its own transport it must come before m_Where changes, as lost requests are filed
    // under the old name.
    Disconnect();
    m_Transport = std::move(transport);
    m_Connection = std::make_unique<Engine::Owner>();
    m_Where = name;
    m_Identity = Identity(std::move(name));
    m_Token.clear();
    // These were written to the file as they were added. Those of this backend are read back
    // below, but without their `onSettled` listeners.
    m_Unsettled.clear();
    // A knock of the old connection never reports back, so a flag left set would stop all further
    // knocks.
    m_IsKnocking = false;
    if (m_Where != "off") {
        for (const Record& stored : StoredUnsettled())
            if (stored.GetString("backend") == m_Where)
                m_Unsettled.push_back({stored.GetString("requestId").value_or(""),
                                       stored.GetBool("undo").value_or(false) ? IfLost::Undo : IfLost::Complete,
                                       stored.GetString("body").value_or(""),
                                       {}});
    }
    SetAvailable(false);
    // Owned by the connection and not by the client, so that the loop ends with it and two never
    // run side by side.
    Engine::Routines::Start(*m_Connection, KeepInTouch());
}

Engine::Routine BackendClient::KeepInTouch() {
    for (;;) {
        // Any answer shows that the backend is there, even the refusal that this request gets. A knock behind one that
        // is still under way would only share its fate, and where time runs faster than the clock they would pile up.
        if (m_IsAvailable) {
            Settle();
        } else if (!m_IsKnocking) {
            // If the answer takes 12 seconds, the rounds at 5 and 10 send nothing. A lost knock
            // clears the flag too, since Receive calls the listener either way.
            m_IsKnocking = true;
            Send("Knock", {}, {this, [this](const Reply&) { m_IsKnocking = false; }});
        }
        co_await Engine::RealSeconds(kSecondsBetweenKnocks);
    }
}

void BackendClient::AuthenticateDevice(ReplyListener onReply) {
    const auto keepToken = [this, onReply](const Reply& reply) {
        if (!reply.HasErrors()) {
            // Must be set before Settle, which returns at once without a token. A refused login
            // leaves the earlier token as it was.
            m_Token = reply.fields.GetString("authToken").value_or("");
            // Ahead of the loads that the login brings, so that these find the outcomes.
            Settle();
            onAuthenticated(reply.fields.GetString("userId").value_or(""));
        }
        onReply(reply);
    };
    Send("DeviceAuthentication", {{"deviceSecret", m_Identity.DeviceSecret()}, {"region", Engine::Device().region}},
         {this, keepToken});
}

void BackendClient::Send(std::string_view request, Values fields, ReplyListener onReply) {
    // Added last, so it wins over a caller's field of the same name: ToJson keeps the last value
    // of a key.
    fields.emplace_back("request", std::string(request));
    SendBody(ToJson(fields), std::move(onReply));
}

void BackendClient::Disconnect() {
    if (!m_Transport)
        return;
    const std::size_t kept = m_UnderWay.size();
    // From here on these count as lost. Their `onReply` is not called any more; only the
    // settlement remembers them.
    for (Unsettled& unsettled : std::exchange(m_UnderWay, {}))
        AddUnsettled(std::move(unsettled));
    // Just before the transport gives up what it is doing.
    if (m_Waiting > 0 && m_Where != "off")
        Engine::Log::Info("[Backend] Leaves {} with {} requests unanswered, {} of them to be settled at the next login",
                          m_Where, m_Waiting, kept);
    // The callbacks of the dropped replies return before they count down, so the count is cleared
    // here.
    m_Waiting = 0;
    m_Transport.reset();
    m_Connection.reset();
}

void BackendClient::SendBody(std::string body, ReplyListener onReply) {
    ++m_Waiting;
    m_Transport->Send(m_Token, std::move(body), [this, connection = m_Connection->Life(), onReply](const auto& body) {
        // Checked before any member is touched: a late reply must neither lower the count of a
        // newer connection nor reach a listener.
        if (!connection.IsAlive())
            return;
        --m_Waiting;
        Receive(body, onReply);
    });
}

void BackendClient::LogEvent(std::string eventKey, Values attributes, ReplyListener onReply) {
    attributes.emplace_back("eventKey", std::move(eventKey));
    Send("LogEvent", std::move(attributes), std::move(onReply));
}

void BackendClient::SendOnce(std::string_view request, Values fields, IfLost ifLost, ReplyListener onReply,
                             ReplyListener onSettled) {
    const std::string requestId = Backend::NewSecret().substr(0, kRequestIdLength);
    fields.emplace_back("requestId", requestId);
    fields.emplace_back("request", std::string(request));
    std::string body = ToJson(fields);
    // Listed before the send, with the very body that goes out, so that a repeat carries the same
    // id.
    m_UnderWay.push_back({requestId, ifLost, body, std::move(onSettled)});
    const auto settleIfLost = [this, requestId, onReply](const Reply& reply) {
        // The entry is there without a check: only this listener and Disconnect take entries out,
        // and after Disconnect the reply no longer gets this far.
        const auto underWay = std::ranges::find(m_UnderWay, requestId, &Unsettled::requestId);
        Unsettled unsettled = std::move(*underWay);
        m_UnderWay.erase(underWay);
        // A refusal is an answer, so the request is then finished and `onSettled` stays silent. A
        // lost one is stored before the caller hears of it.
        if (reply.isLost)
            AddUnsettled(std::move(unsettled));
        onReply(reply);
    };
    SendBody(std::move(body), {this, settleIfLost});
}

void BackendClient::AddUnsettled(Unsettled unsettled) {
    // Nothing goes anywhere while the backend is off.
    if (m_Where == "off")
        return;
    // With 64 held, the next one pushes out the oldest, whose `onSettled` is then never called.
    if (m_Unsettled.size() == kMostUnsettled)
        m_Unsettled.erase(m_Unsettled.begin());
    m_Unsettled.push_back(std::move(unsettled));
    KeepUnsettled();
}

void BackendClient::LogEventOnce(std::string eventKey, Values attributes, ReplyListener onReply,
                                 ReplyListener onSettled) {
    attributes.emplace_back("eventKey", std::move(eventKey));
    SendOnce("LogEvent", std::move(attributes), IfLost::Complete, std::move(onReply), std::move(onSettled));
}

void BackendClient::Settle() {
    if (!IsAuthenticated())
        return;
    // The loop relies on replies coming in a later frame, as OnSettled erases from this list.
    for (Unsettled& unsettled : m_Unsettled) {
        if (std::exchange(unsettled.isAsked, true))
            continue;
        const ReplyListener onReply{this,
                                    [this, id = unsettled.requestId](const Reply& reply) { OnSettled(id, reply); }};
        // An undo is a new request that names the old id; a completion repeats the stored body
        // unchanged.
        if (unsettled.ifLost == IfLost::Undo)
            Send("SettleRequest", {{"requestId", unsettled.requestId}}, onReply);
        else
            SendBody(unsettled.body, onReply);
    }
}

void BackendClient::OnSettled(const std::string& requestId, const Reply& reply) {
    const auto unsettled = std::ranges::find(m_Unsettled, requestId, &Unsettled::requestId);
    // AddUnsettled may have dropped the entry as the oldest while the question was under way.
    if (unsettled == m_Unsettled.end())
        return;
    // Asked again later, whatever kept the backend from answering. A refusal to complete a request is its outcome.
    if (reply.isLost || (unsettled->ifLost == IfLost::Undo && reply.HasErrors())) {
        unsettled->isAsked = false;
        return;
    }
    // The answer to an undo wraps the original outcome. If that is missing, the record is empty
    // and HasErrors is true.
    const Reply outcome = unsettled->ifLost == IfLost::Undo ? Reply{reply.fields.GetRecord("outcome")} : reply;
    // Copied because the erase destroys the entry. The call comes last, when list and file are up
    // to date, since the listener may send requests itself.
    const ReplyListener onSettled = unsettled->onSettled;
    m_Unsettled.erase(unsettled);
    KeepUnsettled();
    onSettled(outcome);
}

// Rewrites the whole file. If it holds 1 and 2 for this backend and 3 for another, and only 2 is
// still unsettled, it ends up with 3 and 2.
void BackendClient::KeepUnsettled() const {
    std::vector<std::string> entries;
    for (const Record& stored : StoredUnsettled())
        if (stored.GetString("backend") != m_Where)
            entries.push_back(stored.Json());
    for (const Unsettled& unsettled : m_Unsettled)
        entries.push_back(ToJson({{"backend", m_Where},
                                  {"requestId", unsettled.requestId},
                                  {"undo", unsettled.ifLost == IfLost::Undo},
                                  {"body", unsettled.body}}));
    try {
        Engine::ReplaceFile(UnsettledFile(), fmt::format(R"({{"requests": [{}]}})", fmt::join(entries, ", ")));
    } catch (const std::system_error& failure) {
        Engine::Log::Error("[Backend] What became of lost requests will not be asked after this run: {}",
                           failure.what());
    }
}

void BackendClient::Receive(const std::optional<std::string>& body, const ReplyListener& onReply) {
    const Record fields = Record::Parse(body.value_or(""));
    // Text that is not a JSON object counts as no answer, just like a missing body. A body with an
    // "error" field still shows that the backend is there.
    SetAvailable(static_cast<bool>(fields));
    if (const std::optional<Transport::Unreached> failure = body ? std::nullopt : m_Transport->LastFailure())
        onUnreached(*failure);
    const std::vector<Record> messages = fields.GetRecords("messages");
    if (messages.size() > kMostMessagesInAReply)
        Engine::Log::Warning("[Backend] {} script messages in one reply; only the first {} are read", messages.size(),
                             kMostMessagesInAReply);
    for (std::size_t index = 0; index < std::min(messages.size(), kMostMessagesInAReply); ++index)
        onScriptMessage(messages[index].GetString("extCode").value_or(""), messages[index].GetRecord("data"));
    onReply({fields ? fields : Unreachable(), !fields});
}

void BackendClient::SetAvailable(bool available) {
    // The new value is in place before the signal, so listeners that ask IsAvailable get it.
    // Repeats of the same state raise nothing.
    if (available == std::exchange(m_IsAvailable, available))
        return;
    onAvailability(available);
    if (available)
        Settle();
}

} // namespace Services
