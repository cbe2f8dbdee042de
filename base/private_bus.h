#pragma once
// A private D-Bus connection and blocking calls on it, for the Linux
// session and system services (power profiles, GameMode). Linux only: include it from *_linux.cpp files.

#include <string>

#include <gio/gio.h>

#include "base/glib_owner.h"
#include "base/result.h"

namespace nerova {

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
    Result<GVariantOwner> call(const char* name, const char* path, const char* interface, const char* method,
                               GVariant* args, const char* reply_type) const;

    // Properties.Get, unwrapped from its variant.
    Result<GVariantOwner> property(const char* name, const char* path, const char* interface,
                                   const char* property) const;

private:
    explicit PrivateBus(GDBusConnection* connection) : connection_(connection) {}
    GObjectOwner<GDBusConnection> connection_;
};

}  // namespace nerova
