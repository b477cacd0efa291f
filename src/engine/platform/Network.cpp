#include "engine/platform/Network.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <future>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <poll.h>

namespace Engine {
namespace {

/// Keeps a worker until it has finished, so that nobody waits for an abandoned one before the program ends.
void RunInBackground(std::function<void()> work) {
    static std::vector<std::future<void>> workers;
    std::erase_if(workers,
                  [](auto& worker) { return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    workers.push_back(std::async(std::launch::async, std::move(work)));
}

/// A write to a connection that was just cut must fail, not end the program.
void IgnoreBrokenPipesOnThisThread() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

} // namespace

std::size_t PathStart(std::string_view url) {
    return std::min(url.find_first_of("/?#", url.find("//") + 2), url.size());
}

bool IsWebAddress(std::string_view url) {
    return (url.starts_with("http://") || url.starts_with("https://")) && PathStart(url) > url.find("//") + 2 &&
           std::ranges::none_of(url, [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

bool IsNetworkReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> interfaces(list, &freeifaddrs);
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        if ((family == AF_INET || family == AF_INET6) &&
            (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING)
            return true;
    }
    return false;
}

/// The worker's side of a download. `error` and `bytes` are the worker's until `isFinished` is set.
class Download::Transfer {
public:
    void Run(const std::string& url, DownloadLimits limits) {
        IgnoreBrokenPipesOnThisThread();
        try {
            Fetch(url, limits);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        Watch(Descriptor());
        isFinished = true;
    }

    /// Wakes the worker from whatever it waits for on the connection.
    void Abandon() {
        const std::lock_guard lock(m_Mutex);
        m_IsAbandoned = true;
        CutIfAbandoned();
    }

    std::atomic<bool> isFinished = false;
    std::string error;
    std::string bytes;

private:
    void Fetch(const std::string& url, DownloadLimits limits) {
        const std::size_t pathStart = PathStart(url);
        std::string path = url.substr(pathStart, url.find('#') - pathStart);
        if (!path.starts_with('/'))
            path.insert(path.begin(), '/');

        httplib::Client client(url.substr(0, pathStart));
        client.enable_server_certificate_verification(true);
        client.set_follow_location(true);
        client.set_url_encode(false);
        client.set_connection_timeout(limits.time);
        client.set_read_timeout(limits.time);
        client.set_socket_options([this](int socket) { Watch(Descriptor(fcntl(socket, F_DUPFD_CLOEXEC, 0))); });
        const httplib::Result result = client.Get(path, [&](const char* data, std::size_t size) {
            if (size > limits.bytes - bytes.size()) {
                error = "larger than " + std::to_string(limits.bytes) + " bytes";
                return false;
            }
            bytes.append(data, size);
            return !m_IsAbandoned;
        });
        if (result && result->status != 200)
            error = "HTTP " + std::to_string(result->status);
        else if (!result && error.empty())
            error = httplib::to_string(result.error());
    }

    void Watch(Descriptor connection) {
        const std::lock_guard lock(m_Mutex);
        m_Connection = std::move(connection);
        CutIfAbandoned();
    }

    void CutIfAbandoned() {
        if (m_IsAbandoned && m_Connection)
            shutdown(m_Connection.Number(), SHUT_RDWR);
    }

    std::mutex m_Mutex;
    Descriptor m_Connection;
    std::atomic<bool> m_IsAbandoned = false;
};

Download::Download(std::string url, DownloadLimits limits)
    : m_Deadline(std::chrono::steady_clock::now() + limits.time) {
    if (!IsWebAddress(url)) {
        m_Error = "not an http(s) address";
        return;
    }
    m_Transfer = std::make_shared<Transfer>();
    RunInBackground([transfer = m_Transfer, url = std::move(url), limits] { transfer->Run(url, limits); });
}

Download::~Download() {
    if (m_Transfer)
        m_Transfer->Abandon();
}

bool Download::IsDone() {
    if (!m_Transfer)
        return true;
    if (m_Transfer->isFinished) {
        m_Error = std::move(m_Transfer->error);
        if (m_Error.empty())
            m_Bytes = std::move(m_Transfer->bytes);
    } else if (std::chrono::steady_clock::now() >= m_Deadline) {
        m_Transfer->Abandon();
        m_Error = "timed out";
    } else {
        return false;
    }
    m_Transfer.reset();
    return true;
}

Ping::Ping(const std::string& address) {
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), "443", &hints, &found) != 0)
        return;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> host(found, &freeaddrinfo);

    Descriptor knock(socket(host->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (connect(knock.Number(), host->ai_addr, host->ai_addrlen) == 0 || errno == ECONNREFUSED)
        m_HasAnswered = true;
    else if (errno == EINPROGRESS)
        m_Socket = std::move(knock);
}

bool Ping::IsDone() {
    if (pollfd watched{m_Socket.Number(), POLLOUT, 0}; m_Socket && poll(&watched, 1, 0) > 0) {
        int error = 0;
        socklen_t size = sizeof error;
        getsockopt(m_Socket.Number(), SOL_SOCKET, SO_ERROR, &error, &size);
        m_HasAnswered = error == 0 || error == ECONNREFUSED;
        m_Socket = Descriptor();
    }
    return m_HasAnswered;
}

} // namespace Engine
