#pragma once

#include "app/Application.h"
#include "engine/core/Paths.h"
#include "engine/platform/Desktop.h"
#include "harness/ChildProcess.h"
#include "online/GameSparksManager.h"
#include "support/Stage.h"

namespace OnlineTests {

using namespace KVB;
using namespace KVB::Dravik;
using namespace std::chrono_literals;

enum class Where { Embedded, Server };

/// Steps frames until a condition holds. A server answers in real time, however fast the frames run.
[[nodiscard]] bool Await(const std::function<bool()>& condition);

/// Stops a program in its tracks, and returns only once it has stopped: until then, a thread of it may still answer.
void Stall(const Harness::ChildProcess& program);

/// A test that spends hint cards as the hint-card menu does, on a backend of its own.
class Spending : public testing::Test, public Owner {
protected:
    /// Asks for one card; the answer lands in `isSpent`.
    void Spend();
    [[nodiscard]] bool AwaitAnswer() {
        return Await([this] { return isSpent.has_value(); });
    }

    const std::filesystem::path database = Engine::Paths::Data() / "server.db";
    std::optional<bool> isSpent;
};

/// A desktop whose user accepts every dialog.
struct Consenting : Desktop {
    bool Ask(const NativeDialog&) override { return true; }
};

/// A new self-signed certificate for the loopback address.
class Certificate {
public:
    Certificate();

    std::vector<std::string> ServerOptions() const {
        return {"--listen", "127.0.0.1:0", "--cert", m_File, "--key", m_Key};
    }
    /// Makes it known to the clients that connect from now on.
    void Trust() const { setenv("SSL_CERT_FILE", m_File.c_str(), 1); }

private:
    std::string m_File, m_Key;
};

/// Another player of the same backend, who speaks to it directly.
class Rival {
public:
    explicit Rival(const std::string& backend, const std::string& name, const std::string& region = "GB");

    Services::Reply Ask(std::string request, Services::Values fields = {});
    Services::Reply Event(std::string key, Services::Values attributes = {});
    void Score(int score) { Event("SUBMIT_SCORE", {{"SUBMIT_SCORE", score}}); }
    int HintCards() { return *Ask("AccountDetails").fields.GetRecord("virtualGoods").GetInt("HINT_CARD"); }
    Services::Reply ConnectSocially();

    std::string token;
    std::unique_ptr<Services::Transport> transport;
};

/// The game against each kind of backend, on a Wednesday at noon.
class BackendTest : public testing::TestWithParam<Where>, public Owner {
protected:
    BackendTest();

    void StartGame();
    /// Moves the backend's calendar. A server is killed and started again for it, so this also shows what it keeps.
    void Pass(std::chrono::seconds time);
    static int HintCards();
    GSRequestLeaderboardCommand::Rows Fetch(void (*request)(GameSparksManager::PageCallback));

    std::string backend = "embedded";
    std::optional<Harness::ServerProcess> server;
    std::optional<Application> game;

private:
    std::chrono::sys_seconds m_Now = std::chrono::sys_days(2030y / 1 / 2) + 12h;
};

} // namespace OnlineTests
