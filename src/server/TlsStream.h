#pragma once

#include <boost/asio/buffer.hpp>
#include <boost/asio/compose.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/error.hpp>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <memory>

namespace Server {

namespace asio = boost::asio;

/// TLS read and written by the TLS library straight on a connection's socket. Nothing lies between them, so a
/// connection holds no record buffer of its own: with its buffers released, an idle session keeps only its state.
/// Like a socket, it runs one read and one write at a time, and completes them after their initiation returns.
class TlsStream {
public:
    using executor_type = asio::ip::tcp::socket::executor_type;
    using error_code = boost::system::error_code;

    /// Begins with `firstFlight`, the client's first record, which has already been taken off the socket. Throws
    /// where the library has no memory for the session. The socket outlives the stream.
    TlsStream(asio::ip::tcp::socket& socket, SSL_CTX* context, std::string firstFlight)
        : m_Socket(socket), m_Session(SSL_new(context), SSL_free), m_FirstFlight(std::move(firstFlight)) {
        const int descriptor = static_cast<int>(socket.native_handle());
        BIO* flight = BIO_new_mem_buf(m_FirstFlight.data(), static_cast<int>(m_FirstFlight.size()));
        BIO* to = BIO_new_socket(descriptor, BIO_NOCLOSE);
        if (!m_Session || !flight || !to) {
            BIO_free(flight);
            BIO_free(to);
            throw std::bad_alloc();
        }
        // Once the record is read, the library asks for more, and then reads the socket.
        BIO_set_mem_eof_return(flight, -1);
        SSL_set_bio(m_Session.get(), flight, to);
        // A write may end after a whole record, so that one that the peer is slow to take holds no more than that.
        SSL_set_mode(m_Session.get(), SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        SSL_set_accept_state(m_Session.get());
        error_code ignored;
        m_Socket.native_non_blocking(true, ignored);
    }

    executor_type get_executor() { return m_Socket.get_executor(); }

    /// Whether bytes that the library has read from the socket wait to be read from the stream.
    bool HasPending() const { return SSL_has_pending(m_Session.get()) == 1; }
    /// Whether the peer has resumed a session of an earlier connection.
    bool IsResumed() const { return SSL_session_reused(m_Session.get()) == 1; }

    /// Tells the peer that nothing more comes, so that it may resume the session later; what the socket does not take
    /// at once is not waited for.
    void Close() {
        if (SSL_is_init_finished(m_Session.get()) == 1)
            SSL_shutdown(m_Session.get());
    }

    template <typename Token>
    auto async_handshake(Token&& token) {
        return Run([](SSL* session, std::size_t&) { return SSL_do_handshake(session); }, std::forward<Token>(token));
    }

    template <typename Buffers, typename Token>
    auto async_read_some(const Buffers& buffers, Token&& token) {
        const asio::mutable_buffer into = FirstOf<asio::mutable_buffer>(buffers);
        return Run(
            [into](SSL* session, std::size_t& count) {
                return into.size() == 0 ? 1 : SSL_read_ex(session, into.data(), into.size(), &count);
            },
            std::forward<Token>(token));
    }

    template <typename Buffers, typename Token>
    auto async_write_some(const Buffers& buffers, Token&& token) {
        // A header and its body go in one record rather than two.
        std::string gathered;
        if (asio::buffer_size(buffers) > FirstOf<asio::const_buffer>(buffers).size()) {
            gathered.resize(std::min<std::size_t>(asio::buffer_size(buffers), kLongestRecord));
            asio::buffer_copy(asio::buffer(gathered), buffers);
        }
        const asio::const_buffer from = gathered.empty() ? FirstOf<asio::const_buffer>(buffers) : asio::const_buffer();
        return Run(
            [from, gathered = std::move(gathered)](SSL* session, std::size_t& count) {
                const asio::const_buffer bytes = gathered.empty() ? from : asio::buffer(gathered);
                return bytes.size() == 0 ? 1 : SSL_write_ex(session, bytes.data(), bytes.size(), &count);
            },
            std::forward<Token>(token));
    }

private:
    static constexpr std::size_t kLongestRecord = 16 << 10;

    template <typename Buffer, typename Buffers>
    static Buffer FirstOf(const Buffers& buffers) {
        for (auto buffer = asio::buffer_sequence_begin(buffers); buffer != asio::buffer_sequence_end(buffers); ++buffer)
            if (Buffer(*buffer).size() > 0)
                return Buffer(*buffer);
        return {};
    }

    /// Takes one step of the session again each time the socket is ready as the library asks, until it is done.
    template <typename Step>
    struct Operation {
        template <typename Self>
        void operator()(Self& self, error_code error = {}) {
            if (isDone)
                return self.complete(result, count);
            // A socket that was closed meanwhile may already carry the number of another connection.
            if (!error && !stream.m_Socket.is_open())
                error = asio::error::operation_aborted;
            if (!error) {
                ERR_clear_error();
                SSL* session = stream.m_Session.get();
                const int outcome = step(session, count);
                switch (outcome == 1 ? SSL_ERROR_NONE : SSL_get_error(session, outcome)) {
                case SSL_ERROR_NONE: break;
                case SSL_ERROR_WANT_READ:
                    if (stream.ReadsTheSocket())
                        return (*this)(self);
                    isStarted = true;
                    return stream.m_Socket.async_wait(asio::socket_base::wait_read, std::move(self));
                case SSL_ERROR_WANT_WRITE:
                    isStarted = true;
                    return stream.m_Socket.async_wait(asio::socket_base::wait_write, std::move(self));
                case SSL_ERROR_ZERO_RETURN: error = asio::error::eof; break;
                case SSL_ERROR_SSL:
                    error = error_code(static_cast<int>(ERR_get_error()), asio::error::get_ssl_category());
                    break;
                default:
                    error = errno ? error_code(errno, boost::system::system_category())
                                  : error_code(asio::ssl::error::stream_truncated);
                }
            }
            result = error;
            isDone = true;
            // Done at once: the caller hears of it after it has returned, as from a socket.
            if (!isStarted)
                return asio::post(std::move(self));
            self.complete(result, count);
        }

        TlsStream& stream;
        Step step;
        bool isStarted = false;
        bool isDone = false;
        error_code result;
        std::size_t count = 0;
    };

    /// Whether the first flight has all been read, after which the library reads the socket itself.
    bool ReadsTheSocket() {
        if (m_FirstFlight.empty())
            return false;
        BIO* from = BIO_new_socket(static_cast<int>(m_Socket.native_handle()), BIO_NOCLOSE);
        if (!from)
            return false;
        SSL_set0_rbio(m_Session.get(), from);
        m_FirstFlight = {};
        return true;
    }

    template <typename Step, typename Token>
    auto Run(Step step, Token&& token) {
        return asio::async_compose<Token, void(error_code, std::size_t)>(
            Operation<Step>{.stream = *this, .step = std::move(step)}, token, m_Socket);
    }

    asio::ip::tcp::socket& m_Socket;
    std::unique_ptr<SSL, decltype(&SSL_free)> m_Session;
    std::string m_FirstFlight;
};

} // namespace Server
