/*
 * Runs the identity store against a real file, damaging it, loosening its permissions and finally
 * putting a directory in its place. The first test follows one secret through repeated damage:
 * each new store has to come up with a fresh secret that lasts. The second starts from a readable
 * file and ends with one that cannot be read.
 */
#include "services/Identity.h"

#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "support/Stage.h"

#include <sys/stat.h>

namespace {

using namespace Stage;
using testing::ElementsAre;
using testing::HasSubstr;

std::filesystem::path File() {
    return Paths::Data() / "identity.json";
}

TEST(Identity, SetsEachDamagedFileAsideWithTheSecretsInItAndNeverOverAnEarlierOne) {
    const Owner listener;
    std::vector<std::string> told;
    Services::Identity::OnSetAside().Add(
        {&listener, [&](const std::filesystem::path& copy) { told.push_back(copy.filename()); }});
    std::string secret = Services::Identity("embedded").DeviceSecret();
    const std::string whole = ReadWholeFile(File()).value();
    // Three kinds of damage: JSON cut off halfway, an empty file, and valid JSON whose value is an
    // array instead of a string.
    const std::vector<std::string> damages{whole.substr(0, whole.size() / 2), "", R"({"a": [1]})"};
    const std::vector<std::string> copies{"identity.json.damaged", "identity.json.damaged.2",
                                          "identity.json.damaged.3"};
    for (std::size_t round = 0; round < damages.size(); ++round) {
        SCOPED_TRACE(damages[round]);
        ReplaceFile(File(), damages[round]);
        // Made anew each round, so the single expected warning belongs to this round alone,
        // although two stores are opened in it.
        const LogRecorder warnings(LogType::Warning);
        const std::string fresh = Services::Identity("embedded").DeviceSecret();
        EXPECT_NE(fresh, secret);
        // A second store reads the same secret back, which shows that the fresh one reached the
        // file.
        EXPECT_EQ(Services::Identity("embedded").DeviceSecret(), fresh);
        // Earlier copies are read again each round, so a later copy that overwrote one would show
        // up here.
        for (std::size_t earlier = 0; earlier <= round; ++earlier)
            EXPECT_EQ(ReadWholeFile(Paths::Data() / copies[earlier]), damages[earlier]);
        EXPECT_THAT(warnings.lines, ElementsAre(HasSubstr("set aside as " + copies[round] + ";")));
        secret = fresh;
    }
    EXPECT_EQ(told, copies);
}

TEST(Identity, StopsAtAFileThatCannotBeReadAndKeepsOneThatCanToItsOwner) {
    const auto modeOf = [](const std::filesystem::path& path) {
        struct stat status {};
        stat(path.c_str(), &status);
        // Keeps the permission bits and drops the file type bits that st_mode also carries.
        return status.st_mode & 0777;
    };
    ReplaceFile(File(), R"({"device embedded": "secret"})");
    chmod(File().c_str(), 0644);
    Services::Identity::Check();
    EXPECT_EQ(modeOf(File()), 0600u);
    chmod(Paths::Data().c_str(), 0755);
    Services::Identity("embedded").SetSocialToken("token");
    EXPECT_EQ(modeOf(Paths::Data()), 0700u);

    std::filesystem::remove(File());
    // A directory at the path fails to read as a file for every user, whereas permission bits
    // would not stop root.
    std::filesystem::create_directory(File());
    EXPECT_THROW(Services::Identity::Check(), UnreadableFile);
    const LogRecorder errors(LogType::Error);
    Services::Identity("embedded").SetSocialToken("token");
    // Still an empty directory, so the token was neither written into it nor put in its place.
    EXPECT_TRUE(std::filesystem::is_empty(File()));
    EXPECT_THAT(errors.lines, ElementsAre(HasSubstr("will not outlast this run")));
}

} // namespace
