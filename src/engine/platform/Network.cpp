/*
 * Runs HTTP exchanges within bounds on time and size, and finds out whether the machine has a
 * network or an address answers. `HttpClient::Exchange` drives a curl transfer and blocks its
 * thread until that ends or another thread calls `Interrupt`. A `Download` leaves such an exchange
 * to a background worker: both share a `Transfer`, whose atomic flag hands over the result, and
 * the owner polls `IsDone`. `Ping` works without a thread, by polling a socket that does not
 * block.
 */
#include "engine/platform/Network.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <future>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

namespace Engine {
namespace {

/// Keeps a worker until it has finished, so that nobody waits for an abandoned one before the program ends.
void RunInBackground(std::function<void()> work) {
    static std::vector<std::future<void>> workers;
    // The future of `std::async` waits in its destructor, so erasing an unfinished one would block
    // the caller. The list has no lock, so calls must not overlap.
    std::erase_if(workers,
                  [](auto& worker) { return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    workers.push_back(std::async(std::launch::async, std::move(work)));
}

/// A write to a connection that was just cut must fail, not end the program.
void IgnoreBrokenPipesOnThisThread() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    // The mask holds for the calling thread alone, so each thread that runs an exchange has to set
    // it. With the signal blocked, the write fails with EPIPE instead.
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
        // An interface may come without an address, and then has no family to read.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        // The comparison asks for two things at once: running is set and loopback is not.
        if ((family == AF_INET || family == AF_INET6) &&
            (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING)
            return true;
    }
    return false;
}

struct HttpClient::Handles {
    Handles() {
        // Being static, this runs once for the process, however many clients are made. If it
        // failed, later clients throw as well.
        static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (started == CURLE_OK) {
            multi.reset(curl_multi_init());
            easy.reset(curl_easy_init());
        }
        if (!multi || !easy)
            throw std::runtime_error("HTTP cannot be used");
    }

    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{nullptr, &curl_multi_cleanup};
    /// Out of `multi` and without options between exchanges; it keeps its TLS sessions, and `multi` the connections.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{nullptr, &curl_easy_cleanup};
    // Set from another thread and not cleared by an exchange: after an interrupt, further
    // exchanges on this client end as abandoned.
    std::atomic<bool> isInterrupted = false;
};

namespace {

/// What an exchange has taken in so far, and which bound it crossed.
struct Intake {
    const HttpLimits& limits;
    std::size_t headerBytes = 0;
    std::size_t headerLines = 0;
    /// The last line was the blank one that ends a reply's headers.
    bool isBetweenReplies = true;
    std::string body;
    std::string error;

    static std::size_t TakeHeader(char* bytes, std::size_t, std::size_t count, void* data) {
        Intake& intake = *static_cast<Intake*>(data);
        intake.isBetweenReplies = std::string_view(bytes, count) == "\r\n";
        // The counts are not reset between replies, so the headers of redirects use up the same
        // bounds as those of the last reply.
        intake.headerBytes += count;
        if (++intake.headerLines > intake.limits.headerLines)
            intake.error = fmt::format("more than {} header lines", intake.limits.headerLines);
        else if (intake.headerBytes > intake.limits.headerBytes)
            intake.error = fmt::format("headers larger than {} bytes", intake.limits.headerBytes);
        // Any other count than the one given ends the transfer.
        return intake.error.empty() ? count : 0;
    }

    static std::size_t TakeBody(char* bytes, std::size_t, std::size_t count, void* data) {
        Intake& intake = *static_cast<Intake*>(data);
        // `body` never outgrows the bound, so the subtraction cannot wrap, while a sum could. With
        // a bound of 100 and 90 bytes held, 10 more are taken and 11 are refused.
        if (count > intake.limits.bytes - intake.body.size()) {
            intake.error = TooLarge(intake.limits);
            return 0;
        }
        intake.body.append(bytes, count);
        return count;
    }

    static std::string TooLarge(const HttpLimits& limits) { return fmt::format("larger than {} bytes", limits.bytes); }
};

std::string Explain(CURLcode result, const Intake& intake, const char* detail) {
    // A callback that refuses data shows up in curl as a mere write error, so the reason noted by
    // `Intake` goes first.
    if (!intake.error.empty())
        return intake.error;
    switch (result) {
    case CURLE_OUT_OF_MEMORY:
        // The client holds each header line whole, up to a bound of its own.
        return intake.isBetweenReplies ? curl_easy_strerror(result) : "a header line too long";
    case CURLE_FILESIZE_EXCEEDED: return Intake::TooLarge(intake.limits);
    case CURLE_TOO_MANY_REDIRECTS: return fmt::format("more than {} redirects", intake.limits.redirects);
    case CURLE_OPERATION_TIMEDOUT: return "timed out";
    case CURLE_ABORTED_BY_CALLBACK: return "abandoned";
    case CURLE_PEER_FAILED_VERIFICATION: return fmt::format("certificate verification failed: {}", detail);
    default: return *detail ? detail : curl_easy_strerror(result);
    }
}

HttpFailure KindOf(CURLcode result) {
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST: return HttpFailure::UnknownHost;
    case CURLE_COULDNT_CONNECT: return HttpFailure::Refused;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR: return HttpFailure::Certificate;
    case CURLE_OPERATION_TIMEDOUT: return HttpFailure::TimedOut;
    default: return HttpFailure::Other;
    }
}

} // namespace

HttpClient::HttpClient() : m_Handles(std::make_unique<Handles>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::Interrupt() {
    // The flag must be set before the wake-up, or the loop could wake, find nothing changed and go
    // back to sleep.
    m_Handles->isInterrupted = true;
    curl_multi_wakeup(m_Handles->multi.get());
}

HttpReply HttpClient::Exchange(const HttpRequest& request, const HttpLimits& limits) {
    IgnoreBrokenPipesOnThisThread();
    CURL* const easy = m_Handles->easy.get();
    Intake intake{limits};
    std::array<char, CURL_ERROR_SIZE> detail{};
    // No request of ours is large enough to be worth asking whether the server wants it.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    for (const std::string& header : request.headers)
        headers = curl_slist_append(headers, header.c_str());
    // curl does not copy the list, so it has to live until the transfer is over.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);

    // No compressed reply is asked for, so none unpacks into more than the bounds allow.
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Without this bound on schemes, a redirect decides for itself which of curl's other protocols
    // is used next.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, limits.redirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits.redirects));
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    // The whole exchange, however slowly the bytes come; the connection includes the TLS handshake.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.time.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min(limits.connectTime, limits.time).count()));
    // Keeps curl from using signals, which do not mix with several threads. It then leaves SIGPIPE
    // alone too, hence the call at the top.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The player's proxy settings are not the game's.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    if (const char* file = std::getenv("SSL_CERT_FILE"))
        curl_easy_setopt(easy, CURLOPT_CAINFO, file);
    if (const char* folder = std::getenv("SSL_CERT_DIR"))
        curl_easy_setopt(easy, CURLOPT_CAPATH, folder);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Intake::TakeHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &intake);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Intake::TakeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &intake);
    // Refuses a reply that announces too great a length before its body is read; `TakeBody`
    // catches those that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.bytes));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, detail.data());
    if (request.body) {
        // Setting the body makes this a POST. The size is given apart because the body may contain
        // zero bytes, and the data is not copied, so `request` must outlive the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body->data());
    }

