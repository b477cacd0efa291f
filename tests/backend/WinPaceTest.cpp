#include "backend/Secrets.h"
#include "backend/Service.h"
#include "engine/core/Paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace std::chrono;
using Json = nlohmann::json;

/// One account on a service whose clock moves only when the test moves it.
class WinPace : public testing::Test {
protected:
    WinPace() {
        const Json reply = Ask({{"request", "DeviceAuthentication"}, {"deviceSecret", Backend::HashOf("Ada")}});
        m_Token = reply.value("authToken", "");
    }

    Json Ask(const Json& request) { return Json::parse(m_Service.Handle(m_Token, request.dump())); }
    bool Score(int score) {
        return !Ask({{"request", "LogEvent"}, {"eventKey", "SUBMIT_SCORE"}, {"SUBMIT_SCORE", score}}).contains("error");
    }

    sys_seconds now = sys_days(2030y / 1 / 2) + 12h;

private:
    Backend::Service m_Service{Engine::Paths::Data() / "backend.db", [this] { return now; }, Backend::Limits{}};
    std::string m_Token;
};

TEST_F(WinPace, AFourthQuickWinWaitsOneShortestMatchToTheSecond) {
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Score(600)) << i;
    EXPECT_FALSE(Score(600));

    now += 449s;
    EXPECT_FALSE(Score(10));
    now += 1s;
    EXPECT_TRUE(Score(10));
    EXPECT_FALSE(Score(10));
}

TEST_F(WinPace, WinsAtThePaceAreAllTakenAndAPauseSavesNoneUp) {
    for (int i = 0; i < 10; ++i, now += 450s)
        EXPECT_TRUE(Score(600)) << i;
    // A long pause lets three quick wins through again, not one for each shortest match that it lasted.
    now += 24h;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Score(600)) << i;
    EXPECT_FALSE(Score(600));
}

} // namespace
