/*
 * Checks within_origin, which decides whether an address belongs to a given origin. The rows hold
 * kWebView2Origin fixed and vary the address; a separate test covers an empty origin.
 */
#include "assets/private_origin.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

struct AddressCase {
    const char* address;
    bool within;
};

class WithinOriginTest : public ::testing::TestWithParam<AddressCase> {};

// Navigation locks and the origin check of page messages rest on this.
TEST_P(WithinOriginTest, OnlyTheOriginAndPathsBelowIt) {
    EXPECT_EQ(within_origin(GetParam().address, kWebView2Origin), GetParam().within);
}

// A shared prefix is not enough: in these rows the origin must be followed by the end of the
// address or by a slash. That refuses a longer host name such as frameforge.localhostx, and also a
// port.
INSTANTIATE_TEST_SUITE_P(Addresses, WithinOriginTest,
                         ::testing::Values(AddressCase{"http://frameforge.localhost", true},
                                           AddressCase{"http://frameforge.localhost/", true},
                                           AddressCase{"http://frameforge.localhost/index.html?x=1#top", true},
                                           AddressCase{"http://frameforge.localhost.example.com/", false},
                                           AddressCase{"http://frameforge.localhostx/", false},
                                           AddressCase{"http://frameforge.localhost:8080/index.html", false},
                                           AddressCase{"https://frameforge.localhost/", false},
                                           AddressCase{"http://frameforge.local/", false},
                                           AddressCase{"about:blank", false}, AddressCase{"", false}));

// An empty string is a prefix of every address, so it needs a rule of its own. Even the equal pair
// of two empty strings is refused.
TEST(WithinOrigin, AnEmptyOriginHoldsNothing) {
    EXPECT_FALSE(within_origin("", ""));
    EXPECT_FALSE(within_origin("http://frameforge.localhost/", ""));
}

}  // namespace
}  // namespace nerova
