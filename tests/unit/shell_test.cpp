/*
 * Checks which address the window opens first: the development URL exactly as given when it is not
 * empty, otherwise the origin with "/index.html" appended. The origin may use a custom scheme or
 * http; both are treated alike.
 */
#include "app/shell.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

struct StartCase {
    const char* development_url;
    const char* origin;
    const char* start;
};

class StartAddressTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartAddressTest, IsTheOriginsStartPageUnlessADevelopmentServerIsSet) {
    ShellSettings settings;
    settings.development_url = GetParam().development_url;
    EXPECT_EQ(start_address(settings, GetParam().origin), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(
    Shells, StartAddressTest,
    ::testing::Values(StartCase{"", "frameforge://app", "frameforge://app/index.html"},
                      StartCase{"", "http://frameforge.localhost", "http://frameforge.localhost/index.html"},
                      StartCase{"http://127.0.0.1:1421/", "frameforge://app", "http://127.0.0.1:1421/"}));

}  // namespace
}  // namespace nerova
