/*
 * Defines requests as objects with a small state machine, and a queue that runs them in order. A
 * caller starts a command with Run; a subclass sends its request in Execute and calls Complete
 * when the reply arrives. A CommandList also needs regular Update calls, as these move it to the
 * next command.
 */
#pragma once

#include "kit/Kit.h"
#include "services/BackendClient.h"

#include <deque>

namespace KVB::Dravik {

/// A request to the backend, as an object that lives until its reply has come.
class GSCommandBase : public Owner {
public:
    enum class STATE { eInactive, eRunning, eComplete };

    // Virtual because CommandList deletes its commands through base pointers.
    virtual ~GSCommandBase();

    // Stays true after completion, unlike IsRunning.
    bool IsStarted() const { return m_State != STATE::eInactive; }
    bool IsRunning() const { return m_State == STATE::eRunning; }
    bool IsComplete() const { return m_State == STATE::eComplete; }

    void Run();
    virtual void Update() {}

protected:
    virtual void Execute() {}
    virtual void Complete() { m_State = STATE::eComplete; }

private:
    STATE m_State = STATE::eInactive;
};

class GSSetScoreCommand final : public GSCommandBase {
public:
    GSSetScoreCommand(int score, std::optional<std::string> country) : m_Score(score), m_Country(std::move(country)) {}

private:
    void Execute() override;
    void OnReply(const Services::Reply& reply);

    int m_Score;
    std::optional<std::string> m_Country;
};

class GSSendEventCommand final : public GSCommandBase {
public:
    /// Whether there were errors, and the reply's script data.
    using GSEventCallback = Listener<bool, const Services::Record&>;

    explicit GSSendEventCommand(std::string eventName, Services::Values attributes = {}, GSEventCallback callback = {})
        : m_Callback(std::move(callback)), m_Attributes(std::move(attributes)), m_EventName(std::move(eventName)) {}

private:
    void Execute() override;
    void OnReply(const Services::Reply& reply);

    GSEventCallback m_Callback;
    Services::Values m_Attributes;
    std::string m_EventName;
};

/// Runs commands one after the other.
class CommandList final : public GSCommandBase {
public:
    // The list takes ownership. A command added while the list runs gets its turn; one added after
    // completion waits for another Run.
    void AddNextCommand(std::unique_ptr<GSCommandBase> command) { m_CommandQueue.push_back(std::move(command)); }
    void Update() override;

private:
    // Needs at least one queued command: at throws std::out_of_range on an empty queue.
    void Execute() override { m_CommandQueue.at(0)->Run(); }
    void NextCommand();

    std::deque<std::unique_ptr<GSCommandBase>> m_CommandQueue;
};

} // namespace KVB::Dravik
