#include "backend/Pictures.h"
#include "backend/Secrets.h"
#include "backend/Service.h"
#include "engine/core/Paths.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <barrier>
#include <map>
#include <thread>

namespace {

using namespace std::chrono;
using Json = nlohmann::json;

TEST(Pictures, AFloodOfOnePictureDrawsItOnce) {
    Backend::Pictures pictures(1 << 20, 16);
    std::atomic<int> drawn = 0;
    constexpr int kAskers = 32;
    std::barrier start(kAskers);
    std::vector<std::jthread> askers;
    for (int i = 0; i < kAskers; ++i)
        askers.emplace_back([&] {
            start.arrive_and_wait();
            for (int round = 0; round < 50; ++round) {
                const std::string picture = pictures.Get("ada/128", [&] {
                    ++drawn;
                    // Long enough that the others ask while it is drawn.
                    std::this_thread::sleep_for(20ms);
                    return std::string(5000, 'a');
                });
                EXPECT_EQ(picture.size(), 5000u);
            }
        });
    askers.clear();
    EXPECT_EQ(drawn, 1);
}

/// Pictures kept within a bound, each drawn as its key and dots, and the keys that were drawn.
struct Kept {
    Kept(std::size_t bytes, std::size_t entries) : pictures(bytes, entries) {}

    std::string Get(const std::string& key) {
        return pictures.Get(key, [&] {
            drawn.push_back(key);
            return key + std::string(100 - key.size(), '.');
        });
    }

    Backend::Pictures pictures;
    std::vector<std::string> drawn;
};

TEST(Pictures, KeepTheLatestWithinTheirBoundsInBytesAndEntries) {
    constexpr std::size_t kEntry = Backend::Pictures::kEntryCost + 3 + 100;
    // Three entries fit the bytes, and a fourth does not by one byte; then three entries in as much room as they like.
    const std::pair<std::size_t, std::size_t> kBounds[]{{3 * kEntry, 100}, {4 * kEntry - 1, 100}, {1 << 20, 3}};
    for (const auto& [bytes, entries] : kBounds) {
        Kept kept(bytes, entries);
        for (const char* key : {"a/1", "b/1", "c/1", "a/1", "d/1", "a/1", "c/1", "b/1"})
            EXPECT_EQ(kept.Get(key).substr(0, 3), key);
        // "b" was the one asked for least lately when "d" came.
        EXPECT_THAT(kept.drawn, testing::ElementsAre("a/1", "b/1", "c/1", "d/1", "b/1")) << bytes << " " << entries;
    }
    Kept roomy(4 * kEntry, 4);
    for (const char* key : {"a/1", "b/1", "c/1", "a/1", "d/1", "a/1", "c/1", "b/1"})
        roomy.Get(key);
    EXPECT_THAT(roomy.drawn, testing::ElementsAre("a/1", "b/1", "c/1", "d/1"));
}

TEST(Pictures, KeepNothingWithoutMemoryNorWhatFailedToDraw) {
    Kept none(0, 100);
    none.Get("a/1");
    none.Get("a/1");
    EXPECT_EQ(none.drawn.size(), 2u);

    // One larger than the whole bound is given, not kept.
    Backend::Pictures pictures(1000, 100);
    int drawn = 0;
    const auto large = [&] { return ++drawn, std::string(2000, 'a'); };
    EXPECT_EQ(pictures.Get("a/1", large).size(), 2000u);
    EXPECT_EQ(pictures.Get("a/1", large).size(), 2000u);
    EXPECT_EQ(drawn, 2);

    EXPECT_THROW(pictures.Get("b/1", []() -> std::string { throw std::runtime_error("no"); }), std::runtime_error);
    EXPECT_EQ(pictures.Get("b/1", [] { return std::string("b"); }), "b");
}

/// The width and height in the header of a PNG that comes in base64.
std::pair<int, int> SizeOf(const std::string& base64) {
    std::string png(base64.size(), '\0');
    EVP_DecodeBlock(reinterpret_cast<unsigned char*>(png.data()), reinterpret_cast<const unsigned char*>(base64.data()),
                    static_cast<int>(base64.size()));
    const auto at = [&](std::size_t offset) {
        return int(std::uint8_t(png[offset])) << 24 | int(std::uint8_t(png[offset + 1])) << 16 |
               int(std::uint8_t(png[offset + 2])) << 8 | int(std::uint8_t(png[offset + 3]));
    };
    return {at(16), at(20)};
}

TEST(Pictures, AProfilesPictureIsItsOwnAtEverySizeAskedFor) {
    Backend::Service service(Engine::Paths::Data() / "backend.db", [] { return sys_days(2030y / 1 / 2); });
    const auto ask = [&](const std::string& token, const Json& request) {
        return Json::parse(service.Handle(token, request.dump()));
    };
    std::map<std::string, std::string> tokens;
    for (const char* name : {"Ada", "Bea"}) {
        const Json login = ask("", {{"request", "DeviceAuthentication"}, {"deviceSecret", Backend::HashOf(name)}});
        const std::string token = login["authToken"];
        ask(token, {{"request", "SocialLogin"}, {"name", name}});
        tokens[ask(token, {{"request", "SocialGraph"}, {"path", "/me?fields=id"}})["id"]] = token;
    }
    ASSERT_EQ(tokens.size(), 2u);
    const auto picture = [&](const std::string& id, int side) {
        const std::string path = fmt::format("/{0}/picture?type=square&width={1}&height={1}", id, side);
        return ask(tokens.at(id), {{"request", "SocialGraph"}, {"path", path}}).value("png", "");
    };

    const std::string ada = tokens.begin()->first, bea = std::next(tokens.begin())->first;
    // Each picture is asked for twice, in an order in which a key short of any part would give another's.
    std::map<std::pair<std::string, int>, std::string> seen;
    for (int round = 0; round < 2; ++round) {
        for (const auto& [id, side] : {std::pair{ada, 64}, {ada, 128}, {bea, 128}, {bea, 64}, {ada, 10}}) {
            const std::string png = picture(id, side);
            EXPECT_EQ(SizeOf(png), std::pair(side, side));
            const auto [kept, isNew] = seen.emplace(std::pair(id, side), png);
            EXPECT_EQ(kept->second, png) << "the same picture came otherwise";
        }
    }
    EXPECT_NE(seen.at({ada, 128}), seen.at({bea, 128}));
    // Larger sizes are drawn at the largest, and kept as it.
    EXPECT_EQ(picture(ada, 999), seen.at({ada, 128}));
}

} // namespace
