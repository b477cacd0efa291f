/*
 * Runs the kit's downloads, pings, textures and asset bundles against servers on the local
 * machine. Site is a well-behaved server on a thread of its own, HostileServer one that breaks the
 * rules in a chosen way. Transfers advance while the test steps frames, so the tests wait through
 * StepUntil and then compare error texts, where an empty one means success. Files to be served
 * have to lie in the data folder before they are requested.
 */
#include "kit/Web.h"

#include "engine/core/Paths.h"
#include "engine/platform/Device.h"
#include "engine/platform/Network.h"
#include "engine/render/Texture.h"
#include "kit/developer/AssetBundles.h"
#include "support/HostileServer.h"
#include "support/Stage.h"

#include <httplib.h>

#include <thread>

namespace {

using namespace Stage;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

/// Serves the data folder on the loopback interface for as long as it lives.
class Site {
public:
    explicit Site(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : m_Server(std::move(server)) {
        // A client that gives up closes its connection in mid-reply; writing to it would otherwise
        // end the whole process with this signal.
        std::signal(SIGPIPE, SIG_IGN);
        m_Server->set_mount_point("/", Paths::Data());
        m_Server->Get("/moved", [](const auto&, auto& reply) { reply.set_redirect("/small.png"); });
        // A body without an end, one byte about every 5 ms, so that just a time limit can finish
        // the transfer. A failed write returns false and stops the provider.
        m_Server->Get("/drip", [](const auto&, auto& reply) {
            reply.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(5ms);
                return sink.write("x", 1);
            });
        });
        // Binding happens before the thread starts, so the port is known by the time Url needs it.
        m_Port = m_Server->bind_to_any_port("127.0.0.1");
        m_Thread = std::jthread([this] { m_Server->listen_after_bind(); });
        // Without this wait, a site destroyed quickly could be told to stop before it had begun to
        // listen, and the join would then hang.
        while (!m_Server->is_running())
            std::this_thread::yield();
    }
    // Makes the listening call return, so that the thread can be joined.
    ~Site() { m_Server->stop(); }

    std::string Url(std::string_view path, std::string_view scheme = "http") const {
        return fmt::format("{}://127.0.0.1:{}{}", scheme, m_Port, path);
    }

private:
    std::unique_ptr<httplib::Server> m_Server;
    int m_Port = 0;
    // Declared last in order to be destroyed first: its destructor joins the thread while the
    // server still exists.
    std::jthread m_Thread;
};

/// Transfers take real time, however fast the frames go. They end by themselves at their time limit.
void StepUntil(const std::function<bool()>& condition) {
    for (; !condition(); Step())
        std::this_thread::sleep_for(1ms);
}

// Steps frames until the transfer has ended and gives its error, empty on success.
std::string ErrorOf(std::string url, HttpLimits limits = {}) {
    Download download(std::move(url), limits);
    StepUntil([&] { return download.IsDone(); });
    return download.Error();
}

TEST(Download, IsBoundedInBytesAndTimeAndSpeaksHttpOnly) {
    ReplaceFile(Paths::Data() / "page", std::string(1001, 'x'));
    const Site site;
    // The limit is inclusive: 1001 bytes pass at 1001 and fail at 1000.
    EXPECT_EQ(ErrorOf(site.Url("/page"), {.bytes = 1001}), "");
    EXPECT_EQ(ErrorOf(site.Url("/page"), {.bytes = 1000}), "larger than 1000 bytes");
    EXPECT_NE(ErrorOf(site.Url("/drip"), {.time = 100ms}), "");
    // The file exists, so it is the scheme that is refused.
    EXPECT_EQ(ErrorOf("file://" + (Paths::Data() / "page").string()), "not an http(s) address");
}

TEST(Download, GivesUpOnAHostileServerAtTheFirstBoundItCrosses) {
    using enum HostileServer::Answer;
    // Far beyond what any of these would take, were they not bounded.
    const HttpLimits limits{
        .bytes = 64 << 10, .time = 60s, .connectTime = 60s, .headerBytes = 4 << 10, .headerLines = 20, .redirects = 3};
    // Each answer is paired with the bound it should hit first. The 65536 bytes are the 64 << 10
    // from the limits.
    const std::pair<HostileServer::Answer, std::string> bounded[] = {
        {EndlessHeaders, "more than 20 header lines"},
        {EndlessBody, "larger than 65536 bytes"},
        {EndlessChunks, "larger than 65536 bytes"},
        {RedirectLoop, "more than 3 redirects"},
        // The client holds each line whole up to a bound of its own, which is well under a megabyte.
        {EndlessHeaderLine, "a header line too long"},
    };
    for (const auto& [answer, error] : bounded)
        EXPECT_EQ(ErrorOf(HostileServer({answer}).Url(), limits), error) << static_cast<int>(answer);
    HttpLimits shortLines = limits;
    // Raised out of the way so that the byte bound is reached before the line bound.
    shortLines.headerLines = 1000;
    shortLines.headerBytes = 256;
    EXPECT_EQ(ErrorOf(HostileServer({EndlessHeaders}).Url(), shortLines), "headers larger than 256 bytes");
    // The header bounds hold for all the replies of an exchange, redirects included: each of these is well within them.
    EXPECT_EQ(ErrorOf(HostileServer({PaddedRedirectLoop}).Url(), limits), "more than 20 header lines");
    shortLines.headerBytes = 300;
    EXPECT_EQ(ErrorOf(HostileServer({PaddedRedirectLoop}).Url(), shortLines), "headers larger than 300 bytes");
    // A single reply fits into 13 lines and 206 bytes, so the two errors above come from adding up
    // several replies. With no redirects allowed, the 302 itself becomes the error.
    HttpLimits oneReply = shortLines;
    oneReply.headerLines = 13;
    oneReply.headerBytes = 206;
    oneReply.redirects = 0;
    EXPECT_EQ(ErrorOf(HostileServer({PaddedRedirectLoop}).Url(), oneReply), "HTTP 302");

    // Covers a body that never gets finished and a host that says nothing, the latter also during
    // a TLS handshake. All have to end with the same words.
    const HttpLimits impatient{.time = 300ms, .connectTime = 200ms};
    for (const auto& [answer, scheme] : {std::pair{TrickledBody, "http"}, {Silence, "http"}, {Silence, "https"}})
        EXPECT_EQ(ErrorOf(HostileServer({answer}).Url(scheme), impatient), "timed out") << scheme;
}

