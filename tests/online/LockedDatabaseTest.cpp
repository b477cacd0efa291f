#include "backend/Database.h"
#include "engine/core/Paths.h"
#include "online/BackendFixture.h"
#include "online/IAPController.h"

#include <csignal>

namespace OnlineTests {
namespace {

/// How another process may hold the game's database, on a connection of its own.
enum class Hold {
    /// Keeps a transaction open: the game may read, but not write.
    Transaction,
    /// Keeps the whole file to itself, so that the game cannot even open it.
    LockingMode,
};

class Holder {
public:
    Holder(const std::filesystem::path& file, Hold hold)
        : m_Connection(std::in_place, file.string(), SQLite::OPEN_READWRITE) {
        if (hold == Hold::LockingMode)
            m_Connection->exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT");
        else
            m_Connection->exec("BEGIN EXCLUSIVE");
    }

    void Release() { m_Connection.reset(); }

private:
    std::optional<SQLite::Database> m_Connection;
};

int HintCards() {
    return IAPController::Instance()->GetNumConsumables("HINT_CARD");
}

std::vector<Services::Record> Unsettled() {
    return Services::Record::Parse(ReadWholeFile(Paths::Data() / "unsettled.json").value_or("")).GetRecords("requests");
}

class LockedDatabase : public Spending, public testing::WithParamInterface<Hold> {
protected:
    const std::filesystem::path file = Paths::Data() / "backend.db";
    std::optional<Application> game;
};

TEST_F(LockedDatabase, ASpendThatWaitsWhenTheGameEndsIsLeftAtOnceAndSettledAtTheNextLogin) {
    game.emplace(Options{.isHeadless = true});
    ASSERT_TRUE(Await([] { return GameSparksManager::IsReady() && HintCards() == 5; }));
    Holder holder(file, Hold::Transaction);
    Spend();
    Stage::Step(2);
    ASSERT_FALSE(isSpent.has_value());

    // As the game ends. A wait that ran its course would say so.
    Services::BackendClient& client = Services::BackendClient::Instance();
    testing::internal::CaptureStderr();
    client.Connect("off");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::vector<Services::Record> unsettled = Unsettled();
    ASSERT_EQ(unsettled.size(), 1u);
    EXPECT_EQ(unsettled[0].GetString("backend"), "embedded");
    EXPECT_THAT(unsettled[0].GetString("body").value_or(""), testing::HasSubstr("ConsumeVirtualGood"));

    // As the next run begins.
    holder.Release();
    client.Connect("embedded");
    client.AuthenticateDevice({});
    EXPECT_TRUE(Await([] { return Unsettled().empty(); }));
    EXPECT_EQ(Backend::Database(file).One<int>("SELECT hint_cards FROM accounts"), 5);
}

TEST_F(LockedDatabase, ASpendUnderWayToAStalledServerWhenTheGameEndsIsSettledAtTheNextLogin) {
    Harness::ServerProcess server(database, {"--listen", "127.0.0.1:0", "--request-time", "600"});
    game.emplace(Options{.backend = server.Address(), .isHeadless = true});
    ASSERT_TRUE(Await([] { return GameSparksManager::IsReady() && HintCards() == 5; }));
    Stall(server);
    Spend();
    Services::BackendClient& client = Services::BackendClient::Instance();
    client.Connect("off");
    ASSERT_EQ(Unsettled().size(), 1u);

    // It may still take the spend that reached it, which the settlement then gives back.
    kill(server.Id(), SIGCONT);
    client.Connect(server.Address());
    client.AuthenticateDevice({});
    EXPECT_TRUE(Await([] { return Unsettled().empty(); }));
    EXPECT_EQ(Backend::Database(database).One<int>("SELECT hint_cards FROM accounts"), 5);
}

TEST_F(LockedDatabase, AFileHeldFromTheStartIsOpenedOnceItIsFree) {
    Backend::Database{file};
    Holder holder(file, Hold::LockingMode);
    game.emplace(Options{.isHeadless = true});
    Stage::Step(3);
    EXPECT_FALSE(GameSparksManager::IsReady());
    holder.Release();
    EXPECT_TRUE(Await([] { return GameSparksManager::IsReady() && HintCards() == 5; }));
}

/// The real game, which ends after its last frame whatever holds its database.
TEST_P(LockedDatabase, HoldsNoQuitOfTheGame) {
    const std::filesystem::path folder = Paths::Data() / "other";
    std::filesystem::create_directory(folder);
    Backend::Database{folder / "backend.db"};
    Holder holder(folder / "backend.db", GetParam());
    // A short run, so that its first request, which waits for the lock for a good while, is still waiting at the end.
    Harness::ChildProcess game(
        {Harness::Program("dravik"), "--headless", "--frames", "60", "PureAI", "--data-dir", folder},
        {"DRAVIK_VERBOSE=1"});
    const auto [exitCode, output] = game.Wait();
    EXPECT_EQ(exitCode, 0);
    // Whatever still waited for the lock gave up then, rather than run out its time and fail.
    const std::size_t end = output.find("[Backend] Leaves embedded with");
    ASSERT_NE(end, std::string::npos) << output.substr(output.size() - std::min<std::size_t>(output.size(), 2000));
    EXPECT_THAT(output.substr(end), testing::Not(testing::HasSubstr("database is locked")));
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("cannot be used")));
}

INSTANTIATE_TEST_SUITE_P(Beside, LockedDatabase, testing::Values(Hold::Transaction, Hold::LockingMode),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

} // namespace
} // namespace OnlineTests
