#pragma once

#include "engine/core/Routine.h"
#include "services/Identity.h"
#include "services/Record.h"
#include "services/Transport.h"

namespace Services {

/// A backend's answer. A backend that cannot be reached answers with errors too.
struct Reply {
    bool HasErrors() const { return !fields || fields.ContainsKey("error"); }
    std::string ErrorsAsJson() const { return fields.GetRecord("error").Json(); }
    /// What an event or a login has to say.
    Record ScriptData() const { return fields.GetRecord("scriptData"); }

    Record fields;
};

using ReplyListener = Engine::Listener<const Reply&>;

/// The game's line to its backend. Every request is answered once, on the main thread, in a later frame.
class BackendClient : public Engine::Owner {
public:
    /// Starts out switched off.
    static BackendClient& Instance();

    /// See `Transport::Open`. Replies that are still under way are dropped.
    void Connect(const std::string& where);
    void Connect(std::unique_ptr<Transport> transport, std::string name);

    /// Whether the backend answered when it was last asked. While it does not, it is asked again now and then.
    bool IsAvailable() const { return m_IsAvailable; }
    bool IsAuthenticated() const { return !m_Token.empty(); }
    Identity& GetIdentity() { return m_Identity; }

    /// Logs this installation in; the other requests fail until that has succeeded.
    void AuthenticateDevice(ReplyListener onReply);
    void Send(std::string_view request, Values fields, ReplyListener onReply = {});
    void LogEvent(std::string eventKey, Values attributes = {}, ReplyListener onReply = {});

    Engine::Signal<bool> onAvailability;
    /// With the player's id, ahead of the reply to the login.
    Engine::Signal<const std::string&> onAuthenticated;
    /// With the message's extension code and its data.
    Engine::Signal<const std::string&, const Record&> onScriptMessage;

private:
    BackendClient() { Connect("off"); }

    void Receive(const std::optional<std::string>& body, const ReplyListener& onReply);
    void SetAvailable(bool available);
    Engine::Routine KeepInTouch();

    std::unique_ptr<Transport> m_Transport;
    /// Ends with a connection, and with it that connection's replies.
    std::unique_ptr<Engine::Owner> m_Connection;
    Identity m_Identity{""};
    std::string m_Token;
    bool m_IsAvailable = false;
};

} // namespace Services
