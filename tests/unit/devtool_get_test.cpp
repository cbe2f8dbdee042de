/*
 * Asks devtool::get for paths in a fixture table and checks the exit status and the printed line
 * of status, content type and body length. Further tests cover writing the body to a file and a
 * table without a start page.
 */
#include "tools/devtool_get.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/unit/asset_fixture.h"

namespace nerova {
namespace {

using namespace asset_fixture;

struct GetCase {
    std::vector<std::string> args;
    int status;
    std::string out;
};

class DevtoolGetTest : public ::testing::TestWithParam<GetCase> {};

TEST_P(DevtoolGetTest, PrintsStatusTypeAndLength) {
    const FixtureTable fixture;
    std::ostringstream out, err;
    EXPECT_EQ(devtool::get(fixture.table(), GetParam().args, out, err), GetParam().status);
    EXPECT_EQ(out.str(), GetParam().out);
}

// The first two paths get the start page's bytes, yet x.svg is still typed as SVG from its
// extension. No path, --out without a file and an unknown option each give 2.
INSTANTIATE_TEST_SUITE_P(
    Requests, DevtoolGetTest,
    ::testing::Values(
        GetCase{{"/game-covers/x.svg"}, 0, "200 image/svg+xml " + std::to_string(kStartPage.size()) + "\n"},
        GetCase{{"/settings"}, 0, "200 text/html " + std::to_string(kStartPage.size()) + "\n"},
        GetCase{{"/games/roblox.jpg"}, 0, "200 image/jpeg " + std::to_string(kJpeg.size()) + "\n"}, GetCase{{}, 2, ""},
        GetCase{{"/a", "--out"}, 2, ""}, GetCase{{"/a", "--bad", "file"}, 2, ""}));

TEST(DevtoolGet, WritesTheBodyWithOut) {
    const FixtureTable fixture;
    const std::string file = ::testing::TempDir() + "devtool-get-cover.svg";
    std::ostringstream out, err;
    // ASSERT stops here on failure, so a file that was not written is never read.
    ASSERT_EQ(devtool::get(fixture.table(), {"/game-covers/fortnite.svg", "--out", file}, out, err), 0);
    // Binary mode stops Windows from translating line endings, which would spoil the byte
    // comparison.
    std::ifstream in(file, std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(body, kCover);
    std::remove(file.c_str());
}

TEST(DevtoolGet, MissingStartPageIsAFailure) {
    const FixtureTable fixture(/*with_start_page=*/false);
    std::ostringstream out, err;
    // With no start page to fall back on, the status line is still printed but the exit status is
    // 1.
    EXPECT_EQ(devtool::get(fixture.table(), {"/nowhere"}, out, err), 1);
    EXPECT_EQ(out.str(), "500 text/plain 24\n");
}

}  // namespace
}  // namespace nerova
