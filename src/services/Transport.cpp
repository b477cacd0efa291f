#include "services/Transport.h"

#include "backend/Database.h"
#include "backend/Service.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace Services {
namespace {

using namespace std::chrono_literals;

void Answer(Transport::Done done, std::optional<std::string> reply) {
    Engine::MainThread::Post([done = std::move(done), reply = std::move(reply)] { done(reply); });
}

class NoTransport final : public Transport {
public:
    NoTransport() = default;
    /// For an embedded backend that cannot be opened: its reason stands for every reply.
    explicit NoTransport(std::string reason)
        : m_Failure(Unreached{{}, Engine::HttpFailure::Other, std::move(reason)}) {}

private:
    void Send(std::string, std::string, Done done) override { Answer(std::move(done), std::nullopt); }
    std::optional<Unreached> LastFailure() const override { return m_Failure; }

    std::optional<Unreached> m_Failure;
};

void SayOffline(std::string_view why) {
    Engine::Log::Error("[Backend] The database cannot be used, so the game plays offline: {}", why);
}

struct Request {
    std::string token;
    std::string body;
    Transport::Done done;
};

/// Serves each request at once, so that a seeded run gets its replies in the same frames every time. Where another
/// process holds the database, no frame waits for it: the request waits on a thread of its own, and those that follow
/// queue up behind it. Where it holds the file from the start, that thread opens it. Ending the transport ends any
/// wait at once, and leaves what was under way unanswered.
class EmbeddedTransport final : public Transport {
public:
    EmbeddedTransport() {
        try {
            m_Service = Open(false);
        } catch (const std::exception& failure) {
            if (!Backend::Database::IsBusy(failure))
                throw;
        }
        m_Worker = std::jthread([this](std::stop_token stop) { Work(stop); });
    }

    ~EmbeddedTransport() override { m_Stop.Raise(); }

private:
    std::unique_ptr<Backend::Service> Open(bool waits) const {
        return std::make_unique<Backend::Service>(Engine::Paths::Data() / "backend.db", Engine::Time::UtcNow,
                                                  Backend::Limits::ForOnePlayer(), waits, &m_Stop);
    }

    std::optional<Unreached> LastFailure() const override {
        const std::scoped_lock lock(m_Mutex);
        return m_Failure;
    }

    void Send(std::string token, std::string body, Done done) override {
        // Only this thread adds to the queue, and the worker empties it only once it is done with the service.
        std::unique_lock lock(m_Mutex);
        if (m_Queue.empty() && m_Service) {
            lock.unlock();
            if (std::optional<std::string> reply = m_Service->HandleUnlessBusy(token, body))
                return Answer(std::move(done), std::move(reply));
            lock.lock();
        }
        m_Queue.push_back({std::move(token), std::move(body), std::move(done)});
        m_Wake.notify_one();
    }

    void Work(std::stop_token stop) {
        std::unique_lock lock(m_Mutex);
        while (m_Wake.wait(lock, stop, [this] { return !m_Queue.empty(); }) && !stop.stop_requested()) {
            const Request& request = m_Queue.front();
            lock.unlock();
            std::optional<std::string> reply = Serve(request);
            lock.lock();
            // Where the file cannot be had, what queued up behind would only wait for the same failure.
            for (std::size_t count = reply ? 1 : m_Queue.size(); count > 0; --count, m_Queue.pop_front())
                Answer(std::move(m_Queue.front().done), reply);
        }
    }

    /// None where the database cannot be had, or the transport ends.
    std::optional<std::string> Serve(const Request& request) {
        if (!m_Service && !LastFailure()) {
            try {
                std::unique_ptr<Backend::Service> service = Open(true);
                const std::scoped_lock lock(m_Mutex);
                m_Service = std::move(service);
            } catch (const std::exception& failure) {
                if (m_Stop.IsRaised())
                    return std::nullopt;
                if (Backend::Database::IsBusy(failure)) {
                    // As the backend says of a request that waited in vain; the log is the main thread's.
                    std::fprintf(stderr, "[Backend] %s\n", failure.what());
                } else {
                    const std::scoped_lock lock(m_Mutex);
                    m_Failure = Unreached{{}, Engine::HttpFailure::Other, failure.what()};
                    Engine::MainThread::Post([message = std::string(failure.what())] { SayOffline(message); });
                }
            }
        }
        if (!m_Service)
            return std::nullopt;
        std::string reply = m_Service->Handle(request.token, request.body);
        return m_Stop.IsRaised() ? std::nullopt : std::optional(std::move(reply));
    }