    // Stands if an interrupt ends the loop before curl reports a result, and is explained as
    // "abandoned".
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    curl_multi_add_handle(m_Handles->multi.get(), easy);
    for (bool isDone = false; !isDone && !m_Handles->isInterrupted;) {
        int running = 0;
        curl_multi_perform(m_Handles->multi.get(), &running);
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(m_Handles->multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                isDone = true;
            }
        }
        // Sleeps until a socket has something to do, `Interrupt` wakes it or a second has passed.
        if (!isDone)
            curl_multi_poll(m_Handles->multi.get(), nullptr, 0, 1000, nullptr);
    }
    // Only the easy handle leaves; open connections stay with `multi` for the next exchange.
    curl_multi_remove_handle(m_Handles->multi.get(), easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // So that the handle points at nothing of this call's once it returns.
    curl_easy_reset(easy);

    if (result != CURLE_OK)
        return {Explain(result, intake, detail.data()), {}, KindOf(result)};
    // Only 200 counts as success: a 204 also comes back as an error, "HTTP 204", without a body.
    if (status != 200)
        return {fmt::format("HTTP {}", status), {}};
    return {{}, std::move(intake.body)};
}

/// The worker's side of a download. `error` and `bytes` are the worker's until `isFinished` is set.
class Download::Transfer {
public:
    void Run(const std::string& url, const HttpLimits& limits) {
        HttpReply reply = m_Client.Exchange({.url = url}, limits);
        error = std::move(reply.error);
        bytes = std::move(reply.body);
        // Must come last: the owner reads `error` and `bytes` as soon as it sees the flag.
        isFinished = true;
    }

