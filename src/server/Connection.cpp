#include "server/Connection.h"

#include "server/Log.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <fmt/format.h>

#include <sys/socket.h>

namespace Server {

using namespace std::chrono;

namespace {

/// What may wait in the buffer: a whole header and body, and the framing of a chunked one.
constexpr std::size_t kLongestBuffer = 4 * (Request::kLongestHeader + Backend::kLongestRequest);
/// What is read and dropped after the last reply, so that the client is not reset before it reads that reply.
constexpr std::size_t kLongestDrain = 64 << 10;
/// What a client that asks before it sends its body hears once the header has passed.
constexpr std::string_view kGoAhead = "HTTP/1.1 100 Continue\r\n\r\n";
/// A TLS record's header: its type, its version and the length of what follows.
constexpr std::size_t kRecordHeader = 5;
constexpr char kHandshakeRecord = 0x16;
constexpr std::size_t kLongestRecord = 16 << 10;

/// Tells whoever runs the server what befell a connection, by the peer's own address.
void NoteOf(const tcp::socket& socket, std::string_view what) {
    boost::system::error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    Note(fmt::format("{}: {}", error ? "a peer" : peer.address().to_string(), what));
}

} // namespace

bool Admissions::Admit(const std::string& client) {
    const std::scoped_lock lock(m_Mutex);
    int& count = m_Counts[client];
    if (count == m_Most)
        return false;
    ++count;
    return true;
}

void Admissions::Release(const std::string& client) {
    const std::scoped_lock lock(m_Mutex);
    if (--m_Counts[client] == 0)
        m_Counts.erase(client);
}

bool Budget::BySince::operator()(const Connection* one, const Connection* other) const {
    return std::tie(one->m_Seat.since, one->m_Seat.serial) < std::tie(other->m_Seat.since, other->m_Seat.serial);
}

void Budget::Enter(Connection& connection, std::chrono::steady_clock::time_point since) {
    std::shared_ptr<Connection> shed;
    const std::scoped_lock lock(m_Mutex);
    ++m_Count;
    connection.m_Seat = {.since = since, .serial = ++m_Serial, .isShed = false};
    m_Waiting.insert(&connection);
    // Connections set up side by side may come in a little out of turn; the newcomer itself is never the one to go.
    if (m_Count - m_Shed <= m_Bounds.connections)
        return;
    auto oldest = m_Waiting.begin();
    if (*oldest == &connection)
        ++oldest;
    if (oldest != m_Waiting.end())
        shed = Shed(**oldest);
}

bool Budget::Shake(Connection& connection) {
    std::shared_ptr<Connection> shed;
    const std::scoped_lock lock(m_Mutex);
    if (connection.m_Seat.isShed)
        return false;
    m_Shaking.insert(&connection);
    if (std::ssize(m_Shaking) > m_Bounds.handshakes)
        shed = Shed(**m_Shaking.begin());
    return !connection.m_Seat.isShed;
}

void Budget::Shaken(Connection& connection) {
    const std::scoped_lock lock(m_Mutex);
    m_Shaking.erase(&connection);
}

void Budget::Work(Connection& connection) {
    const std::scoped_lock lock(m_Mutex);
    m_Waiting.erase(&connection);
}

void Budget::Wait(Connection& connection) {
    const std::scoped_lock lock(m_Mutex);
    if (connection.m_Seat.isShed)
        return;
    m_Waiting.erase(&connection);
    connection.m_Seat.since = std::chrono::steady_clock::now();
    m_Waiting.insert(&connection);
}

void Budget::Leave(Connection& connection) {
    const std::scoped_lock lock(m_Mutex);
    m_Waiting.erase(&connection);
    m_Shaking.erase(&connection);
    --m_Count;
    if (connection.m_Seat.isShed)
        --m_Shed;
}

bool Budget::ShedOne() {
    std::shared_ptr<Connection> shed;
    const std::scoped_lock lock(m_Mutex);
    if (m_Waiting.empty())
        return false;
    shed = Shed(**m_Waiting.begin());
    return true;
}

std::shared_ptr<Connection> Budget::Shed(Connection& connection) {
    m_Waiting.erase(&connection);
    m_Shaking.erase(&connection);
    connection.m_Seat.isShed = true;
    ++m_Shed;
    // One that is ending has no owner left, and goes by itself. The caller lets go of it once the budget is free, as
    // its end leaves the budget.
    std::shared_ptr<Connection> shed = connection.weak_from_this().lock();
    if (shed)
        asio::post(shed->m_Socket.get_executor(), [shed] { shed->Cut(); });
    return shed;
}

void Turns::Post(const std::string& client, std::function<void()> work) {
    {
        const std::scoped_lock lock(m_Mutex);
        std::deque<std::function<void()>>& waiting = m_Waiting[client];
        if (waiting.empty())
            m_Order.push_back(client);
        waiting.push_back(std::move(work));
    }
    asio::post(m_Workers, [this] { RunNext(); });
}

void Turns::RunNext() {
    std::function<void()> work;
    {
        const std::scoped_lock lock(m_Mutex);
        const auto waiting = m_Waiting.find(m_Order.front());
        m_Order.pop_front();
        work = std::move(waiting->second.front());
        waiting->second.pop_front();
        if (waiting->second.empty())
            m_Waiting.erase(waiting);
        else
            m_Order.push_back(waiting->first);
    }
    work();
}

Connection::Connection(tcp::socket socket, std::string client, const Context& context)
    : m_Socket(std::move(socket)), m_Client(std::move(client)), m_Context(context), m_Deadline(m_Socket.get_executor()),
      m_Buffer(kLongestBuffer) {}

Connection::~Connection() {
    m_Context.budget.Leave(*this);
    m_Context.admissions.Release(m_Client);
}

void Connection::Start(steady_clock::time_point since) {
    m_Context.budget.Enter(*this, since);
    error_code ignored;
    m_Socket.set_option(tcp::no_delay(true), ignored);
    if (m_Context.tls)
        Shake();
    else
        AwaitRequest();
}

void Connection::Shake() {
    Expire(m_Context.requestTime);
    AwaitFirstFlight();
}

void Connection::AwaitFirstFlight() {
    m_Socket.async_wait(tcp::socket::wait_read, [self = shared_from_this()](error_code error) {
        if (error)
            return;
        std::string& flight = self->m_FirstFlight;
        // The record's header, and then as much of the record as its header gives, and no more: what follows is the
        // library's to read. What waits is what the client sent, not what it announced.
        const auto whole = [&flight] {
            return flight.size() < kRecordHeader
                       ? kRecordHeader
                       : kRecordHeader + (std::size_t{std::uint8_t(flight[3])} << 8 | std::uint8_t(flight[4]));
        };
        if (flight.size() >= kRecordHeader &&
            (flight[0] != kHandshakeRecord || whole() == kRecordHeader || whole() > kRecordHeader + kLongestRecord)) {
            NoteOf(self->m_Socket, "the TLS handshake failed: its first record is no handshake's");
            return self->m_Socket.close(error);
        }
        std::array<char, 4096> bytes{};
        const ssize_t count =
            recv(self->m_Socket.native_handle(), bytes.data(), std::min(bytes.size(), whole() - flight.size()), 0);
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR))
            return self->m_Socket.close(error);
        if (count > 0)
            flight.append(bytes.data(), static_cast<std::size_t>(count));
        if (flight.size() <= kRecordHeader || flight.size() < whole())
            return self->AwaitFirstFlight();
        // TLS takes its memory only now, for a client whose first flight is whole.
        if (!self->m_Context.budget.Shake(*self))
            return;
        try {
            self->m_Tls.emplace(self->m_Socket, self->m_Context.tls->native_handle(), std::exchange(flight, {}));
        } catch (const std::bad_alloc&) {
            return self->m_Socket.close(error);
        }
        self->m_Tls->async_handshake([self](error_code error, std::size_t) {
            self->m_Context.budget.Shaken(*self);
            if (!error) {
                self->m_Context.budget.Wait(*self);
                return self->AwaitRequest();
            }
            // The deadline, or the budget making room for a newer one, closes the socket, and the peer's address is
            // gone with it.
            if (!self->m_Socket.is_open())
                Note(fmt::format("{}: the TLS handshake was cut off before its end", self->m_Client));
            else
                NoteOf(self->m_Socket, fmt::format("the TLS handshake failed: {}", error.message()));
        });
    });
}