TEST(Download, TrustsOnlyCertificatesThatTheSystemTrusts) {
    const std::string key = Paths::Data() / "key.pem";
    const std::string certificate = Paths::Data() / "certificate.pem";
    // Makes a self-signed certificate for the loopback address; needs the openssl command on the
    // machine.
    ASSERT_EQ(
        std::system(
            fmt::format("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=127.0.0.1 "
                        "-keyout '{}' -out '{}' 2>/dev/null",
                        key, certificate)
                .c_str()),
        0);
    const Site site(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str()));
    // The first letter is left out so that either case matches.
    EXPECT_THAT(ErrorOf(site.Url("/certificate.pem", "https")), HasSubstr("erification"));
    // OpenSSL takes its trusted certificates from this file. The same server is then accepted,
    // which shows that trust alone had been lacking.
    setenv("SSL_CERT_FILE", certificate.c_str(), 1);
    EXPECT_EQ(ErrorOf(site.Url("/certificate.pem", "https")), "");
}

TEST(Ping, IsAnsweredByAHostButNotByNonsense) {
    Ping loopback("127.0.0.1");
    StepUntil([&] { return loopback.IsDone(); });
    EXPECT_FALSE(Ping("no address").IsDone());

    const Owner owner;
    std::vector<bool> answers;
    // A ping to nonsense never finishes, so the answer has to come from the limit of 0.25 s.
    // Running for 0.5 s goes well past it and would also reveal a second answer.
    KVB::Utils::Web::CheckConnection({&owner, [&](bool answer) { answers.push_back(answer); }}, "no address", 0.25f);
    Stage::Run(0.5f);
    EXPECT_THAT(answers, ElementsAre(false));
}

TEST(Web, HandsOverValidPicturesAndLogsAllElse) {
    Bitmap(3, 2).WritePng(Paths::Data() / "small.png");
    // A proper PNG, but one pixel wider than allowed.
    Bitmap(Bitmap::kMaxSide + 1, 1).WritePng(Paths::Data() / "wide.png");
    ReplaceFile(Paths::Data() / "page", "<html>");
    const Site site;
    const Owner owner;
    // Collects both outcomes: errors through the log, and the width of a loaded texture through
    // the callback. Exactly one line per request therefore also proves that success and failure
    // exclude each other.
    LogRecorder outcomes(LogType::Error);
    const auto outcomeOf = [&](std::string_view path) {
        outcomes.lines.clear();
        const auto onLoaded = [&](std::shared_ptr<Texture> texture) {
            outcomes.lines.push_back(std::to_string(texture->Width()));
        };
        KVB::Utils::Web::LoadTexture(site.Url(path), {&owner, onLoaded});
        StepUntil([&] { return !outcomes.lines.empty(); });
        return outcomes.lines;
    };
    // The redirect leads to small.png, whose width is 3.
    EXPECT_THAT(outcomeOf("/moved"), ElementsAre("3"));
    EXPECT_THAT(outcomeOf("/missing"), ElementsAre(site.Url("/missing") + " returned error: HTTP 404"));
    for (const char* path : {"/page", "/wide.png"})
        EXPECT_THAT(outcomeOf(path), ElementsAre(site.Url(path) + " did not return a valid texture"));
}

TEST(AssetBundles, ComeFromDiskOrWebButNeverFromOutsideTheirRoot) {
    using namespace KVB::AssetBundles;
    std::filesystem::create_directory(Paths::Data() / Device().platform);
    // The file outside really exists, so a missing bundle cannot be what keeps it from loading.
    for (const char* name : {"local", "remote", "../outside"})
        ReplaceFile(Paths::Data() / Device().platform / name, R"({"Answer": 42})");
    const Site site;
    // The first two roots are folders on disk, the last is the address of the site, which serves
    // the same data folder.
    AssetBundleDatabase::Instance().assetBundles = {
        {"local", Paths::Data()}, {"../outside", Paths::Data()}, {"remote", site.Url("")}};

    const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
    for (const char* name : {"local", "../outside", "unknown", "remote"})
        manager->Fetch(name);
    // Created after the fetches, so that an error logged during those calls does not end the wait
    // for "remote" too early.
    const LogRecorder errors(LogType::Error);
    StepUntil([&] { return manager->IsBundleDownloaded("remote") || !errors.lines.empty(); });
    for (const char* name : {"local", "remote"})
        EXPECT_EQ(manager->GetBundleByName(name).value()["Answer"].AsInt(), 42);
    EXPECT_FALSE(manager->IsBundleDownloaded("../outside"));
}

} // namespace
