#pragma once
// A private D-Bus connection and blocking calls on it, each bounded by a
// deadline, for the Linux session and system services (power profiles,
// GameMode). Linux only: include it from *_linux.cpp files.

#include <chrono>
#include <string>

#include <gio/gio.h>

#include "base/glib_owner.h"
#include "base/result.h"

namespace nerova {

using BusDeadline = std::chrono::steady_clock::time_point;

// Why a bus could not be opened or a call failed.
struct BusFailure {
    std::string message;
    bool timed_out = false;  // no answer before the deadline
};

// A connection of its own, never the process-wide shared one: closing it
// ends whatever the peer tied to it (a profile hold), and a bus that goes
// away does not end the program.
class PrivateBus {
public:
    // The system or session bus named by the usual environment variables;
    // a bus that accepts and never answers fails at `deadline`.
    static Result<PrivateBus, BusFailure> open(GBusType type, BusDeadline deadline);

    PrivateBus(PrivateBus&&) noexcept = default;
    PrivateBus& operator=(PrivateBus&&) noexcept = default;
    ~PrivateBus();

    // A name with an owner, or one the bus can start on demand.
    bool offers(const char* name, BusDeadline deadline) const;

    // `args` is consumed (floating reference). Error text: the D-Bus message.
    // A reply of another type than `reply_type` is an error.
    Result<GVariantOwner> call(const char* name, const char* path, const char* interface, const char* method,
                               GVariant* args, const char* reply_type, BusDeadline deadline) const;

    // Properties.Get, unwrapped from its variant (of any type: check it).
    Result<GVariantOwner> property(const char* name, const char* path, const char* interface, const char* property,
                                   BusDeadline deadline) const;

    // Whether a call on this connection got no answer before its deadline.
    bool stalled() const { return stalled_; }

private:
    explicit PrivateBus(GDBusConnection* connection) : connection_(connection) {}
    GObjectOwner<GDBusConnection> connection_;
    mutable bool stalled_ = false;
};

}  // namespace nerova