    Backend::StopSignal m_Stop;
    /// Set once, by whichever thread opens the file.
    std::unique_ptr<Backend::Service> m_Service;
    /// The file is there but cannot be used: the worker no longer tries it, and the player is told why.
    std::optional<Unreached> m_Failure;
    mutable std::mutex m_Mutex;
    std::condition_variable_any m_Wake;
    std::deque<Request> m_Queue;
    std::jthread m_Worker;
};

/// Talks to a server from a thread of its own, over one connection that it keeps open.
class HttpTransport final : public Transport {
public:
    explicit HttpTransport(std::string address) : m_Url(std::move(address)) {
        if (m_Url.ends_with('/'))
            m_Url.pop_back();
        m_Server = m_Url.substr(m_Url.find("://") + 3);
        m_Server = m_Server.substr(0, m_Server.find('/'));
        m_Url += Backend::kRequestPath;
        m_Worker = std::jthread([this](std::stop_token stop) { Work(stop); });
    }

    /// Does not sit out an exchange under way, whatever it waits for.
    ~HttpTransport() override {
        m_Worker.request_stop();
        m_Client.Interrupt();
    }

private:
    void Send(std::string token, std::string body, Done done) override {
        const std::scoped_lock lock(m_Mutex);
        m_Queue.push_back({std::move(token), std::move(body), std::move(done)});
        m_Wake.notify_one();
    }

    std::optional<Unreached> LastFailure() const override {
        const std::scoped_lock lock(m_Mutex);
        return m_Failure;
    }

    /// Logs each change of cause once, rather than every knock that meets it. The lock is held.
    void Note(const Engine::HttpReply& reply) {
        std::optional<Unreached> failure;
        if (!reply.error.empty())
            failure = Unreached{m_Server, reply.failure, reply.error};
        const bool hasChanged = failure ? !m_Failure || m_Failure->detail != failure->detail : m_Failure.has_value();
        m_Failure = std::move(failure);
        if (!hasChanged)
            return;
        Engine::MainThread::Post([server = m_Server, detail = m_Failure ? m_Failure->detail : std::string()] {
            if (detail.empty())
                Engine::Log::Info("[Backend] {} answers again", server);
            else
                Engine::Log::Warning("[Backend] The server {} cannot be reached: {}", server, detail);
        });
    }

    void Work(std::stop_token stop) {
        std::unique_lock lock(m_Mutex);
        while (m_Wake.wait(lock, stop, [this] { return !m_Queue.empty(); })) {
            const Request request = m_Queue.front();
            lock.unlock();
            Engine::HttpReply reply = m_Client.Exchange(
                {m_Url, {"Authorization: Bearer " + request.token, "Content-Type: application/json"}, request.body},
                kLimits);
            lock.lock();
            Note(reply);
            const std::optional<std::string> answer =
                reply.error.empty() ? std::optional(std::move(reply.body)) : std::nullopt;
            // What queued up behind a failure would only wait for the same failure, each in its turn.
            for (std::size_t count = answer ? 1 : m_Queue.size(); count > 0; --count, m_Queue.pop_front())
                Answer(std::move(m_Queue.front().done), answer);
        }
    }

    /// The backend's longest reply, a full page of a leaderboard with the longest names, is some 22 KB; a server's
    /// headers are a handful of short lines.
    static constexpr Engine::HttpLimits kLimits{
        .bytes = 256 << 10, .time = 9s, .connectTime = 3s, .headerBytes = 8 << 10, .headerLines = 32, .redirects = 0};

    std::string m_Url;
    std::string m_Server;
    Engine::HttpClient m_Client;
    mutable std::mutex m_Mutex;
    std::optional<Unreached> m_Failure;
    std::condition_variable_any m_Wake;
    std::deque<Request> m_Queue;
    std::jthread m_Worker;
};

} // namespace

std::unique_ptr<Transport> Transport::Open(const std::string& where) {
    if (Engine::IsWebAddress(where))
        return std::make_unique<HttpTransport>(where);
    if (where == "off")
        return std::make_unique<NoTransport>();
    if (where != "embedded")
        throw std::runtime_error("The backend must be \"embedded\", \"off\" or an http(s) address.");
    try {
        return std::make_unique<EmbeddedTransport>();
    } catch (const std::exception& failure) {
        SayOffline(failure.what());
        return std::make_unique<NoTransport>(failure.what());
    }
}

} // namespace Services
