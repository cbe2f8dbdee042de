#include "app/webview2/webview2_runtime_version.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

TEST(WebView2RuntimeVersion, OnlyARealVersionCountsAsInstalled) {
    const struct {
        const char* version;
        bool installed;
    } cases[] = {
        {"120.0.2210.91", true},
        {"1.0.0.0", true},
        {"", false},
        {"0.0.0.0", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_installed_runtime_version(c.version), c.installed) << '"' << c.version << '"';
    }
}

}  // namespace
}  // namespace nerova
