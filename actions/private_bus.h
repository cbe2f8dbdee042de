#pragma once
// A private D-Bus connection and blocking calls on it, for the Linux
// desktop services. Linux only: include it from *_linux.cpp files.

#include <string>

#include <gio/gio.h>

#include "base/result.h"
#include "base/unique_resource.h"

namespace nerova {

using GObjectPointer = FreePointer<gpointer, g_object_unref>;
using OwnedVariant = UniqueResource<GVariant*, FreePointer<GVariant*, g_variant_unref>>;

// A connection of its own, never the process-wide shared one: closing it
// ends whatever the peer tied to it (a profile hold), and a bus that goes
// away does not end the program.
class PrivateBus {
public:
    // The system or session bus named by the usual environment variables.
    static Result<PrivateBus> open(GBusType type);

    PrivateBus(PrivateBus&&) noexcept = default;
    PrivateBus& operator=(PrivateBus&&) noexcept = default;
    ~PrivateBus();

    // A name with an owner, or one the bus can start on demand.
    bool offers(const char* name) const;

    // `args` is consumed (floating reference). Error text: the D-Bus message.
    Result<OwnedVariant> call(const char* name, const char* path, const char* interface, const char* method,
                              GVariant* args, const char* reply_type) const;

    // Properties.Get, unwrapped from its variant.
    Result<OwnedVariant> property(const char* name, const char* path, const char* interface,
                                  const char* property) const;

private:
    explicit PrivateBus(GDBusConnection* connection) : connection_(connection) {}
    UniqueResource<gpointer, GObjectPointer> connection_;
};

}  // namespace nerova
