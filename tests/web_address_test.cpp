// Addresses handed to the system browser: only a plain https:// address with a host passes, and
// the engine hands over only those, recording what it opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web_address.h"
#include "tests/engine_fixture.h"

namespace gv::testing {
namespace {

// Checks the address filter twice: first on its own, then through the engine that relies on it. A
// table of addresses and expected verdicts runs through isWebAddress, and a separate test covers
// the length limit. The last test replaces the engine's system calls with recorders, so nothing
// reaches a real browser or clipboard.
struct AddressCase {
    const char* address;
    bool accepted;
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyPlainHttpsAddressesPass) {
    EXPECT_EQ(isWebAddress(GetParam().address), GetParam().accepted) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTest,
    ::testing::Values(
        AddressCase{"https://play.google.com/store/apps/details?id=a.b", true},
        AddressCase{"https://example.com:8443/p#top", true},
        AddressCase{"https://example.com", true}, AddressCase{"", false},
        AddressCase{"http://example.com", false}, AddressCase{"HTTPS://example.com", false},
        AddressCase{"file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
        AddressCase{"market://details?id=a.b", false}, AddressCase{"https://", false},
        AddressCase{"https:///path", false}, AddressCase{"https://user@example.com/", false},
        AddressCase{"https://-rf.example/", false}, AddressCase{"https://example.com/a b", false},
        AddressCase{"https://example.com/;$(reboot)", false},
        AddressCase{"https://example.com/\"x\"", false},
        AddressCase{"https://example.com/`id`", false},
        AddressCase{"https://example.com/\nrm", false},
        AddressCase{"https://ex\xc3\xa4mple.com/", false}));

TEST(WebAddressTest, AnAddressOverTwoThousandCharactersIsRefused) {
    std::string a = "https://example.com/";
    // Pads the address to exactly the limit, which must still pass; one more character must fail.
    a.resize(kLongestWebAddress, 'a');
    EXPECT_TRUE(isWebAddress(a));
    a += 'a';
    EXPECT_FALSE(isWebAddress(a));
}

class OpenUrlTest : public EngineTest {};

TEST_F(OpenUrlTest, TheEngineHandsOnlyCheckedAddressesToTheSystem) {
    std::vector<std::string> opened, copied;
    // The callbacks hold references to this test's local vectors, so they must not run after its
    // body ends.
    engine.setSystemCalls({.openUrl = [&](const std::string& a) { opened.push_back(a); },
                           .copyText = [&](const std::string& t) { copied.push_back(t); }});
    EXPECT_TRUE(engine.openUrl("https://example.com/a"));
    EXPECT_FALSE(engine.openUrl("file:///home"));
    EXPECT_FALSE(engine.openUrl("https://example.com/$(id) x"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/a"});
    // The engine's own record must match what the callback received, so refused addresses appear
    // in neither.
    EXPECT_EQ(engine.openedUrls(), opened);
    // Copied text skips the address check: this one has a space and no scheme in front, yet
    // arrives unchanged.
    engine.copyText("Grillvane https://example.com/a");
    EXPECT_EQ(copied, std::vector<std::string>{"Grillvane https://example.com/a"});
}

}  // namespace
}  // namespace gv::testing
