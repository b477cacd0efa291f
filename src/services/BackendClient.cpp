#include "services/BackendClient.h"

#include "engine/platform/Device.h"

namespace Services {
namespace {

constexpr double kSecondsBetweenKnocks = 5;

} // namespace

BackendClient& BackendClient::Instance() {
    static BackendClient client;
    return client;
}

void BackendClient::Connect(const std::string& where) {
    m_Transport.reset();
    Connect(Transport::Open(where), where);
}

void BackendClient::Connect(std::unique_ptr<Transport> transport, std::string name) {
    m_Transport = std::move(transport);
    m_Connection = std::make_unique<Engine::Owner>();
    m_Identity = Identity(std::move(name));
    m_Token.clear();
    SetAvailable(false);
    Engine::Routines::Start(*m_Connection, KeepInTouch());
}

Engine::Routine BackendClient::KeepInTouch() {
    for (;;) {
        // Any answer shows that the backend is there, even the refusal that this request gets.
        if (!m_IsAvailable)
            Send("Knock", {});
        co_await Engine::RealSeconds(kSecondsBetweenKnocks);
    }
}

void BackendClient::AuthenticateDevice(ReplyListener onReply) {
    const auto keepToken = [this, onReply](const Reply& reply) {
        if (!reply.HasErrors()) {
            m_Token = reply.fields.GetString("authToken").value_or("");
            onAuthenticated(reply.fields.GetString("userId").value_or(""));
        }
        onReply(reply);
    };
    Send("DeviceAuthentication", {{"deviceSecret", m_Identity.DeviceSecret()}, {"region", Engine::Device().region}},
         {this, keepToken});
}

void BackendClient::Send(std::string_view request, Values fields, ReplyListener onReply) {
    fields.emplace_back("request", std::string(request));
    m_Transport->Send(m_Token, ToJson(fields), [this, connection = m_Connection->Life(), onReply](const auto& body) {
        if (connection.IsAlive())
            Receive(body, onReply);
    });
}

void BackendClient::LogEvent(std::string eventKey, Values attributes, ReplyListener onReply) {
    attributes.emplace_back("eventKey", std::move(eventKey));
    Send("LogEvent", std::move(attributes), std::move(onReply));
}

void BackendClient::Receive(const std::optional<std::string>& body, const ReplyListener& onReply) {
    const Record fields = Record::Parse(body.value_or(""));
    SetAvailable(static_cast<bool>(fields));
    for (const Record& message : fields.GetRecords("messages"))
        onScriptMessage(message.GetString("extCode").value_or(""), message.GetRecord("data"));
    onReply({fields ? fields : Record::Parse(R"({"error": {"message": "unreachable"}})")});
}

void BackendClient::SetAvailable(bool available) {
    if (available != std::exchange(m_IsAvailable, available))
        onAvailability(available);
}

} // namespace Services
