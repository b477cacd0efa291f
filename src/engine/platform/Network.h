#pragma once

#include "engine/platform/Files.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Whether the text is an http or https address with a host, free of blanks and control characters.
bool IsWebAddress(std::string_view url);
/// Where the host of such an address ends and its path begins.
std::size_t PathStart(std::string_view url);

/// Whether the device is connected to any network.
bool IsNetworkReachable();

/// How much of a reply one exchange takes, and for how long, before it gives up. The header bounds count every
/// line of every reply on the way, redirects included.
struct HttpLimits {
    std::size_t bytes = 2 << 20;
    std::chrono::milliseconds time = std::chrono::seconds(20);
    std::chrono::milliseconds connectTime = std::chrono::seconds(10);
    std::size_t headerBytes = 32 << 10;
    std::size_t headerLines = 100;
    int redirects = 5;
};

struct HttpRequest {
    std::string url;
    /// Each "Name: value".
    std::vector<std::string> headers;
    /// Posted where present, else the address is fetched.
    std::optional<std::string> body;
};

/// What kept an exchange from its answer, as far as it is known.
enum class HttpFailure { None, UnknownHost, Refused, Certificate, TimedOut, Other };

struct HttpReply {
    /// Why the exchange failed, or empty where the server answered 200.
    std::string error;
    std::string body;
    HttpFailure failure = error.empty() ? HttpFailure::None : HttpFailure::Other;
};

/// Speaks HTTP/1.1 over TCP or TLS, verifying the server's certificate against the system's (or `SSL_CERT_FILE`'s
/// and `SSL_CERT_DIR`'s) authorities. One exchange at a time, from one thread; a connection that is left open serves
/// the next exchange with the same host.
class HttpClient {
public:
    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    /// Waits for the whole reply, within the limits. Blocks SIGPIPE on the calling thread.
    HttpReply Exchange(const HttpRequest& request, const HttpLimits& limits);
    /// From any thread: ends the exchange under way at once, and fails every later one.
    void Interrupt();

private:
    struct Handles;

    std::unique_ptr<Handles> m_Handles;
};

/// Fetches an http(s) address in the background. Poll it once a frame; destroying it abandons the transfer without
/// waiting.
class Download {
public:
    explicit Download(std::string url, HttpLimits limits = {});
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;
    ~Download();

    bool IsDone();

    /// Once done: why it failed, or empty.
    const std::string& Error() const { return m_Error; }
    /// Once done without an error: the body.
    const std::string& Bytes() const { return m_Bytes; }

private:
    class Transfer;

    std::shared_ptr<Transfer> m_Transfer;
    std::chrono::steady_clock::time_point m_Deadline;
    std::string m_Error;
    std::string m_Bytes;
};

/// Finds out whether the host at a numeric address answers. Echo packets need privileges, so this knocks at
/// the host's https port: a refusal is as good an answer as a welcome.
class Ping {
public:
    explicit Ping(const std::string& address);

    /// True once the host has answered; never for a host that stays silent.
    bool IsDone();

private:
    Descriptor m_Socket;
    bool m_HasAnswered = false;
};

} // namespace Engine
