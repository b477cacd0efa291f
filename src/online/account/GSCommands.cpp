/*
 * Sends scores and events to the backend, and steps a list of commands from one to the next. Run
 * marks a command as running and calls Execute; the reply handler marks it complete, and
 * CommandList::Update notices that on a later call.
 */
#include "online/account/GSCommands.h"

#include "online/GameSparksManager.h"

namespace KVB::Dravik {

using Services::BackendClient;

GSCommandBase::~GSCommandBase() {
    Log::Info("Command Destroyed...");
}

void GSCommandBase::Run() {
    // Set before Execute, because a reply that came at once would otherwise have its eComplete
    // overwritten.
    m_State = STATE::eRunning;
    Execute();
}

void GSSetScoreCommand::Execute() {
    // Without a country the COUNTRY attribute is still sent, as null.
    const Services::Value country = m_Country ? Services::Value(*m_Country) : nullptr;
    BackendClient::Instance().LogEvent("SUBMIT_SCORE",
                                       {{"SUBMIT_SCORE", std::to_string(m_Score)}, {"COUNTRY", country}},
                                       {this, &GSSetScoreCommand::OnReply});
}

void GSSetScoreCommand::OnReply(const Services::Reply& reply) {
    Log::Write(LogType::Log, reply.HasErrors() ? "Error Posting Score..." : "Score Posted Successfully...");
    Complete();
}

void GSSendEventCommand::Execute() {
    // These give hint cards, or the day's claim.
    if (m_EventName.starts_with("AWARD_") || m_EventName == "COLLECT_REWARD_1_3")
        return BackendClient::Instance().LogEventOnce(m_EventName, m_Attributes, {this, &GSSendEventCommand::OnReply},
                                                      GameSparksManager::SettlementOf(m_EventName));
    BackendClient::Instance().LogEvent(m_EventName, m_Attributes, {this, &GSSendEventCommand::OnReply});
}

void GSSendEventCommand::OnReply(const Services::Reply& reply) {
    Log::Write(LogType::Log, reply.HasErrors() ? "Error Posting Event..." : "Event Posted Successfully...");
    // Complete comes first, so the callback already sees a finished command; the exchange empties
    // m_Callback before the call.
    Complete();
    std::exchange(m_Callback, {})(reply.HasErrors(), reply.ScriptData());
}

void CommandList::Update() {
    // A running list has a command at its front, since NextCommand completes the list once the
    // queue is empty. Popping here destroys the command outside its own reply handler.
    if (IsRunning() && m_CommandQueue.front()->IsComplete()) {
        m_CommandQueue.pop_front();
        NextCommand();
    }
}

void CommandList::NextCommand() {
    if (m_CommandQueue.empty())
        Complete();
    else
        Execute();
}

} // namespace KVB::Dravik
