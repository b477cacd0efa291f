/*
 * Checks how the backend groups client addresses and how it bounds the new accounts of a day by
 * those groups. The table feeds an address to `ClientOf` and the result to `SiteOf`; the other
 * tests pass such a client along with a device login to `Service::Handle` and look for an
 * `authToken` in the reply. Logins add up in a service's database, so their order and the clock
 * decide each outcome.
 */
#include "backend/Addresses.h"
#include "backend/Secrets.h"
#include "backend/Service.h"
#include "engine/core/Paths.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace std::chrono;
using Json = nlohmann::json;

TEST(Addresses, GroupMachinesOfIPv4AndSubscribersAndSitesOfIPv6) {
    struct Case {
        const char* address;
        const char* client;
        const char* site;
    };
    constexpr Case kCases[]{
        {"127.0.0.1", "127.0.0.1", ""},
        {"203.0.113.9", "203.0.113.9", ""},
        // Mapped into IPv6, as a socket of IPv6 gives it, and written in either way.
        {"::ffff:203.0.113.9", "203.0.113.9", ""},
        {"::FFFF:cb00:7109", "203.0.113.9", ""},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64", "2001:db8:1::/48"},
        {"2001:DB8:1:2::ffff", "2001:db8:1:2::/64", "2001:db8:1::/48"},
        {"2001:db8:1:ffff:ffff::", "2001:db8:1:ffff::/64", "2001:db8:1::/48"},
        {"2001:db8:2:2::1", "2001:db8:2:2::/64", "2001:db8:2::/48"},
        {"::1", "::/64", "::/48"},
        // Translated for NAT64, which is IPv6 of its own and no mapped address.
        {"64:ff9b::cb00:7109", "64:ff9b::/64", "64:ff9b::/48"},
        {"", "", ""},
        {"2001:db8::1/64", "", ""},
        {"not an address", "", ""},
    };
    for (const auto& [address, client, site] : kCases) {
        EXPECT_EQ(Backend::ClientOf(address), client) << address;
        // The site is taken from the client, not from the address, so `SiteOf` has to read a /64
        // and accept an empty client.
        EXPECT_EQ(Backend::SiteOf(Backend::ClientOf(address)), site) << address;
    }
}

/// A service whose clock moves only when the test moves it, with 3 new accounts a day for a /64 and 5 for a /48.
class NewAccounts : public testing::Test {
protected:
    // The secret is a hash of the name, so a name used again logs in to its old account. That
    // gives true as well, so a test of the bounds needs a fresh name.
    bool Makes(const std::string& from, const std::string& name) {
        const Json request{{"request", "DeviceAuthentication"}, {"deviceSecret", Backend::HashOf(name)}};
        return Json::parse(m_Service.Handle("", request.dump(), Backend::ClientOf(from))).contains("authToken");
    }

    // Declared before `m_Service`, so that the clock has a value even if the service asks for it
    // while it is constructed.
    sys_seconds now = sys_days(2030y / 1 / 2) + 12h;

private:
    Backend::Service m_Service{Engine::Paths::Data() / "backend.db",
                               [this] { return now; },
                               {.newAccountsPerAddress = 3, .newAccountsPerSite = 5}};
};

TEST_F(NewAccounts, ASiteMakesItsShareOverAllItsSubscribers) {
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Makes("2001:db8:1:1::1", fmt::format("A{}", i))) << i;
    // Another address of the same /64, which A0 to A2 have filled.
    EXPECT_FALSE(Makes("2001:db8:1:1::2", "A3")) << "a /64 made more than its share";
    EXPECT_TRUE(Makes("2001:db8:1:2::1", "B0"));
    // The site's fifth, which the refusal before did not count for.
    EXPECT_TRUE(Makes("2001:db8:1:ffff::1", "B1"));
    // This /64 has made none, so just the site's bound can refuse it: A0, A1, A2, B0 and B1 are
    // its five.
    EXPECT_FALSE(Makes("2001:db8:1:3::1", "B2"));
    EXPECT_FALSE(Makes("2001:db8:1:2::1", "B2"));
    EXPECT_TRUE(Makes("2001:db8:2:1::1", "C0")) << "a neighbouring /48 was refused";
    EXPECT_TRUE(Makes("2001:db8:1:1::1", "A0")) << "a login of an account made before was refused";
    EXPECT_TRUE(Makes("203.0.113.9", "D0"));

    // The day runs from each account's making, to the second.
    now += hours(24) - seconds(1);
    // A /64 without accounts again, so that the refusal comes from the site's five, which are one
    // second short of a day old.
    EXPECT_FALSE(Makes("2001:db8:1:4::1", "B2"));
    now += seconds(1);
    EXPECT_TRUE(Makes("2001:db8:1:4::1", "B2"));
}

// The clock stands still, so no account drops out of the count, and each call has a database of
// its own, so the two counts do not mix.
TEST(NewAccountsUnbounded, AZeroLiftsOneBoundAndKeepsTheOther) {
    const auto made = [](Backend::Limits limits, const std::string& database) {
        Backend::Service service(
            Engine::Paths::Data() / database, [] { return sys_days(2030y / 1 / 2); }, limits);
        int made = 0;
        for (int i = 0; i < 8; ++i) {
            const Json request{{"request", "DeviceAuthentication"},
                               {"deviceSecret", Backend::HashOf(database + std::to_string(i))}};
            // The eight logins alternate between two /64s of one /48, four from each.
            const std::string from = Backend::ClientOf(fmt::format("2001:db8:1:{}::1", i % 2));
            made += Json::parse(service.Handle("", request.dump(), from)).contains("authToken");
        }
        return made;
    };
    // With the site's bound alone the first five pass. With the subscriber's bound alone each /64
    // gets three of its four, which makes six.
    EXPECT_EQ(made({.newAccountsPerAddress = 0, .newAccountsPerSite = 5}, "site.db"), 5);
    EXPECT_EQ(made({.newAccountsPerAddress = 3, .newAccountsPerSite = 0}, "subscriber.db"), 6);
}

} // namespace
