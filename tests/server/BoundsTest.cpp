#include "backend/Database.h"
#include "backend/Secrets.h"
#include "engine/core/Paths.h"
#include "harness/ChildProcess.h"
#include "harness/Loopback.h"
#include "online/BackendFixture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <csignal>
#include <thread>

namespace KVB::Dravik {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using testing::HasSubstr;
using testing::StartsWith;

std::filesystem::path Database(std::string_view name = "bounds") {
    return Engine::Paths::Data() / fmt::format("{}.db", name);
}

/// A raw connection to a server, from a loopback address of its own: IPv4, or "::1" for IPv6.
class Link {
public:
    Link(const Harness::ServerProcess& server, const std::string& from)
        : m_Socket(Harness::ConnectFrom(from, Harness::PortOf(server.HostAndPort()), 20s)) {}
    Link(const Link&) = delete;
    ~Link() { close(m_Socket); }

    bool Send(std::string_view bytes) {
        return send(m_Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    /// The replies that the server sends until it hangs up.
    std::string Reply() {
        std::string replies;
        for (std::string next; !(next = NextReply()).empty();)
            replies += next;
        return replies;
    }

    /// One reply's head and body, read by its length, on a connection that stays open.
    std::string NextReply() {
        std::string head;
        for (char byte = 0; !head.ends_with("\r\n\r\n") && recv(m_Socket, &byte, 1, 0) == 1;)
            head += byte;
        const std::size_t length = head.find("Content-Length: ");
        std::string body(length == std::string::npos ? 0 : std::stoul(head.substr(length + 16)), '\0');
        if (recv(m_Socket, body.data(), body.size(), MSG_WAITALL) != static_cast<ssize_t>(body.size()))
            return head;
        return head + body;
    }

private:
    int m_Socket = -1;
};

/// A request to the backend with the fields given, kept alive unless it says otherwise.
std::string RequestOf(const Json& request, const std::string& fields = "Host: server\r\n") {
    const std::string body = request.dump();
    return fmt::format("POST /api HTTP/1.1\r\n{}Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}", fields,
                       body.size(), body);
}

/// Whether a new account is made from an address.
bool MakesAccount(const Harness::ServerProcess& server, const std::string& from, const std::string& name) {
    Link link(server, from);
    link.Send(RequestOf({{"request", "DeviceAuthentication"}, {"deviceSecret", Backend::HashOf(name)}},
                        "Host: server\r\nConnection: close\r\n"));
    return link.Reply().find("authToken") != std::string::npos;
}

int Count(const std::string& text, std::string_view part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(Bounds, AnswersARequestThatTwoReadersMightFrameOtherwiseWith400AndServesNothingAfterIt) {
    const Harness::ServerProcess server(Database());
    // What follows each head: a body of two bytes, read as a request where the head frames no body, and then a whole
    // request, which must never be served as the next one.
    const std::string next = RequestOf({{"request", "AccountDetails"}});
    const std::string smuggled = "2\r\n{}\r\n0\r\n\r\n" + next;
    const std::pair<std::string, int> kHeads[]{
        {"Host: a\r\nTransfer-Encoding: xchunked\r\n", 400},
        {"Host: a\r\nTransfer-Encoding: chunked, identity\r\n", 400},
        {"Host: a\r\nTransfer-Encoding: identity\r\n", 400},
        {"Host: a\r\nTransfer-Encoding: gzip, chunked\r\n", 400},
        {"Host: a\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", 400},
        {"Host: a\r\nTransfer-Encoding: identity\r\nTransfer-Encoding: chunked\r\n", 400},
        {"Transfer-Encoding: chunked\r\n", 400},
        {"Host: a\r\nHost: b\r\nTransfer-Encoding: chunked\r\n", 400},
        {"Host: a\r\nhost: a\r\nTransfer-Encoding: chunked\r\n", 400},
        // The same framing, sound: both requests are answered.
        {"Host: a\r\nTransfer-Encoding: chunked\r\n", 200},
        {"Host: a\r\nTransfer-Encoding: CHUNKED\r\n", 200},
    };
    for (const auto& [head, status] : kHeads) {
        Link link(server, "127.0.30.1");
        link.Send("POST /api HTTP/1.1\r\n" + head + "\r\n" + smuggled);
        const std::string first = link.NextReply();
        EXPECT_THAT(first, StartsWith(fmt::format("HTTP/1.1 {} ", status))) << head;
        if (status == 400) {
            EXPECT_THAT(first, HasSubstr("Connection: close")) << head;
            EXPECT_EQ(link.Reply(), "") << head;
        } else {
            EXPECT_THAT(link.NextReply(), StartsWith("HTTP/1.1 200 ")) << head;
        }
    }

    // HTTP/1.0 needs no host, but knows no chunks.
    const std::pair<std::string, int> kOld[]{
        {"POST /api HTTP/1.0\r\nContent-Length: 2\r\n\r\n{}", 200},
        {"POST /api HTTP/1.0\r\nHost: a\r\nHost: a\r\nContent-Length: 2\r\n\r\n{}", 400},
        {"POST /api HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n" + smuggled, 400},
    };
    for (const auto& [request, status] : kOld) {
        Link link(server, "127.0.30.2");
        link.Send(request);
        const std::string replies = link.Reply();
        EXPECT_THAT(replies, StartsWith(fmt::format("HTTP/1.1 {} ", status))) << request;
        EXPECT_EQ(Count(replies, "HTTP/1.1 "), 1) << request;
    }
}

/// A request whose header has `lines` fields and `bytes` bytes in all, from its first line to the blank one.
std::string HeaderOf(int lines, std::size_t bytes) {
    std::string head = "POST /api HTTP/1.1\r\nHost: server\r\nContent-Length: 2\r\n";
    for (int line = 2; line < lines - 1; ++line)
        head += fmt::format("X-{}: a\r\n", line);
    const std::string filler = "X-Filler: ";
    EXPECT_LE(head.size() + filler.size() + 4, bytes);
    return head + filler + std::string(bytes - head.size() - filler.size() - 4, 'a') + "\r\n\r\n{}";
}

TEST(Bounds, TakesTheLastByteOrLineOfEachBoundAndRefusesTheNext) {
    const Harness::ServerProcess server(Database());
    const std::string body = Json{{"request", "AccountDetails"}}.dump();
    const auto chunked = [&](std::size_t bytes) {
        return fmt::format(
            "POST /api HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\r\n{}{}\r\n0\r\n\r\n", bytes, body,
            std::string(bytes - body.size(), ' '));
    };
    const auto sized = [&](std::size_t bytes) {
        return fmt::format("POST /api HTTP/1.1\r\nHost: a\r\nContent-Length: {}\r\n\r\n{}{}", bytes, body,
                           std::string(bytes - body.size(), ' '));
    };
    const std::pair<std::string, int> kRequests[]{
        {HeaderOf(64, 1000), 200},   {HeaderOf(65, 1000), 431},         {HeaderOf(64, 8 << 10), 200},
        {HeaderOf(3, 8 << 10), 200}, {HeaderOf(3, (8 << 10) + 1), 431}, {sized(8 << 10), 200},
        {sized((8 << 10) + 1), 413}, {chunked(8 << 10), 200},           {chunked((8 << 10) + 1), 413},
    };
    // Whole, and in pieces, as a bound that each read meets anew would take more over several.
    for (const std::size_t piece : {std::size_t(1) << 20, std::size_t(1000)}) {
        for (const auto& [request, status] : kRequests) {
            Link link(server, "127.0.31.1");
            for (std::size_t at = 0; at < request.size(); at += piece) {
                link.Send(std::string_view(request).substr(at, piece));
                std::this_thread::sleep_for(piece < request.size() ? 5ms : 0ms);
            }
            EXPECT_THAT(link.NextReply(), StartsWith(fmt::format("HTTP/1.1 {} ", status)))
                << request.substr(0, 60) << "... of " << request.size() << " bytes, in pieces of " << piece;
            if (status != 200) {
                EXPECT_EQ(link.Reply(), "");
            }
        }
    }
}

TEST(Bounds, AnAddressHoldsItsConnectionsAndNoMore) {
    // The addresses of IPv4 arrive mapped into IPv6 where the server listens on IPv6, and still count one by one; one
    // of IPv6 counts by its /64. Loopback has one address of IPv6 only, so no neighbour of it.
    const std::tuple<std::string, std::string, std::string> kCases[]{{"127.0.0.1:0", "127.0.32.1", "127.0.32.2"},
                                                                     {"::ffff:127.0.0.1:0", "127.0.32.1", "127.0.32.2"},
                                                                     {"::1:0", "::1", ""}};
    for (const auto& [listen, from, neighbour] : kCases) {
        const Harness::ServerProcess server(Database(), {"--listen", listen, "--plain-http"});
        std::vector<std::unique_ptr<Link>> held;
        for (int i = 0; i < 8; ++i)
            held.push_back(std::make_unique<Link>(server, from));
        // Hung up on, and its request never answered.
        Link oneTooMany(server, from);
        oneTooMany.Send(RequestOf({{"request", "GetProperty"}}));
        EXPECT_EQ(oneTooMany.Reply(), "") << listen;
        if (!neighbour.empty())
            held.push_back(std::make_unique<Link>(server, neighbour));
        for (const auto& link : {held[7].get(), held.back().get()}) {
            link->Send(RequestOf({{"request", "GetProperty"}}));
            EXPECT_THAT(link->NextReply(), StartsWith("HTTP/1.1 200 ")) << listen;
        }

        // A place given up is taken again.
        held.erase(held.begin());
        bool isIn = false;
        for (int attempt = 0; attempt < 100 && !isIn; ++attempt) {
            Link again(server, from);
            again.Send(RequestOf({{"request", "GetProperty"}}));
            isIn = again.NextReply().starts_with("HTTP/1.1 200 ");
        }
        EXPECT_TRUE(isIn) << listen;
    }
}

TEST(Bounds, NewAccountsCountByMachineForIPv4AndBySubscriberForIPv6) {
    // From IPv4, plain or mapped into IPv6, each machine makes its own share.
    for (const std::string listen : {"127.0.0.1:0", "::ffff:127.0.0.1:0"}) {
        const Harness::ServerProcess server(Database(listen.starts_with("::") ? "mapped" : "plain"),
                                            {"--listen", listen, "--plain-http", "--new-accounts-per-address=3"});
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(MakesAccount(server, "127.0.33.1", fmt::format("Player {}", i))) << listen << i;
        EXPECT_FALSE(MakesAccount(server, "127.0.33.1", "Player 3")) << listen;
        EXPECT_TRUE(MakesAccount(server, "127.0.33.2", "Player 3")) << listen;
    }

    const Harness::ServerProcess server(Database("v6"), {"--listen", "::1:0", "--new-accounts-per-address=3"});
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(MakesAccount(server, "::1", fmt::format("Player {}", i))) << i;
    EXPECT_FALSE(MakesAccount(server, "::1", "Player 3"));
    EXPECT_TRUE(MakesAccount(server, "::1", "Player 0")) << "a login of an account made before was refused";
}

/// The body of a reply to one request on a link that stays open.
Json Ask(Link& link, const Json& request, const std::string& token = "") {
    link.Send(RequestOf(request, fmt::format("Host: server\r\nAuthorization: Bearer {}\r\n", token)));
    const std::string reply = link.NextReply();
    return Json::parse(reply.substr(std::min(reply.size(), reply.find("\r\n\r\n") + 4)), nullptr, false);
}

TEST(Bounds, AFloodOfOnePictureCostsTheServerALookupEach) {
    // What the server's threads spend on the same 200 pictures, drawn each time and drawn once.
    const auto spent = [](const std::string& memory) {
        const Harness::ServerProcess server(Database(memory),
                                            {"--listen", "127.0.0.1:0", "--picture-memory=" + memory});
        Link link(server, "127.0.38.1");
        const std::string token =
            Ask(link, {{"request", "DeviceAuthentication"}, {"deviceSecret", Backend::HashOf("Ada")}})["authToken"];
        Ask(link, {{"request", "SocialLogin"}, {"name", "Ada"}}, token);
        const std::string id = Ask(link, {{"request", "SocialGraph"}, {"path", "/me?fields=id"}}, token)["id"];
        const Json picture{{"request", "SocialGraph"},
                           {"path", fmt::format("/{}/picture?type=square&width=128&height=128", id)}};
        const std::string first = Ask(link, picture, token).value("png", "");
        const auto start = server.ProcessorTime();
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(Ask(link, picture, token).value("png", ""), first);
        return server.ProcessorTime() - start;
    };
    const auto drawn = spent("0"), kept = spent("8");
    EXPECT_LT(kept * 4, drawn) << "kept: " << kept.count() / 1'000'000 << " ms, drawn: " << drawn.count() / 1'000'000
                               << " ms";
}

/// What a server that cannot start says, as its first line.
std::string FailureOf(std::vector<std::string> options, const std::filesystem::path& database = Database()) {
    try {
        const Harness::ServerProcess server(database, std::move(options));
        return "it started";
    } catch (const std::exception& error) {
        return error.what();
    }
}

TEST(Bounds, AServerThatCannotStartNamesTheFileOrAddressAndTheReason) {
    const Harness::ServerProcess first(Database());
    const std::string taken = first.HostAndPort();
    EXPECT_THAT(FailureOf({"--listen", taken}),
                HasSubstr(fmt::format("dravik-server: Cannot listen on {}: Address already in use.", taken)));

    const std::filesystem::path data = Engine::Paths::Data();
    EXPECT_THAT(FailureOf({"--listen", "127.0.0.1:0"}, data / "missing" / "club.db"),
                HasSubstr(fmt::format("Cannot open the database {}: No such file or directory.",
                                      (data / "missing" / "club.db").string())));
    EXPECT_THAT(FailureOf({"--listen", "127.0.0.1:0"}, data),
                HasSubstr(fmt::format("Cannot open the database {}: Is a directory.", data.string())));
    // A folder that may not be written to, as any user but root meets it.
    std::filesystem::create_directory(data / "sealed");
    std::filesystem::permissions(data / "sealed",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto sealedFailure = [&](const std::string& file) {
        Harness::ChildProcess server({Harness::Program("dravik-server"), "--db", file, "--listen", "127.0.0.1:0"}, {},
                                     true);
        return server.Wait().output;
    };
    const std::string sealed = (data / "sealed" / "club.db").string();
    EXPECT_EQ(sealedFailure(sealed),
              fmt::format("dravik-server: Cannot open the database {}: Permission denied.\n", sealed));
    // A file made before the folder was sealed opens, but its journal cannot be made beside it.
    std::filesystem::permissions(data / "sealed", std::filesystem::perms::owner_all);
    Backend::Database{sealed};
    std::filesystem::permissions(data / "sealed",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THAT(sealedFailure(sealed),
                StartsWith(fmt::format("dravik-server: Cannot open the database {}: {}-", sealed, sealed)));
    EXPECT_THAT(sealedFailure(sealed), HasSubstr(": Permission denied.\n"));
    EXPECT_FALSE(std::filesystem::exists(sealed + "-wal")) << "the server left what it tried behind";

    const OnlineTests::Certificate certificate;
    const std::vector<std::string> tls = certificate.ServerOptions();
    const std::string& cert = tls[3];
    const std::string& key = tls[5];
    const std::string missing = (data / "none.pem").string();
    EXPECT_THAT(FailureOf({"--listen", "127.0.0.1:0", "--cert", missing, "--key", key}),
                HasSubstr(fmt::format("Cannot read the certificate {}: No such file or directory.", missing)));
    EXPECT_THAT(FailureOf({"--listen", "127.0.0.1:0", "--cert", cert, "--key", missing}),
                HasSubstr(fmt::format("Cannot read the key {}: No such file or directory.", missing)));
    EXPECT_THAT(FailureOf({"--listen", "127.0.0.1:0", "--cert", key, "--key", key}),
                HasSubstr(fmt::format("The certificate {} cannot be used: ", key)));
    EXPECT_THAT(FailureOf({"--listen", "127.0.0.1:0", "--cert", cert, "--key", cert}),
                HasSubstr(fmt::format("The key {} cannot be used: ", cert)));
    const std::string other = (data / "other.pem").string();
    ASSERT_EQ(Harness::ChildProcess({"openssl", "genpkey", "-algorithm", "RSA", "-out", other}).Wait().exitCode, 0);
    EXPECT_THAT(FailureOf({"--listen", "127.0.0.1:0", "--cert", cert, "--key", other}),
                HasSubstr(fmt::format("The key {} cannot be used: key values mismatch", other)));
}

TEST(Bounds, TellsOfRefusalsAndFailedHandshakesByAddressAFewLinesASecond) {
    const OnlineTests::Certificate certificate;
    Harness::ServerProcess tls(Database(), certificate.ServerOptions());
    // What it holds at most, said as it starts, comes before anything that befalls a connection.
    EXPECT_THAT(tls.ReadLine().value_or(""), StartsWith("Holding at most "));
    {
        Link link(tls, "127.0.34.1");
        link.Send(RequestOf({{"request", "GetProperty"}}));
        link.Reply();
    }
    EXPECT_THAT(tls.ReadLine().value_or(""), StartsWith("dravik-server: 127.0.34.1: the TLS handshake failed: "));

    Harness::ServerProcess server(Database());
    EXPECT_THAT(server.ReadLine().value_or(""), StartsWith("Holding at most "));
    const auto refuse = [&](const std::string& from) {
        Link link(server, from);
        link.Send("POST /api HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}");
        return link.Reply().starts_with("HTTP/1.1 400 ");
    };
    ASSERT_TRUE(refuse("127.0.35.1"));
    EXPECT_EQ(server.ReadLine().value_or(""),
              "dravik-server: 127.0.35.1: refused a request with 400 Bad Request, as it has no Host line");
    {
        std::vector<std::unique_ptr<Link>> held;
        for (int i = 0; i < 9; ++i)
            held.push_back(std::make_unique<Link>(server, "127.0.35.2"));
        EXPECT_EQ(server.ReadLine().value_or(""),
                  "dravik-server: 127.0.35.2: turned a connection away, as its address holds as many as it may");
    }

    // A flood of refusals, then one from elsewhere now and then until it shows: the lines of the flood are those of a
    // burst, and one for each fifth of a second that it lasted, and a count of the rest.
    constexpr int kFlood = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFlood; ++i)
        ASSERT_TRUE(refuse(fmt::format("127.0.36.{}", i % 200 + 1)));
    const auto lasted = std::chrono::steady_clock::now() - start;
    std::atomic<bool> isShown = false;
    std::jthread marks([&] {
        for (int i = 0; i < 100 && !isShown; ++i) {
            refuse("127.0.37.1");
            std::this_thread::sleep_for(100ms);
        }
        // Its end ends the wait for its lines.
        if (!isShown)
            kill(server.Id(), SIGKILL);
    });
    int shown = 0;
    long leftOut = 0;
    while (const std::optional<std::string> line = server.ReadLine()) {
        if (line->find("127.0.37.1") != std::string::npos) {
            isShown = true;
            break;
        }
        if (line->find(": 127.0.36.") != std::string::npos)
            ++shown;
        else if (line->find(" lines left out") != std::string::npos)
            leftOut += std::stol(line->substr(line->find(": ") + 2));
    }
    isShown = true;
    marks.join();
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, 5 + lasted / 200ms + 1);
    EXPECT_GE(leftOut, kFlood - shown);
}

} // namespace
} // namespace KVB::Dravik
