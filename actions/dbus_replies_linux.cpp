/*
 * Searches a list of power profiles for the performance one, checking types before reading values.
 */
#include <cstring>

#include "actions/dbus_replies.h"
#include "base/glib_owner.h"

namespace nerova {

bool offers_performance_profile(GVariant* profiles) {
    // The type check comes first because the child and lookup calls below need an array of
    // dictionaries.
    if (profiles == nullptr || !g_variant_is_of_type(profiles, G_VARIANT_TYPE("aa{sv}"))) return false;
    const gsize count = g_variant_n_children(profiles);
    for (gsize i = 0; i < count; ++i) {
        GVariantOwner entry(g_variant_get_child_value(profiles, i));
        // A \"Profile\" value that is not a string yields null here, so the string read is
        // skipped.
        GVariantOwner profile(g_variant_lookup_value(entry.get(), "Profile", G_VARIANT_TYPE_STRING));
        if (profile.valid() && std::strcmp(g_variant_get_string(profile.get(), nullptr), "performance") == 0)
            return true;
    }
    return false;
}

}  // namespace nerova
