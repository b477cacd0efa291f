#pragma once

#include "backend/Service.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/basic_parser.hpp>

namespace Server {

namespace http = boost::beast::http;

/// Reads what the backend needs of one request, and nothing else: whether it is for the backend, its bearer token and
/// its body. The fields are not kept, so a request costs no more than its bytes however many lines it has.
class Request final : public http::basic_parser<true> {
public:
    /// The game sends a handful of short lines; more than this is nobody's request.
    static constexpr std::uint32_t kLongestHeader = 8 << 10;
    static constexpr int kMostLines = 64;

    Request() {
        header_limit(kLongestHeader);
        body_limit(Backend::kLongestRequest);
    }

    /// Known once the header has been read: a POST to the backend's path, and no form upload.
    bool IsForBackend() const { return m_IsForBackend; }
    /// Whether the client waits to hear that its body is wanted before it sends it.
    bool IsAwaitingGoAhead() const { return m_IsAwaitingGoAhead; }
    void GoAheadGiven() { m_IsAwaitingGoAhead = false; }
    const std::string& Token() const { return m_Token; }
    std::string& Body() { return m_Body; }
    /// What makes a request that the parser refused for its header's meaning unsound; empty for any other.
    const std::string& Fault() const { return m_Fault; }

private:
    using string_view = boost::beast::string_view;
    using error_code = boost::beast::error_code;

    void on_request_impl(http::verb method, string_view, string_view target, int version, error_code&) override {
        m_IsForBackend = method == http::verb::post && target == Backend::kRequestPath;
        m_IsHttp11 = version >= 11;
    }
    void on_response_impl(int, string_view, int, error_code&) override {}

    void on_field_impl(http::field name, string_view, string_view value, error_code& error) override {
        if (++m_Lines > kMostLines) {
            error = http::error::header_limit;
        } else if (name == http::field::authorization) {
            m_Token = value.substr(value.find(' ') + 1);
        } else if (name == http::field::content_type && value.starts_with("multipart/form-data")) {
            m_IsForBackend = false;
        } else if (name == http::field::expect) {
            m_IsAwaitingGoAhead = boost::beast::iequals(value, "100-continue");
        } else if (name == http::field::host) {
            ++m_Hosts;
        } else if (name == http::field::transfer_encoding) {
            ++m_Codings;
            m_IsChunked = boost::beast::iequals(value, "chunked");
        }
    }

    /// A request that two readers could frame or address differently is nobody's: a proxy in front may have read it
    /// otherwise. Only chunked, alone and in HTTP/1.1, frames a body besides a length; a request names its host once,
    /// and in HTTP/1.1 always.
    void on_header_impl(error_code& error) override {
        if (m_Codings > 1 || (m_Codings == 1 && (!m_IsChunked || !m_IsHttp11)))
            m_Fault = "its Transfer-Encoding is other than chunked alone in HTTP/1.1";
        else if (m_Hosts != 1 && (m_Hosts > 1 || m_IsHttp11))
            m_Fault = m_Hosts == 0 ? "it has no Host line" : "it has more than one Host line";
        if (!m_Fault.empty())
            error = http::error::bad_field;
    }
    void on_body_init_impl(const boost::optional<std::uint64_t>& length, error_code&) override {
        if (length)
            m_Body.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(*length, Backend::kLongestRequest)));
    }
    std::size_t on_body_impl(string_view bytes, error_code&) override {
        m_Body.append(bytes.data(), bytes.size());
        return bytes.size();
    }
    void on_chunk_header_impl(std::uint64_t, string_view, error_code&) override {}
    std::size_t on_chunk_body_impl(std::uint64_t, string_view bytes, error_code& error) override {
        return on_body_impl(bytes, error);
    }
    void on_finish_impl(error_code&) override {}

    bool m_IsForBackend = false;
    bool m_IsAwaitingGoAhead = false;
    bool m_IsHttp11 = false;
    bool m_IsChunked = false;
    int m_Lines = 0;
    int m_Hosts = 0;
    int m_Codings = 0;
    std::string m_Token;
    std::string m_Body;
    std::string m_Fault;
};

} // namespace Server