void Connection::AwaitRequest() {
    Expire(m_Context.requestTime);
    AwaitBytes([this] { ReadHeader(); });
}

void Connection::ReadHeader() {
    Expire(m_Context.requestTime);
    m_Request.emplace();
    ReadHeader(0);
}

void Connection::ReadHeader(std::size_t used) {
    // The parser bounds only what one call leaves unparsed, so each call is bounded by what the header has left.
    error_code error;
    while (m_Buffer.size() > 0 && !m_Request->is_header_done() && !error) {
        m_Request->header_limit(static_cast<std::uint32_t>(Request::kLongestHeader - used));
        const std::size_t taken = m_Request->put(m_Buffer.data(), error);
        m_Buffer.consume(taken);
        used += taken;
    }
    if (error && error != http::error::need_more)
        return Refuse(error);
    if (m_Request->is_header_done())
        return m_Request->IsForBackend() ? ReadBody() : Reply(http::status::not_found, {}, false);
    // Whatever the parser leaves is part of the header, which then has no room left when the bound is reached.
    const std::size_t room = Request::kLongestHeader - used - std::min(m_Buffer.size(), Request::kLongestHeader - used);
    if (room == 0)
        return Refuse(http::error::header_limit);
    OnStream([this, used, room](auto& stream) {
        stream.async_read_some(m_Buffer.prepare(room),
                               [self = shared_from_this(), used](error_code error, std::size_t count) {
                                   self->m_Buffer.commit(count);
                                   if (!error)
                                       self->ReadHeader(used);
                               });
    });
}

