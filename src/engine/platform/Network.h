#pragma once

#include "engine/platform/Files.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// Whether the text is an http or https address with a host, free of blanks and control characters.
bool IsWebAddress(std::string_view url);
/// Where the host of such an address ends and its path begins.
std::size_t PathStart(std::string_view url);

/// Whether the device is connected to any network.
bool IsNetworkReachable();

struct DownloadLimits {
    std::size_t bytes = 8 << 20;
    std::chrono::milliseconds time = std::chrono::seconds(20);
};

/// Fetches an http(s) address in the background, verifying the server's certificate. Poll it once a frame;
/// destroying it abandons the transfer without waiting.
class Download {
public:
    explicit Download(std::string url, DownloadLimits limits = {});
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
