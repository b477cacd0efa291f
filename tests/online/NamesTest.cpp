#include "online/BackendFixture.h"

#include <unicode/utf8.h>

namespace OnlineTests {
namespace {

std::string Utf8(char32_t letter) {
    char bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, letter);
    return {bytes, static_cast<std::size_t>(length)};
}

/// Names that would show nothing on a leaderboard: blanks, marks that hide themselves, and letters that look blank.
std::vector<std::string> BlankNames() {
    std::vector<char32_t> letters{0xFFA0,  0x00A0, 0x3000, 0x2800, 0x2003, 0x2009, 0x205F, 0xFE0F,
                                  0xE0100, 0x180B, 0x3164, 0x115F, 0x1160, 0x200D, 0x20};
    for (char32_t tag = 0xE0000; tag <= 0xE007F; ++tag)
        letters.push_back(tag);
    for (char32_t mark = 0x1D173; mark <= 0x1D17A; ++mark)
        letters.push_back(mark);
    std::vector<std::string> names{"", "\u00A0\u3000\u2800\uFFA0 \u2003\u2009\u205F\uFE0F\u180B"};
    for (const char32_t letter : letters) {
        const std::string alone = Utf8(letter);
        names.insert(names.end(), {alone, " " + alone + " ", alone + " " + alone, alone + alone + alone});
    }
    return names;
}

TEST_P(BackendTest, NamesThatShowNothingAreRefusedAndThoseThatShowSomethingAreKept) {
    Rival ada(backend, "Ada");
    for (const std::string& name : BlankNames()) {
        const Services::Reply change = ada.Ask("ChangeUserDetails", {{"displayName", name}});
        EXPECT_EQ(change.fields.GetRecord("error").GetString("message"), R"("displayName" is missing or not valid)")
            << name;
        EXPECT_TRUE(ada.Ask("SocialLogin", {{"name", name}}).HasErrors()) << name;
    }
    EXPECT_EQ(ada.Ask("AccountDetails").fields.GetString("displayName"), "Ada");

    for (const std::string name : {
             "Zoë Brontë",                                                             // accents, composed
             "Zoe\u0308 Bronte\u0308",                                                 // and combining
             "山田 花子",                                                              // CJK
             "김하늘",                                                                 // Hangul
             "Ada\u00A0Lovelace",                                                      // a no-break space between words
             "\u2764\uFE0F",                                                           // an emoji with its selector
             "\U0001F575\uFE0F\u200D\u2640\uFE0F",                                     // joined by the joiner
             "\U0001F3F4\U000E0067\U000E0062\U000E0077\U000E006C\U000E0073\U000E007F", // a flag of tags
             "1\uFE0F\u20E3 \U0001F44B\U0001F3FD",                                     // a keycap, and a skin tone
             "\u6F22\U000E0100",                                                       // an ideograph and its variant
         }) {
        EXPECT_FALSE(ada.Ask("ChangeUserDetails", {{"displayName", name}}).HasErrors()) << name;
        EXPECT_EQ(ada.Ask("AccountDetails").fields.GetString("displayName"), name);
        EXPECT_FALSE(ada.Ask("SocialLogin", {{"name", name}}).HasErrors()) << name;
    }
}

} // namespace
} // namespace OnlineTests