void Connection::ReadBody() {
    if (m_Request->IsAwaitingGoAhead() && !m_Request->is_done()) {
        m_Request->GoAheadGiven();
        return OnStream([this](auto& stream) {
            asio::async_write(stream, asio::buffer(kGoAhead), [self = shared_from_this()](error_code error, auto) {
                if (!error)
                    self->ReadBody();
            });
        });
    }
    OnStream([this](auto& stream) {
        http::async_read(stream, m_Buffer, *m_Request, [self = shared_from_this()](error_code error, auto) {
            if (error)
                self->Refuse(error);
            else
                self->Handle();
        });
    });
}

void Connection::Handle() {
    // The time that the backend takes is the server's own, not the client's.
    Pause();
    m_IsWorking = true;
    m_Context.budget.Work(*this);
    m_Context.workers.Post(m_Client, [self = shared_from_this(), since = steady_clock::now()]() mutable {
        std::string answer;
        http::status status = http::status::ok;
        try {
            // Its client has given up on a request that waited this long, so the work would be for nobody.
            if (steady_clock::now() - since > self->m_Context.requestTime) {
                status = http::status::service_unavailable;
                NoteOf(self->m_Socket, "a request waited for the backend longer than a request may, and was not run");
            } else {
                answer =
                    self->m_Context.service.Handle(self->m_Request->Token(), self->m_Request->Body(), self->m_Client);
            }
        } catch (const std::exception&) {
            status = http::status::internal_server_error;
        }
        // Nothing else touches the connection until the reply is under way, so the reply leaves from here rather than
        // wait for the event loop, which then takes the deadline and whatever follows.
        self->Compose(status, std::move(answer), status == http::status::ok && self->m_Request->keep_alive());
        self->Send();
        const auto events = self->m_Socket.get_executor();
        asio::post(events, [self = std::move(self)] {
            self->m_IsWorking = false;
            self->Expire(self->m_Context.requestTime);
        });
    });
}

