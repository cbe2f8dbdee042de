// Reading the services' answers over values of every shape a peer could
// send: an unexpected type reads as nothing offered.

#include "actions/dbus_replies.h"

#include <gtest/gtest.h>

#include "base/glib_owner.h"

namespace nerova {
namespace {

struct ProfilesCase {
    const char* text;  // GVariant text form, typed
    bool offered;
};

const ProfilesCase kProfilesCases[] = {
    {"@aa{sv} [{'Profile': <'power-saver'>}, {'Profile': <'performance'>, 'Driver': <'platform_profile'>}]", true},
    {"@aa{sv} [{'Profile': <'power-saver'>}, {'Profile': <'balanced'>}]", false},
    {"@aa{sv} []", false},
    {"@aa{sv} [{'Profile': <42>}]", false},
    {"@aa{sv} [{'Driver': <'performance'>}]", false},
    {"@as ['performance']", false},
    {"'performance'", false},
    {"@a{sv} {'Profile': <'performance'>}", false},
    {"@aa{ss} [{'Profile': 'performance'}]", false},
    {"uint32 7", false},
};

TEST(DbusReplies, ProfilesOfAnyTypeReadWithoutCrashing) {
    for (const ProfilesCase& test : kProfilesCases) {
        GError* error = nullptr;
        GVariantOwner value(g_variant_parse(nullptr, test.text, nullptr, nullptr, &error));
        const GErrorOwner parse_error(error);
        ASSERT_TRUE(value.valid()) << test.text << ": " << (parse_error.valid() ? parse_error.get()->message : "");
        EXPECT_EQ(offers_performance_profile(value.get()), test.offered) << test.text;
    }
    EXPECT_FALSE(offers_performance_profile(nullptr));
}

}  // namespace
}  // namespace nerova
