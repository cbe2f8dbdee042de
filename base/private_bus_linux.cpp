#include <algorithm>
#include <cstring>
#include <optional>

#include "base/private_bus.h"

namespace nerova {
namespace {

// No single call waits longer than this, whatever the deadline.
constexpr std::chrono::milliseconds kLongestCall{5000};

std::string take_message(GError* error) {
    GErrorOwner owned(error);
    if (error == nullptr) return "erreur D-Bus inconnue";
    // The remote error name prefix ("GDBus.Error:…: ") says nothing to a player.
    g_dbus_error_strip_remote_error(error);
    return error->message;
}

// At least one millisecond: a zero timeout means GLib's own default.
int remaining_ms(BusDeadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp(left, std::chrono::milliseconds(1), kLongestCall).count());
}

struct PendingOpen {
    std::optional<GDBusConnection*> connection;
    GError* error = nullptr;
};

void opened(GObject* /*source*/, GAsyncResult* result, gpointer data) {
    auto* pending = static_cast<PendingOpen*>(data);
    pending->connection = g_dbus_connection_new_for_address_finish(result, &pending->error);
}

gboolean cancel_at_deadline(gpointer cancellable) {
    g_cancellable_cancel(static_cast<GCancellable*>(cancellable));
    return G_SOURCE_REMOVE;
}

}  // namespace

Result<PrivateBus, BusFailure> PrivateBus::open(GBusType type, BusDeadline deadline) {
    GError* error = nullptr;
    GTextOwner address(g_dbus_address_get_for_bus_sync(type, nullptr, &error));
    if (!address.valid()) return failure(BusFailure{take_message(error)});
    const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                         G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);

    // The synchronous opening has no timeout: the asynchronous one runs on a
    // context of this call's own, cancelled at the deadline.
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GObjectOwner<GCancellable> cancellable(g_cancellable_new());
    GSource* timer = g_timeout_source_new(static_cast<guint>(remaining_ms(deadline)));
    g_source_set_callback(timer, cancel_at_deadline, cancellable.get(), nullptr);
    g_source_attach(timer, context);
    PendingOpen pending;
    g_dbus_connection_new_for_address(address.get(), flags, nullptr, cancellable.get(), opened, &pending);
    while (!pending.connection) g_main_context_iteration(context, TRUE);
    g_source_destroy(timer);
    g_source_unref(timer);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);

    if (*pending.connection == nullptr) {
        const bool timed_out = g_error_matches(pending.error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        return failure(BusFailure{take_message(pending.error), timed_out});
    }
    return PrivateBus(*pending.connection);
}

PrivateBus::~PrivateBus() {
    if (connection_.valid()) g_dbus_connection_close_sync(connection_.get(), nullptr, nullptr);
}

bool PrivateBus::offers(const char* name, BusDeadline deadline) const {
    auto owned = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                      g_variant_new("(s)", name), "(b)", deadline);
    gboolean has_owner = FALSE;
    if (owned.ok()) g_variant_get(owned.value().get(), "(b)", &has_owner);
    if (has_owner) return true;

    auto activatable = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                            "ListActivatableNames", nullptr, "(as)", deadline);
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
                                       GVariant* args, const char* reply_type, BusDeadline deadline) const {
    if (std::chrono::steady_clock::now() >= deadline) {
        if (args != nullptr) g_variant_unref(g_variant_ref_sink(args));
        stalled_ = true;
        return failure(std::string("délai dépassé"));
    }
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection_.get(), name, path, interface, method, args,
                                                  reply_type ? G_VARIANT_TYPE(reply_type) : nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, remaining_ms(deadline), nullptr, &error);
    if (reply == nullptr) {
        if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) stalled_ = true;
        return failure(take_message(error));
    }
    return GVariantOwner(reply);
}

Result<GVariantOwner> PrivateBus::property(const char* name, const char* path, const char* interface,
                                           const char* property, BusDeadline deadline) const {
    auto reply = call(name, path, "org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", interface, property),
                      "(v)", deadline);
    if (!reply.ok()) return failure(reply.error());
    GVariant* value = nullptr;
    g_variant_get(reply.value().get(), "(v)", &value);
    return GVariantOwner(value);
}

}  // namespace nerova
