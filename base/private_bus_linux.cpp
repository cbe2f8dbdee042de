#include <cstring>

#include "base/private_bus.h"

namespace nerova {
namespace {

constexpr int kCallTimeoutMs = 5000;

std::string take_message(GError* error) {
    GErrorOwner owned(error);
    if (error == nullptr) return "erreur D-Bus inconnue";
    // The remote error name prefix ("GDBus.Error:…: ") says nothing to a player.
    g_dbus_error_strip_remote_error(error);
    return error->message;
}

}  // namespace

Result<PrivateBus> PrivateBus::open(GBusType type) {
    GError* error = nullptr;
    GTextOwner address(g_dbus_address_get_for_bus_sync(type, nullptr, &error));
    if (!address.valid()) return failure(take_message(error));
    const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                         G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    GDBusConnection* connection =
        g_dbus_connection_new_for_address_sync(address.get(), flags, nullptr, nullptr, &error);
    if (connection == nullptr) return failure(take_message(error));
    return PrivateBus(connection);
}

PrivateBus::~PrivateBus() {
    if (connection_.valid()) g_dbus_connection_close_sync(connection_.get(), nullptr, nullptr);
}

bool PrivateBus::offers(const char* name) const {
    auto owned = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                      g_variant_new("(s)", name), "(b)");
    gboolean has_owner = FALSE;
    if (owned.ok()) g_variant_get(owned.value().get(), "(b)", &has_owner);
    if (has_owner) return true;

    auto activatable = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                            "ListActivatableNames", nullptr, "(as)");
    if (!activatable.ok()) return false;
    GVariantOwner names(g_variant_get_child_value(activatable.value().get(), 0));
    const gsize count = g_variant_n_children(names.get());
    for (gsize i = 0; i < count; ++i) {
        const gchar* candidate = nullptr;
        g_variant_get_child(names.get(), i, "&s", &candidate);
        if (std::strcmp(candidate, name) == 0) return true;
    }
    return false;
}

Result<GVariantOwner> PrivateBus::call(const char* name, const char* path, const char* interface, const char* method,
                                       GVariant* args, const char* reply_type) const {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection_.get(), name, path, interface, method, args,
                                                  reply_type ? G_VARIANT_TYPE(reply_type) : nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    if (reply == nullptr) return failure(take_message(error));
    return GVariantOwner(reply);
}

Result<GVariantOwner> PrivateBus::property(const char* name, const char* path, const char* interface,
                                           const char* property) const {
    auto reply =
        call(name, path, "org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", interface, property), "(v)");
    if (!reply.ok()) return failure(reply.error());
    GVariant* value = nullptr;
    g_variant_get(reply.value().get(), "(v)", &value);
    return GVariantOwner(value);
}

}  // namespace nerova
