/*
 * Supplies what the online tests share: a backend that can be moved through time, other players
 * who talk to it directly, and waiting for answers. Answers arrive while frames are stepped, so
 * Ask, Fetch and StartGame all wait through Await. The pinned calendar and the server's clock
 * offset are both derived from `m_Now`, which keeps either kind of backend on the same date.
 */
#include "online/BackendFixture.h"

#include "backend/Secrets.h"
#include "engine/core/Paths.h"
#include "engine/platform/Device.h"
#include "online/IAPController.h"
#include "shell/MainController.h"

#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace OnlineTests {

bool Await(const std::function<bool()>& condition) {
    // The condition is tested before the first frame and again before each look at the deadline,
    // so one that already holds costs no frame. The limit is a minute of real time, not game time.
    for (const auto end = std::chrono::steady_clock::now() + 60s; !condition(); std::this_thread::sleep_for(100us)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Stage::Step();
    }
    return true;
}

void Stall(const Harness::ChildProcess& program) {
    // SIGSTOP takes effect some time after kill returns. WUNTRACED makes waitpid report the stop
    // as well as an exit, and works only because the program is our child.
    kill(program.Id(), SIGSTOP);
    int status = 0;
    EXPECT_EQ(waitpid(program.Id(), &status, WUNTRACED), program.Id());
    EXPECT_TRUE(WIFSTOPPED(status));
}

void Spending::Spend() {
    // Cleared before the request goes out, or AwaitAnswer would return at once with the answer to
    // an earlier one.
    isSpent.reset();
    IAPController::Instance()->ConsumeVirtualGood("HINT_CARD", 1, {this, [this](bool answer) { isSpent = answer; }});
}

Certificate::Certificate() : m_File(Paths::Data() / "cert.pem"), m_Key(Paths::Data() / "key.pem") {
    // Clients match an IP address against subjectAltName, not the common name. With -nodes the key
    // is unencrypted, so a server can start without a passphrase.
    Harness::ChildProcess maker({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
                                 "-addext", "subjectAltName=IP:127.0.0.1", "-out", m_File, "-keyout", m_Key});
    EXPECT_EQ(maker.Wait().exitCode, 0);
}

Rival::Rival(const std::string& backend, const std::string& name, const std::string& region)
    : transport(Services::Transport::Open(backend)) {
    // The secret depends on the name alone, so a second Rival of the same name logs in to the same
    // account.
    token = *Ask("DeviceAuthentication", {{"deviceSecret", Backend::HashOf(name)}, {"region", region}})
                 .fields.GetString("authToken");
    Ask("ChangeUserDetails", {{"displayName", name}});
}

Services::Reply Rival::Ask(std::string request, Services::Values fields) {
    fields.emplace_back("request", std::move(request));
    std::optional<Services::Reply> reply;
    transport->Send(token, Services::ToJson(fields),
                    [&](const auto& body) { reply = {Services::Record::Parse(body.value_or(""))}; });
    EXPECT_TRUE(Await([&] { return reply.has_value(); }));
    return reply.value();
}

Services::Reply Rival::Event(std::string key, Services::Values attributes) {
    attributes.emplace_back("eventKey", std::move(key));
    return Ask("LogEvent", std::move(attributes));
}

Services::Reply Rival::ConnectSocially() {
    const Services::Reply login =
        Ask("SocialLogin", {{"name", *Ask("AccountDetails").fields.GetString("displayName")}});
    return Ask("SocialConnect", {{"accessToken", *login.fields.GetString("accessToken")}});
}

BackendTest::BackendTest() {
    Device().region = "GB";
    Pass(0s);
}

void BackendTest::Pass(std::chrono::seconds time) {
    m_Now += time;
    Time::PinCalendar(m_Now);
    if (GetParam() == Where::Embedded)
        return;
    const auto offset = m_Now - std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // Many rivals share the loopback address, and the game plays faster than anyone could.
    const std::vector<std::string> options{"--listen", server ? server->HostAndPort() : "127.0.0.1:0",
                                           fmt::format("--clock-offset={}", offset.count()),
                                           "--new-accounts-per-address=0", "--shortest-match=0"};
    backend = server.emplace(Paths::Data() / "server.db", options).Address();
}

void BackendTest::StartGame() {
    game.emplace(Options{.backend = backend, .isHeadless = true});
    // The login alone is not enough: the tests count on the first hint cards having arrived.
    ASSERT_TRUE(Await(
        [] { return GameSparksManager::IsReady() && HintCards() > 0 && MainController::IsShowing("FrontEndScene"); }));
}

int BackendTest::HintCards() {
    return IAPController::Instance()->GetNumConsumables("HINT_CARD");
}

GSRequestLeaderboardCommand::Rows BackendTest::Fetch(void (*request)(GameSparksManager::PageCallback)) {
    std::optional<GSRequestLeaderboardCommand::Rows> page;
    request({this, [&](bool hasErrors, const auto& rows) {
                 EXPECT_FALSE(hasErrors);
                 page = rows;
             }});
    EXPECT_TRUE(Await([&] { return page.has_value(); }));
    return page.value();
}

INSTANTIATE_TEST_SUITE_P(On, BackendTest, testing::Values(Where::Embedded, Where::Server),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

} // namespace OnlineTests
