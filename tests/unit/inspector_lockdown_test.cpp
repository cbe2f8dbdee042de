/*
 * Sets both WebKit inspector variables and an unrelated one in the process environment, then
 * checks that only the inspector's are removed.
 */
#include "app/gtk/inspector_lockdown.h"

#include <cstdlib>
#include <initializer_list>

#include <gtest/gtest.h>

namespace nerova {
namespace {

TEST(InspectorLockdown, ClearsBothInspectorVariables) {
#ifdef _WIN32
    GTEST_SKIP() << "WebKit's variables exist only beside the GTK shell";
#else
    for (const char* name : {"WEBKIT_INSPECTOR_SERVER", "WEBKIT_INSPECTOR_HTTP_SERVER"}) {
        ::setenv(name, "127.0.0.1:9222", 1);
    }
    ::setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    // The unrelated variable is set before this call, so that clearing more than the inspector's
    // variables would show up below.
    disable_remote_inspector();
    EXPECT_EQ(std::getenv("WEBKIT_INSPECTOR_SERVER"), nullptr);
    EXPECT_EQ(std::getenv("WEBKIT_INSPECTOR_HTTP_SERVER"), nullptr);
    EXPECT_NE(std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE"), nullptr) << "only the inspector's variables go";
    ::unsetenv("WEBKIT_DISABLE_COMPOSITING_MODE");
#endif
}

}  // namespace
}  // namespace nerova
