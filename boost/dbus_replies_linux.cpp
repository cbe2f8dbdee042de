/*
 * Walks a D-Bus property reply from its outer variant down to the string inside each dictionary
 * entry, to learn whether the performance profile is on offer. The signature is checked once at
 * the top, and the walk below relies on it for its types, except inside the entries' own variants.
 */
#include <cstring>
#include <string_view>

#include "boost/dbus_replies.h"

namespace nerova {
namespace {

// libdbus allocates the signature string and leaves the caller to free it; null, when memory runs
// out, reads as no match.
bool signature_is(DBusMessageIter* iter, std::string_view expected) {
    char* signature = dbus_message_iter_get_signature(iter);
    if (signature == nullptr) return false;
    const bool same = expected == signature;
    dbus_free(signature);
    return same;
}

// One a{sv} entry of the list, its type already checked.
bool names_performance(DBusMessageIter* entry_list) {
    DBusMessageIter entry;
    for (dbus_message_iter_recurse(entry_list, &entry); dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entry)) {
        DBusMessageIter field;
        dbus_message_iter_recurse(&entry, &field);
        const char* key = nullptr;
        dbus_message_iter_get_basic(&field, &key);
        if (std::strcmp(key, "Profile") != 0 || !dbus_message_iter_next(&field)) continue;
        DBusMessageIter value;
        dbus_message_iter_recurse(&field, &value);
        // The signature aa{sv} does not tell what a variant holds; an integer read as a string
        // pointer would break the strcmp.
        if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_STRING) continue;
        const char* profile = nullptr;
        dbus_message_iter_get_basic(&value, &profile);
        if (std::strcmp(profile, "performance") == 0) return true;
    }
    return false;
}

}  // namespace

bool offers_performance_profile(DBusMessage* reply) {
    DBusMessageIter argument;
    if (reply == nullptr || !dbus_message_iter_init(reply, &argument) ||
        dbus_message_iter_get_arg_type(&argument) != DBUS_TYPE_VARIANT)
        return false;
    DBusMessageIter profiles;
    dbus_message_iter_recurse(&argument, &profiles);
    if (!signature_is(&profiles, "aa{sv}")) return false;
    DBusMessageIter entries;
    // An empty list ends the loop at once, and the answer is false.
    for (dbus_message_iter_recurse(&profiles, &entries); dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_ARRAY;
         dbus_message_iter_next(&entries)) {
        if (names_performance(&entries)) return true;
    }
    return false;
}

}  // namespace nerova
