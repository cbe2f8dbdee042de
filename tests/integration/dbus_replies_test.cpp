// Reading the services' answers over values of every shape a peer could
// send: an unexpected type reads as nothing offered.

#include "boost/dbus_replies.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "base/private_bus.h"

namespace nerova {
namespace {

// A value written into a message, built from the pieces below.
using Write = std::function<void(DBusMessageIter*)>;

// Libdbus takes the address of the value, for a string the address of the char pointer. Only the
// pointer is captured, so the text must outlive the writer, as the literals used here do.
Write text(const char* value) {
    return [value](DBusMessageIter* iter) { dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &value); };
}

Write number(dbus_uint32_t value) {
    return [value](DBusMessageIter* iter) { dbus_message_iter_append_basic(iter, DBUS_TYPE_UINT32, &value); };
}

// Returns a writer that opens a container, lets each item write itself into it and closes it
// again, so nested values are built by nesting calls. The items are copied into the closure, while
// the signature is kept as a pointer and should be a literal.
Write container(int type, const char* signature, std::vector<Write> items) {
    return [=](DBusMessageIter* iter) {
        DBusMessageIter inner;
        dbus_message_iter_open_container(iter, type, signature, &inner);
        // Items go to the inner iterator. The outer one must not be written to until the container
        // is closed.
        for (const Write& item : items) item(&inner);
        dbus_message_iter_close_container(iter, &inner);
    };
}

Write variant(const char* signature, const Write& value) { return container(DBUS_TYPE_VARIANT, signature, {value}); }
// Libdbus wants a null signature for a dict entry, because the enclosing array already states the
// key and value types.
Write entry(const Write& key, const Write& value) { return container(DBUS_TYPE_DICT_ENTRY, nullptr, {key, value}); }
Write dict(const char* entry_signature, std::vector<Write> entries) {
    return container(DBUS_TYPE_ARRAY, entry_signature, std::move(entries));
}
// One power-profiles-daemon entry (a{sv}) per item.
Write profile_list(std::vector<Write> profiles) { return container(DBUS_TYPE_ARRAY, "a{sv}", std::move(profiles)); }
Write named(const char* profile) { return dict("{sv}", {entry(text("Profile"), variant("s", text(profile)))}); }

struct ProfilesCase {
    const char* name;
    // A list, so that a case can send no argument at all or leave out the outer variant.
    std::vector<Write> arguments;  // the reply's arguments
    bool offered;
};

std::vector<ProfilesCase> profiles_cases() {
    // Carries a second key after the profile name, while the next case puts the other key first,
    // so a reader that looked at just one position would fail.
    const Write performance_with_driver = dict("{sv}", {entry(text("Profile"), variant("s", text("performance"))),
                                                        entry(text("Driver"), variant("s", text("platform_profile")))});
    // The cases that expect false mostly keep the word "performance" but change one layer around
    // it: the key, the value's type, the list or the variant. Finding the word somewhere in the
    // reply is therefore not enough. Each variant's signature has to match what is written inside
    // it, such as "aa{sv}" around a list of "a{sv}".
    return {
        {"performance among others",
         {variant("aa{sv}", profile_list({named("power-saver"), performance_with_driver}))},
         true},
        {"performance after other keys",
         {variant("aa{sv}", profile_list({dict("{sv}", {entry(text("Driver"), variant("s", text("x"))),
                                                        entry(text("Profile"), variant("s", text("performance")))})}))},
         true},
        {"no performance", {variant("aa{sv}", profile_list({named("power-saver"), named("balanced")}))}, false},
        {"empty list", {variant("aa{sv}", profile_list({}))}, false},
        {"profile as a number",
         {variant("aa{sv}", profile_list({dict("{sv}", {entry(text("Profile"), variant("u", number(42)))})}))},
         false},
        {"performance under another key",
         {variant("aa{sv}", profile_list({dict("{sv}", {entry(text("Driver"), variant("s", text("performance")))})}))},
         false},
        {"list of texts", {variant("as", container(DBUS_TYPE_ARRAY, "s", {text("performance")}))}, false},
        {"plain text", {variant("s", text("performance"))}, false},
        {"one entry, not a list", {variant("a{sv}", named("performance"))}, false},
        {"texts for values",
         {variant("aa{ss}",
                  container(DBUS_TYPE_ARRAY, "a{ss}", {dict("{ss}", {entry(text("Profile"), text("performance"))})}))},
         false},
        {"number", {variant("u", number(7))}, false},
        {"list without its variant", {profile_list({named("performance")})}, false},
        {"no argument", {}, false},
    };
}

TEST(DbusReplies, ProfilesOfAnyTypeReadWithoutCrashing) {
    for (const ProfilesCase& test : profiles_cases()) {
        const DbusMessageOwner reply(dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN));
        ASSERT_TRUE(reply.valid());
        DBusMessageIter iter;
        dbus_message_iter_init_append(reply.get(), &iter);
        // Arguments are appended one after another to the same message. The last case has none, so
        // the loop does nothing and the reply keeps an empty body.
        for (const Write& argument : test.arguments) argument(&iter);
        EXPECT_EQ(offers_performance_profile(reply.get()), test.offered) << test.name;
    }
    // A null reply, with no message to read, must also count as no performance profile offered.
    EXPECT_FALSE(offers_performance_profile(nullptr));
}

}  // namespace
}  // namespace nerova
