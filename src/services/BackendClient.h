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
    /// Nothing came back, so nobody knows whether the backend did what was asked.
    bool isLost = false;
};

using ReplyListener = Engine::Listener<const Reply&>;

/// The game's line to its backend. Every request is answered once, on the main thread, in a later frame.
class BackendClient : public Engine::Owner {
public:
    /// Starts out switched off.
    static BackendClient& Instance();

    /// See `Transport::Open`. Replies that are still under way are lost, at once: a spend or a grant among them is
    /// kept to be settled at the next login, as the game may be ending.
    void Connect(const std::string& where);
    void Connect(std::unique_ptr<Transport> transport, std::string name);

    /// Whether the backend answered when it was last asked. While it does not, it is asked again now and then.
    bool IsAvailable() const { return m_IsAvailable; }
    bool IsAuthenticated() const { return !m_Token.empty(); }
    /// What kept the backend from answering when it was last asked, where it is known.
    std::optional<Transport::Unreached> WhyUnavailable() const {
        return m_IsAvailable ? std::nullopt : m_Transport->LastFailure();
    }
    /// "embedded", "off" or the address of a server, as `Connect` was given it.
    const std::string& Where() const { return m_Where; }
    Identity& GetIdentity() { return m_Identity; }

    /// Logs this installation in; the other requests fail until that has succeeded.
    void AuthenticateDevice(ReplyListener onReply);
    void Send(std::string_view request, Values fields, ReplyListener onReply = {});
    void LogEvent(std::string eventKey, Values attributes = {}, ReplyListener onReply = {});
    /// What becomes of a request whose reply was lost, once the backend answers again.
    enum class IfLost {
        /// For a spend, which the player saw fail: it is given back, or withdrawn if it has not arrived yet.
        Undo,
        /// For a grant: it is sent again under the same id, which the backend applies only where it has not yet.
        Complete,
    };
    /// For a request that spends or grants: it carries an id of its own, by which the backend applies it at most once.
    /// Where its reply is lost, `onSettled` hears what became of it in the end. Such requests are kept in the data
    /// folder until then, and settled at the next login where the game ends first, or ends before the reply comes.
    void SendOnce(std::string_view request, Values fields, IfLost ifLost, ReplyListener onReply,
                  ReplyListener onSettled);
    /// For an event that grants.
    void LogEventOnce(std::string eventKey, Values attributes, ReplyListener onReply, ReplyListener onSettled);

    Engine::Signal<bool> onAvailability;
    /// Each time a server cannot be reached, with the reason.
    Engine::Signal<const Transport::Unreached&> onUnreached;
    /// With the player's id, ahead of the reply to the login.
    Engine::Signal<const std::string&> onAuthenticated;
    /// With the message's extension code and its data.
    Engine::Signal<const std::string&, const Record&> onScriptMessage;

private:
    struct Unsettled {
        std::string requestId;
        IfLost ifLost;
        /// What completes it.
        std::string body;
        ReplyListener onSettled;
        bool isAsked = false;
    };

    BackendClient() { Connect("off"); }

    /// Lets go of the transport, and of every reply still to come.
    void Disconnect();
    void SendBody(std::string body, ReplyListener onReply);
    void Receive(const std::optional<std::string>& body, const ReplyListener& onReply);
    void SetAvailable(bool available);
    Engine::Routine KeepInTouch();
    void Settle();
    void OnSettled(const std::string& requestId, const Reply& reply);
    void AddUnsettled(Unsettled unsettled);
    /// Those of other backends stay as they are.
    void KeepUnsettled() const;

    std::unique_ptr<Transport> m_Transport;
    /// Ends with a connection, and with it that connection's replies.
    std::unique_ptr<Engine::Owner> m_Connection;
    std::string m_Where;
    Identity m_Identity{""};
    std::string m_Token;
    bool m_IsAvailable = false;
    /// A knock of this connection waits for its answer.
    bool m_IsKnocking = false;
    std::vector<Unsettled> m_Unsettled;
    /// Spends and grants sent on this connection whose replies are still to come.
    std::vector<Unsettled> m_UnderWay;
    /// Requests of any kind sent on this connection whose replies are still to come.
    int m_Waiting = 0;
};

} // namespace Services
