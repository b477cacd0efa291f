#include "services/Transport.h"

#include "backend/Service.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Network.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <thread>

namespace Services {
namespace {

using namespace std::chrono_literals;

void Answer(Transport::Done done, std::optional<std::string> reply) {
    Engine::MainThread::Post([done = std::move(done), reply = std::move(reply)] { done(reply); });
}

class NoTransport final : public Transport {
    void Send(std::string, std::string, Done done) override { Answer(std::move(done), std::nullopt); }
};

struct Request {
    std::string token;
    std::string body;
    Transport::Done done;
};

/// Serves each request at once, so that a seeded run gets its replies in the same frames every time. Where another
/// process holds the database, no frame waits for it: the request waits on a thread of its own, and those that follow
/// queue up behind it.
class EmbeddedTransport final : public Transport {
    void Send(std::string token, std::string body, Done done) override {
        // Only this thread adds to the queue, and the worker empties it only once it is done with the service.
        if (std::unique_lock lock(m_Mutex); m_Queue.empty()) {
            lock.unlock();
            if (std::optional<std::string> reply = m_Service.HandleUnlessBusy(token, body))
                return Answer(std::move(done), std::move(reply));
            lock.lock();
            m_Queue.push_back({std::move(token), std::move(body), std::move(done)});
        } else {
            m_Queue.push_back({std::move(token), std::move(body), std::move(done)});
        }
        m_Wake.notify_one();
    }

    void Work(std::stop_token stop) {
        std::unique_lock lock(m_Mutex);
        while (m_Wake.wait(lock, stop, [this] { return !m_Queue.empty(); })) {
            Request& request = m_Queue.front();
            lock.unlock();
            std::string reply = m_Service.Handle(request.token, request.body);
            lock.lock();
            Answer(std::move(m_Queue.front().done), std::move(reply));
            m_Queue.pop_front();
        }
    }

    Backend::Service m_Service{Engine::Paths::Data() / "backend.db", Engine::Time::UtcNow};
    std::mutex m_Mutex;
    std::condition_variable_any m_Wake;
    std::deque<Request> m_Queue;
    std::jthread m_Worker{[this](std::stop_token stop) { Work(stop); }};
};

/// Talks to a server from a thread of its own.
class HttpTransport final : public Transport {
public:
    explicit HttpTransport(const std::string& address)
        : m_Client(address.substr(0, Engine::PathStart(address))), m_Path(address.substr(Engine::PathStart(address))) {
        if (m_Path.ends_with('/'))
            m_Path.pop_back();
        m_Path += Backend::kRequestPath;
        m_Client.set_tcp_nodelay(true);
        m_Client.set_connection_timeout(kConnectTime);
        m_Client.set_read_timeout(kReplyTime);
        m_Client.set_write_timeout(kReplyTime);
        m_Client.set_socket_options([this](int socket) { KeepSocket(socket); });
        m_Watchdog = std::jthread([this](std::stop_token stop) { Watch(stop); });
        m_Worker = std::jthread([this](std::stop_token stop) { Work(stop); });
    }

    /// The client's own stop() would first sit out a connection or a handshake that hangs.
    ~HttpTransport() override {
        m_Worker.request_stop();
        m_Watchdog.request_stop();
        const std::scoped_lock lock(m_Mutex);
        m_IsClosing = true;
        CutOff();
    }

private:
    using Clock = std::chrono::steady_clock;

    static constexpr auto kConnectTime = 3s;
    static constexpr auto kReplyTime = 6s;
    static constexpr std::size_t kLongestReply = 1 << 20;

    void Send(std::string token, std::string body, Done done) override {
        const std::scoped_lock lock(m_Mutex);
        m_Queue.push_back({std::move(token), std::move(body), std::move(done)});
        m_Wake.notify_one();
    }

    /// Keeps a duplicate, as the client may close its own descriptor at any moment.
    void KeepSocket(int socket) {
        const std::scoped_lock lock(m_Mutex);
        m_Socket = Engine::Descriptor(fcntl(socket, F_DUPFD_CLOEXEC, 0));
        if (m_IsClosing)
            shutdown(socket, SHUT_RDWR);
    }

    void CutOff() {
        if (m_Socket)
            shutdown(m_Socket.Number(), SHUT_RDWR);
    }

    /// The client's own time-outs count from the last byte that came, which a server can send one at a time.
    void Watch(std::stop_token stop) {
        std::unique_lock lock(m_Mutex);
        while (!stop.stop_requested()) {
            if (!m_Deadline) {
                m_DeadlineSet.wait(lock, stop, [this] { return m_Deadline.has_value(); });
                continue;
            }
            const Clock::time_point deadline = *m_Deadline;
            if (!m_DeadlineSet.wait_until(lock, stop, deadline, [&] { return m_Deadline != deadline; })) {
                CutOff();
                m_Deadline.reset();
            }
        }
    }

    void Work(std::stop_token stop) {
        std::unique_lock lock(m_Mutex);
        while (m_Wake.wait(lock, stop, [this] { return !m_Queue.empty(); }) && !stop.stop_requested()) {
            const Request request = m_Queue.front();
            m_Deadline = Clock::now() + kConnectTime + kReplyTime;
            m_DeadlineSet.notify_one();
            lock.unlock();
            const std::optional<std::string> reply = Exchange(request);
            lock.lock();
            m_Deadline.reset();
            m_DeadlineSet.notify_one();
            // What queued up behind a failure would only wait for the same failure, each in its turn.
            for (std::size_t count = reply ? 1 : m_Queue.size(); count > 0; --count, m_Queue.pop_front())
                Answer(std::move(m_Queue.front().done), reply);
        }
    }

    std::optional<std::string> Exchange(const Request& request) {
        std::string reply;
        httplib::Request message;
        message.method = "POST";
        message.path = m_Path;
        message.headers = {{"Authorization", "Bearer " + request.token}, {"Content-Type", "application/json"}};
        message.body = request.body;
        message.content_receiver = [&](const char* bytes, std::size_t count, std::uint64_t, std::uint64_t) {
            reply.append(bytes, count);
            return reply.size() <= kLongestReply;
        };
        const httplib::Result result = m_Client.send(message);
        return result && result->status == 200 ? std::optional(reply) : std::nullopt;
    }

    httplib::Client m_Client;
    std::string m_Path;
    std::mutex m_Mutex;
    std::condition_variable_any m_Wake;
    std::deque<Request> m_Queue;
    Engine::Descriptor m_Socket;
    bool m_IsClosing = false;
    /// When the exchange under way is given up.
    std::optional<Clock::time_point> m_Deadline;
    std::condition_variable_any m_DeadlineSet;
    std::jthread m_Watchdog;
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
        Engine::Log::Error("[Backend] The database cannot be used, so the game plays offline: {}", failure.what());
        return std::make_unique<NoTransport>();
    }
}

} // namespace Services
