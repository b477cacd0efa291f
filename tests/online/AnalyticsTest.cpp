/*
 * Checks analytics from the outside: events are sent through DravikAnalytics, and the files they
 * leave in the data folder are read back as text. The bracket functions and the builders of social
 * addresses are called directly, with inputs chosen at their edges.
 */
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "game/GameSettings.h"
#include "online/DravikAnalytics.h"
#include "online/social/FacebookController.h"
#include "support/Stage.h"

using namespace KVB;
using namespace KVB::Dravik;
using testing::ContainsRegex;
using testing::HasSubstr;

namespace {

std::string Contents(const char* file) {
    return ReadWholeFile(Paths::Data() / file).value_or("");
}

TEST(Analytics, TimesFallIntoTheirBrackets) {
    for (const auto& [seconds, bracket] : {std::pair{0, 0}, {1, 2}, {2, 2}, {59, 60}, {61, 60}, {600, 60}})
        EXPECT_EQ(PlatformAnalytics::ActionTimerPhaseBracket(seconds), bracket);
    // Buckets are labelled by their upper edge in minutes, which is itself excluded: 59.9 s falls
    // in 1, but 60 s in 2. They widen after six minutes, so 360 s gives 8, and 9000 s lands in the
    // overflow bucket, 61.
    for (const auto& [seconds, bucket] : {std::pair{59.9f, 1}, {60, 2}, {359, 6}, {360, 8}, {3599, 60}, {9000, 61}})
        EXPECT_EQ(PlatformAnalytics::GetPlayTimeInBucket(seconds), bucket);
}

TEST(Analytics, EachBackEndReportsTheStartOfAMatchInItsOwnWay) {
    GameSettings settings;
    constexpr auto kHuman = PlayerInfo::PlayerType::Human, kComputer = PlayerInfo::PlayerType::AI;
    // Level 4 has no name, so one file reports it as undefined and the other leaves it out of the
    // counts: 2 easy and 1 hard make 3 AI players, not 4.
    settings.SetPlayerInfo({{kHuman}, {kComputer, 0}, {kComputer, 0}, {kComputer, 2}, {kComputer, 4}});
    DravikAnalytics::InitPlatforms();
    DravikAnalytics::SendGameStarted(settings);
    DravikAnalytics::SendUIInteractionEvent(PlatformAnalytics::Value::ConnentToFacebookPressed);

    EXPECT_THAT(Contents("analytics.jsonl"),
                ContainsRegex(R"("GameStarted:<Undefined>".*"value":102.*:Player".*:Easy".*:Hard".*)"
                              R"(:<UndefinedPlayerType>".*"Type:ConnentToFacebookPressed")"));
    EXPECT_THAT(
        Contents("crash.log"),
        HasSubstr(
            R"("NumEasyAI":2,"NumMediumAI":0,"NumHardAI":1,"NumAIPlayers":3,"TotalAILevel":7,"AverageAILevel":1})"));
}

TEST(Analytics, TheFilesStopGrowing) {
    DravikAnalytics::InitPlatforms();
    // The names alone come to 3,000,000 characters, more than the 2,097,152 bytes allowed for all
    // files together, so old events have to be dropped.
    for (int i = 0; i < 3000; ++i)
        DravikAnalytics::SendFTUEShown(std::string(1000, 'x'));
    std::uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(Paths::Data()))
        bytes += file.file_size();
    EXPECT_LE(bytes, 2u << 20);
}

TEST(Social, AddressesAreBuiltFromMarkedFieldsAndEncodedIds) {
    EXPECT_EQ(Utils::FacebookUtils::GetRequestFieldsFromType<FacebookController::SUserFacebookData>(),
              "id,first_name,name,picture.width(128).height(128)");
    EXPECT_EQ(Services::SocialClient::PictureAddress("../me?a", 100, 100),
              "/%2E%2E%2Fme%3Fa/picture?type=square&width=100&height=100");
}

} // namespace
