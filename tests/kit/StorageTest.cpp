/*
 * Tests how saved data is enciphered, kept in files and kept in the preferences. A preference
 * entry passes through three layers, Nrbf, Base64 and cipher, and is stored under its enciphered
 * name; loading undoes them in reverse and gives nothing if one fails. The key comes from the
 * environment, so a test that changes it affects the calls after it.
 */
#include "kit/storage/PlayerPrefsSerializer.h"

#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "kit/storage/Base64.h"
#include "kit/storage/SecureStorage.h"
#include "support/Stage.h"

namespace {

using namespace Stage;
using namespace KVB::Utils;
using Serializer = PlayerPrefsSerializer;

TEST(SecureStorage, EnciphersWithTheDefaultKeyOrTheOneThatIsSet) {
    // From: printf PlayerInfoSave | openssl enc -aes-256-ecb -a -K <the default key in hexadecimal>
    const std::string known = "4fwx2aR0cGG7CCxxR6YDUA==";
    // The same text must give the same result every time, because enciphered names serve as lookup
    // keys.
    EXPECT_EQ(SecureStorage::Encrypt("PlayerInfoSave"), known);
    EXPECT_EQ(SecureStorage::Decrypt(known), "PlayerInfoSave");

    setenv("DRAVIK_SAVE_KEY", "01234567890123456789012345678901", 1);
    // The new key counts at once, so it is not kept from the calls before.
    EXPECT_EQ(SecureStorage::Decrypt(known), std::nullopt);
    setenv("DRAVIK_SAVE_KEY", "short", 1);
    EXPECT_THAT(SecureStorage::CheckKey,
                testing::ThrowsMessage<std::runtime_error>("DRAVIK_SAVE_KEY must be 32 bytes long, not 5"));
}

TEST(SecureStorage, KeepsFilesInsideTheDataFolder) {
    const std::filesystem::path outer = Paths::Data();
    std::filesystem::create_directory(outer / "inner");
    // Written while the outer folder is still the data folder; afterwards it lies one level above.
    SecureStorage::Save("secret", "outer");
    Paths::SetData(outer / "inner");

    SecureStorage::Save("notes", "{}");
    EXPECT_EQ(SecureStorage::Load("notes"), "{}");
    EXPECT_EQ(SecureStorage::Load("missing"), "");
    // Both ways out are tried. An absolute name needs its own check, as joining it to a folder
    // with the path operator would replace the folder.
    for (const std::string& name : {std::string("../secret"), (outer / "secret").string()}) {
        EXPECT_EQ(SecureStorage::Load(name), "");
        SecureStorage::Save(name, "overwritten");
    }
    EXPECT_EQ(ReadWholeFile(outer / "secret"), KVB::Nrbf::Serialize(std::string("outer")));
}

TEST(PlayerPrefsSerializer, StoresEncipheredEntriesAndReadsDamagedOnesAsAbsent) {
    const std::string key = SecureStorage::Encrypt("Board");
    Serializer::Save("Board", std::string("5001"));
    // Saving an empty optional leaves the former entry in place, as the load below shows.
    Serializer::Save("Board", std::optional<std::string>());
    const std::string stored = Prefs().GetString(key);
    EXPECT_EQ(SecureStorage::Decrypt(stored), ToBase64(KVB::Nrbf::Serialize(std::string("5001"))));
    EXPECT_EQ(Serializer::Load<std::string>("Board"), "5001");
    EXPECT_EQ(Serializer::Load<int>("Board"), std::nullopt);

    // The samples fail at different layers: no cipher text, a cut or shifted one, then properly
    // enciphered text that is not Base64, and Base64 that holds no stream.
    for (const std::string& damaged : {std::string("?!?!"), std::string("===="), stored.substr(0, 24), stored.substr(1),
                                       SecureStorage::Encrypt("no Base64"), SecureStorage::Encrypt("AAAA")}) {
        Prefs().SetString(key, damaged);
        EXPECT_EQ(Serializer::Load<std::string>("Board"), std::nullopt) << damaged;
    }
}

TEST(PlayerPrefsSerializer, MigratesPlainEntriesOnlyWhileAnUpgradeIsPending) {
    for (const char* name : {"Old", "Twin"})
        Prefs().SetString(name, ToBase64(KVB::Nrbf::Serialize(1)));
    Serializer::Save("Twin", 2);

    // Equal versions mean that no upgrade is pending, so the plain entry stays unseen.
    Serializer::SetSaveVersions(3, 3);
    EXPECT_EQ(Serializer::Load<int>("Old"), std::nullopt);

    Serializer::SetSaveVersions(2, 3);
    EXPECT_EQ(Serializer::Load<int>("Old"), 1);
    // Migration moves the entry: the plain one is gone, and later loads find the enciphered one.
    EXPECT_FALSE(Prefs().HasKey("Old"));
    EXPECT_EQ(Serializer::LoadNewestSave<int>("Old"), 1);
    EXPECT_EQ(Serializer::Load<int>("Twin"), 2);
    // An enciphered entry wins over a plain one of the same name, which is then left untouched.
    EXPECT_TRUE(Prefs().HasKey("Twin"));
}

} // namespace