void Connection::Refuse(error_code error) {
    // Anything but a malformed or oversized request is a hang-up, or the end of its time.
    const bool isMalformed = error.category() == http::make_error_code(http::error::bad_method).category() &&
                             error != http::error::end_of_stream && error != http::error::partial_message;
    if (!isMalformed || !m_Socket.is_open())
        return;
    const bool isHeaderTooLong =
        error == http::error::header_limit || (error == http::error::buffer_overflow && !m_Request->is_header_done());
    const bool isBodyTooLong = error == http::error::body_limit || error == http::error::buffer_overflow;
    const http::status status = isHeaderTooLong ? http::status::request_header_fields_too_large
                                : isBodyTooLong ? http::status::payload_too_large
                                                : http::status::bad_request;
    NoteOf(m_Socket,
           fmt::format("refused a request with {} {}, as {}", static_cast<int>(status), http::obsolete_reason(status),
                       m_Request->Fault().empty() ? error.message() : m_Request->Fault()));
    Reply(status, {}, false);
}

void Connection::Reply(http::status status, std::string body, bool isKeptAlive) {
    Compose(status, std::move(body), isKeptAlive);
    // A client that does not take its reply holds the connection no longer than one that does not send.
    Expire(m_Context.requestTime);
    Send();
}

void Connection::Compose(http::status status, std::string body, bool isKeptAlive) {
    m_Reply = {};
    m_Reply.result(status);
    if (!body.empty())
        m_Reply.set(http::field::content_type, "application/json");
    m_Reply.body() = std::move(body);
    m_Reply.keep_alive(isKeptAlive);
    m_Reply.prepare_payload();
}

void Connection::Send() {
    OnStream([this](auto& stream) {
        http::async_write(stream, m_Reply, [self = shared_from_this()](error_code error, auto) {
            if (error)
                return;
            if (!self->m_Reply.keep_alive())
                return self->Close();
            self->m_Reply = {};
            self->m_Request.reset();
            if (self->m_Buffer.size() == 0)
                self->m_Buffer.shrink_to_fit();
            self->m_Context.budget.Wait(*self);
            self->AwaitRequest();
        });
    });
}

void Connection::Close() {
    // A client that takes no reply may be cut like one that sends no request.
    m_Context.budget.Wait(*this);
    if (m_Tls)
        m_Tls->Close();
    error_code ignored;
    m_Socket.shutdown(tcp::socket::shutdown_send, ignored);
    m_Buffer.consume(m_Buffer.size());
    Expire(m_Context.requestTime);
    Drain(kLongestDrain);
}

void Connection::Drain(std::size_t left) {
    m_Socket.async_read_some(m_Buffer.prepare(std::min<std::size_t>(left, 4096)),
                             [self = shared_from_this(), left](error_code error, std::size_t count) {
                                 if (!error && count < left)
                                     self->Drain(left - count);
                             });
}

void Connection::AwaitBytes(std::function<void()> then) {
    const auto next = [self = shared_from_this(), then = std::move(then)](error_code error, auto...) {
        if (!error)
            then();
    };
    error_code error;
    // What TLS has taken off the socket may already hold the request.
    if (m_Buffer.size() > 0 || (m_Tls && m_Tls->HasPending()) || m_Socket.available(error) > 0)
        next(error);
    else
        m_Socket.async_wait(tcp::socket::wait_read, next);
}

void Connection::Expire(steady_clock::duration time) {
    m_Deadline.expires_after(time);
    m_Deadline.async_wait([connection = weak_from_this()](error_code error) {
        const std::shared_ptr<Connection> self = connection.lock();
        // A wait that ended as its deadline moved is not the end of the new one.
        if (!error && self && self->m_Deadline.expiry() <= steady_clock::now())
            self->m_Socket.close(error);
    });
}

void Connection::Pause() {
    m_Deadline.expires_at(steady_clock::time_point::max());
}

void Connection::Cut() {
    error_code ignored;
    if (!m_IsWorking)
        m_Socket.close(ignored);
}

} // namespace Server
