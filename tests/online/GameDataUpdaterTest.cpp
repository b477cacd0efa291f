/*
 * Runs the game against a loopback HTTP host that serves a manifest of one bundle and the bundle
 * itself. A bundle whose checksum matches the manifest must load, and one whose checksum differs
 * must be refused. Both tests go through Download, which starts the host, writes its addresses
 * into the game's database, starts the game and then asks for the download.
 */
#include "online/GameDataUpdater.h"

#include "backend/Database.h"
#include "engine/core/Paths.h"
#include "online/BackendFixture.h"
#include "online/inventory/Consumables.h"

#include <httplib.h>

#include <thread>

namespace OnlineTests {
namespace {

constexpr const char* kBundle =
    R"({"Packs/Small": {"type": "ProductMetadata", "short_code": "S", "amount": 3, "consumable_type": "HINT_CARD"}})";
// Belongs to the exact bytes of kBundle: any edit of that text, even one space, needs a new value
// here.
constexpr std::uint32_t kBundleCrc = 0x13416f74;

/// Offers a manifest of one bundle, and the bundle as it is given.
class GameDataUpdaterTest : public testing::Test {
protected:
    void Download(std::string bundle) {
        const std::string manifest = fmt::format(
            R"({{"bundles_android": {{"bundles": [{{"type": "BOARD", "id": 3, "short_code": "B", "crc": {}}}]}}}})",
            kBundleCrc);
        // Captures by value, as the host's thread may call this after Download has returned.
        m_Host.Get("/(.*)", [=](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.path == "/B" ? bundle : manifest, "application/json");
        });
        const int port = m_Host.bind_to_any_port("127.0.0.1");
        m_Thread = std::jthread([this] { m_Host.listen_after_bind(); });

        Backend::Database db(Paths::Data() / "backend.db");
        for (const std::string code : {"BUNDLE_MANIFEST", "B"})
            db.Run("INSERT INTO downloadables VALUES (?, ?)", code, fmt::format("http://127.0.0.1:{}/{}", port, code));
        m_Game.emplace(Options{.isHeadless = true});
        ASSERT_TRUE(Await([] { return GameSparksManager::IsReady() && GameDataUpdater::IsFinished(); }));
        GameDataUpdater::StartDownload();
    }

    // Makes listen_after_bind return, without which the join in the destructor of m_Thread would
    // wait forever.
    ~GameDataUpdaterTest() override { m_Host.stop(); }

private:
    // Declared first and so destroyed last, after the game and the thread that use it.
    httplib::Server m_Host;
    std::jthread m_Thread;
    std::optional<Application> m_Game;
};

TEST_F(GameDataUpdaterTest, LoadsTheAssetsOfADownloadedBundle) {
    Download(kBundle);
    ASSERT_TRUE(Await(GameDataUpdater::IsFinished));

    EXPECT_EQ(GameDataUpdater::GetBundleInfo(GameDataUpdater::BUNDLE_TYPE::Board, 3).short_code, "B");
    EXPECT_EQ(GameDataUpdater::LoadAllCharacterAssetBundles<ProductMetadata>("Packs").at(0)->GetAmount(), 3);
}

TEST_F(GameDataUpdaterTest, RefusesABundleWhoseChecksumIsWrong) {
    // The extra space leaves the JSON valid, so that only the checksum can be the reason for the
    // refusal.
    Download(kBundle + std::string(" "));
    const Stage::LogRecorder errors(LogType::Error);
    ASSERT_TRUE(
        Await([&] { return std::ranges::count(errors.lines, "[GameDataUpdater] The checksum of B is wrong") > 0; }));

    EXPECT_FALSE(GameDataUpdater::IsFinished());
    EXPECT_TRUE(GameDataUpdater::GetAssetBundle(GameDataUpdater::BUNDLE_TYPE::Board, 3).IsNull());
}

} // namespace
} // namespace OnlineTests
