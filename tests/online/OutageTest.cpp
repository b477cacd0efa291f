/*
 * Starts the headless game with a backend that is off, stalled, killed or damaged, and checks that
 * the game carries on and that a spend still gets its answer. Spend sends the request, isSpent
 * stays empty until the answer is in, and AwaitAnswer waits for it. One test leaves the game out
 * and asks the transport alone about a server's certificate.
 */
#include "engine/core/Paths.h"
#include "harness/Match.h"
#include "kit/ui/LoadingOverlay.h"
#include "kit/ui/MessageBox.h"
#include "online/BackendFixture.h"
#include "online/IAPController.h"
#include "online/social/FacebookController.h"
#include "shell/MainController.h"

#include <csignal>

namespace OnlineTests {
namespace {

using Outage = Spending;

TEST_F(Outage, WithTheBackendOffEveryCallerStillGetsItsAnswer) {
    const Application game({.backend = "off", .isHeadless = true});
    ASSERT_TRUE(Await([] { return MainController::IsShowing("FrontEndScene"); }));
    Spend();
    MainController::Facebook()->Login();

    ASSERT_TRUE(AwaitAnswer());
    EXPECT_FALSE(*isSpent || GameSparksManager::IsAvailable() || GameSparksManager::CanClaimReward());
    // The login has no callback here, so its answer is seen in a message box, and in a loading
    // overlay that is gone.
    EXPECT_TRUE(Scenes::FindFirst<KVB::UI::MessageBox>());
    EXPECT_FALSE(KVB::UI::LoadingOverlayController::Instance()->IsShowing());
}

TEST_F(Outage, AServerThatDiesInMidRequestGivesAnErrorAndIsFoundAgainWhenItIsBack) {
    Harness::ServerProcess first(database);
    const Application game({.backend = first.Address(), .isHeadless = true});
    ASSERT_TRUE(Await(
        [] { return GameSparksManager::IsReady() && IAPController::Instance()->GetNumConsumables("HINT_CARD") == 5; }));

    Stall(first);
    Spend();
    Stage::Run(1);
    EXPECT_FALSE(isSpent.has_value());
    // The system closes the connections of a dead process, which turns the endless wait of the
    // spend into a failure.
    first.Kill();
    ASSERT_TRUE(AwaitAnswer());
    EXPECT_FALSE(*isSpent || GameSparksManager::IsAvailable());

    // Takes the address of the first server, the only one the game was told of, and its database,
    // where the account and its cards are.
    const Harness::ServerProcess second(database, {"--listen", first.HostAndPort()});
    ASSERT_TRUE(Await(GameSparksManager::IsReady));
    Spend();
    // Five cards less this one spend: the spend lost with the first server has cost nothing.
    EXPECT_TRUE(Await([] { return IAPController::Instance()->GetNumConsumables("HINT_CARD") == 4; }));
}

TEST_F(Outage, AServerThatHangsFailsWhatWaitsAndLeavesTheMatchPlayable) {
    const Harness::ServerProcess server(database);
    const Application game({.backend = server.Address(), .isHeadless = true});
    ASSERT_TRUE(Await(GameSparksManager::IsReady));
    Harness::StartMatch();

    Stall(server);
    Spend();
    // The match is played out before the answer is awaited, so a request that held up the frames
    // would show here.
    EXPECT_TRUE(Harness::PlayOut().isFinished);
    ASSERT_TRUE(AwaitAnswer());
    EXPECT_FALSE(*isSpent || GameSparksManager::IsAvailable());
}

TEST_F(Outage, ASpendWithNobodyToTakeItIsRefusedAtOnce) {
    const Application game({.backend = "off", .isHeadless = true});
    ASSERT_TRUE(Await([] { return MainController::IsShowing("FrontEndScene"); }));
    IAPController::Instance()->Init(nullptr);
    Spend();
    // There is no wait before this: the refusal must be in by the time Spend returns, and an empty
    // isSpent does not equal false.
    EXPECT_EQ(isSpent, false);
}

TEST_F(Outage, AServerIsTrustedOnlyWithACertificateThatTheSystemKnows) {
    const Certificate certificate;
    const Harness::ServerProcess server(database, certificate.ServerOptions());
    // Opens a new transport for each call, so that the second begins after the certificate is
    // trusted. False means that no body came, or no answer at all.
    const auto isReached = [&] {
        std::optional<bool> hasAnswered;
        const auto transport = Services::Transport::Open(server.Address());
        transport->Send("", "{}", [&](const auto& body) { hasAnswered = body.has_value(); });
        return Await([&] { return hasAnswered.has_value(); }) && *hasAnswered;
    };

    EXPECT_FALSE(isReached());
    certificate.Trust();
    EXPECT_TRUE(isReached());
}

TEST_F(Outage, ADamagedDatabaseLeavesTheGameOffline) {
    // SQLite knows its files by their header, which this one lacks, so it cannot be opened as a
    // database.
    ReplaceFile(Paths::Data() / "backend.db", std::string(4096, 'x'));
    const Application game({.isHeadless = true});
    ASSERT_TRUE(Await([] { return MainController::IsShowing("FrontEndScene"); }));
    EXPECT_FALSE(GameSparksManager::IsAvailable());
}

} // namespace
} // namespace OnlineTests
