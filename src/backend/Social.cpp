/*
 * Gives accounts a small social profile: logging in makes the profile and an access token,
 * connecting with that token links the profile, and graph paths read it back. The three requests
 * share the profile's database row, whose token hash ties a connect to the latest login. Portraits
 * are drawn from the digits of the profile's id, so the id and the size asked for settle every
 * pixel.
 */
#include "backend/Social.h"

#include "backend/HintCards.h"
#include "backend/Leaderboards.h"
#include "backend/Pictures.h"
#include "backend/Secrets.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <numbers>
#include <regex>

namespace Backend::Social {
namespace {

// Sixteen hex digits make 64 bits, as many as the seed in PortraitPng can hold; with more, stoull
// could throw. The pattern in Graph spells out the same length.
constexpr std::size_t kIdLength = 16;
constexpr int kProfilePictureSide = 128;

using Rgb = std::array<float, 3>;

/// A figure in a hat before a fan of rays, in colours and a cut that follow from the id. x and y run from -1 to 1.
Rgb PortraitAt(float x, float y, std::uint64_t seed) {
    constexpr Rgb kInk{16, 26, 46};
    // On a scale of 0 to 255. The strongest channel is 205, which a light ray lifts to about 236,
    // so the later conversion to a byte stays in range.
    constexpr std::array<Rgb, 6> kSkies{
        {{201, 162, 90}, {86, 160, 200}, {205, 104, 62}, {64, 158, 130}, {190, 121, 160}, {138, 112, 200}}};
    // Two bits of the seed choose among four sizes: a 2 in bits 8 and 9 gives a brim of 0.42 +
    // 0.12 = 0.54.
    const float brim = 0.42f + 0.06f * static_cast<float>(seed >> 8 & 3),
                crown = 0.56f + 0.07f * static_cast<float>(seed >> 12 & 3);
    const float tilted = y + x * (seed >> 16 & 1 ? 0.12f : -0.12f);

    const bool isFigure = std::hypot(x / 0.31f, (y - 0.05f) / 0.40f) < 1 ||
                          std::hypot(x / 0.8f, (y + 1.05f) / 0.72f) < 1 ||
                          std::hypot(x / brim, (tilted - 0.28f) / 0.06f) < 1 ||
                          (std::abs(x) < 0.3f - 0.1f * (tilted - 0.28f) && tilted > 0.28f && tilted < crown);
    if (isFigure)
        return kInk;
    // The rays fan out from the middle of the bottom edge in 13 wedges, the even ones lighter.
    // Straight up gives 6.5, which truncates to 6, so a light ray stands behind the hat.
    const bool isRay = static_cast<int>(std::atan2(y + 1, x) / std::numbers::pi * 13) % 2 == 0;
    Rgb sky = kSkies[seed % kSkies.size()];
    for (float& channel : sky)
        channel *= isRay ? 1.15f : 1;
    return sky;
}

std::string PortraitPng(const std::string& socialId, int side) {
    constexpr int kSamples = 3;
    const std::uint64_t seed = std::stoull(socialId, nullptr, 16);
    const auto toUnit = [side](int sample) {
        return (2.0f * static_cast<float>(sample) + 1) / static_cast<float>(side * kSamples) - 1;
    };

    std::vector<float> sums(static_cast<std::size_t>(side * side * 3));
    for (int y = 0; y < side * kSamples; ++y) {
        for (int x = 0; x < side * kSamples; ++x) {
            const Rgb colour = PortraitAt(toUnit(x), -toUnit(y), seed);
            // Nine samples share a pixel and each adds a ninth, which smooths the edges. At side
            // 128, sample x 7, y 4 falls in column 2, row 1, so its red goes to index (128 + 2) *
            // 3 = 390.
            for (int channel = 0; channel < 3; ++channel)
                sums[(y / kSamples * side + x / kSamples) * 3 + channel] += colour[channel] / (kSamples * kSamples);
        }
    }

    const std::vector<unsigned char> pixels(sums.begin(), sums.end());
    std::string png;
    const auto append = [](void* to, void* bytes, int count) {
        static_cast<std::string*>(to)->append(static_cast<char*>(bytes), count);
    };
    stbi_write_png_to_func(append, &png, side, side, 3, pixels.data(), 0);
    return png;
}

std::string Base64Of(const std::string& bytes) {
    // Four characters for every three bytes begun: 4 bytes give 8. EVP_EncodeBlock also writes a
    // closing zero, which lands on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

Json OwnProfile(const Request& request) {
    auto row = request.db.Query("SELECT social_id, name FROM profiles WHERE account = ?", request.account);
    if (!row.Next())
        throw Refusal("the player has no profile");
    const std::string id = row[0].getString(), name = row[1].getString();
    const std::string url = fmt::format("/{0}/picture?type=square&width={1}&height={1}", id, kProfilePictureSide);
    return {{"id", id},
            {"first_name", name.substr(0, name.find(' '))},
            {"name", name},
            {"picture", {{"data", {{"is_silhouette", true}, {"url", url}}}}}};
}

} // namespace

Json LogIn(const Request& request) {
    const std::string token = NewSecret();
    // A repeated login replaces just the token hash: the earlier token no longer passes Connect,
    // while the stored id, name and linked flag stay. The linked flag staying set is what prevents
    // a second reward.
    request.db.Run("INSERT INTO profiles (account, social_id, token_hash, name) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT (account) DO UPDATE SET token_hash = excluded.token_hash",
                   request.account, NewSecret().substr(0, kIdLength), HashOf(token), request.Name("name"));
    return {{"accessToken", token}};
}

Json Connect(const Request& request) {
    // Empty means that no row has this account and token; false means that the profile awaits its
    // first link.
    const std::optional<bool> wasLinked =
        request.db.One<bool>("SELECT linked FROM profiles WHERE account = ? AND token_hash = ?", request.account,
                             HashOf(request.Text("accessToken")));
    // The one refusal after which the game forgets its login; any other may pass.
    if (!wasLinked)
        return {{"error", {{"message", "the access token is not this player's"}, {"accessToken", "UNRECOGNISED"}}}};
    if (request.Flag("syncDisplayName"))
        request.db.Run("UPDATE accounts SET name = (SELECT name FROM profiles WHERE account = id) WHERE id = ?",
                       request.account);
    if (*wasLinked)
        return Json::object();

    const int reward = Rules().at("firstSocialLink");
    request.db.Run("UPDATE profiles SET linked = 1 WHERE account = ?", request.account);
    Leaderboards::JoinFriends(request);
    HintCards::Grant(request.db, request.account, reward);
    return {{"scriptData", {{"rewards", {{HintCards::ShortCode(), reward}}}}}};
}

Json Graph(const Request& request) {
    // The back-reference makes the height repeat the width, and at most three digits keep stoi
    // from overflowing.
    static const std::regex picture(R"(/([0-9a-f]{16})/picture\?type=square&width=(\d{2,3})&height=\2)");
    const std::string path = request.Text("path");
    if (path.starts_with("/me?"))
        return OwnProfile(request);

    std::smatch parts;
    if (!std::regex_match(path, parts, picture) ||
        !request.db.One<int>("SELECT 1 FROM profiles WHERE social_id = ?", parts.str(1)))
        throw Refusal("there is nothing at that path");
    // A picture follows from its profile's id, which never changes, and its size alone.
    request.finish = [&pictures = request.pictures, id = parts.str(1),
                      side = std::clamp(std::stoi(parts[2]), 1, kProfilePictureSide)](Json& reply) {
        // Graph stores this function instead of running it, so it holds the id by value: the path
        // and its matches are gone once Graph returns. The side is clamped first, so widths 200
        // and 999 share the key for 128.
        reply["png"] = pictures.Get(fmt::format("{}/{}", id, side), [&] { return Base64Of(PortraitPng(id, side)); });
    };
    return Json::object();
}

} // namespace Backend::Social