    void Abandon() { m_Client.Interrupt(); }

    std::atomic<bool> isFinished = false;
    std::string error;
    std::string bytes;

private:
    HttpClient m_Client;
};

Download::Download(std::string url, HttpLimits limits) : m_Deadline(std::chrono::steady_clock::now() + limits.time) {
    if (!IsWebAddress(url)) {
        m_Error = "not an http(s) address";
        return;
    }
    m_Transfer = std::make_shared<Transfer>();
    // Whichever side lets go last closes the connection.
    RunInBackground([transfer = m_Transfer, url = std::move(url), limits]() mutable {
        transfer->Run(url, limits);
        // The finished future may keep this lambda until another download sweeps the list, so the
        // worker's share is let go here.
        transfer.reset();
    });
}

Download::~Download() {
    if (m_Transfer)
        m_Transfer->Abandon();
}

bool Download::IsDone() {
    // No transfer means that the address was refused or the outcome already taken, so further
    // calls change nothing.
    if (!m_Transfer)
        return true;
    // Tested before the deadline, so a result that is there counts even when the owner asks late.
    if (m_Transfer->isFinished) {
        m_Error = std::move(m_Transfer->error);
        if (m_Error.empty())
            m_Bytes = std::move(m_Transfer->bytes);
    } else if (std::chrono::steady_clock::now() >= m_Deadline) {
        // The deadline runs from construction, so the owner is released on time even if the worker
        // started late or is stuck. The worker keeps its own share of the transfer and ends by
        // itself.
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
    // Only numeric addresses are accepted, which spares a name lookup that could block; a host
    // name ends the constructor without an answer.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), "443", &hints, &found) != 0)
        return;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> host(found, &freeaddrinfo);

    Descriptor knock(socket(host->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // A refusal counts as an answer, since something had to send it. EINPROGRESS is the usual
    // outcome on a socket that does not block, and leaves the rest to `IsDone`.
    if (connect(knock.Number(), host->ai_addr, host->ai_addrlen) == 0 || errno == ECONNREFUSED)
        m_HasAnswered = true;
    else if (errno == EINPROGRESS)
        m_Socket = std::move(knock);
}

bool Ping::IsDone() {
    // The zero timeout makes this a glance, not a wait. The socket becomes writable or reports an
    // error once the attempt is decided, and SO_ERROR then tells how it went.
    if (pollfd watched{m_Socket.Number(), POLLOUT, 0}; m_Socket && poll(&watched, 1, 0) > 0) {
        int error = 0;
        socklen_t size = sizeof error;
        getsockopt(m_Socket.Number(), SOL_SOCKET, SO_ERROR, &error, &size);
        m_HasAnswered = error == 0 || error == ECONNREFUSED;
        m_Socket = Descriptor();
    }
    // False both while the attempt is pending and after it has failed; the socket is given up once
    // the outcome is known.
    return m_HasAnswered;
}

} // namespace Engine
