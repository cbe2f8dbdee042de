#pragma once
// A private D-Bus connection and blocking calls on it, each bounded by a
// deadline, for the Linux session and system services (power profiles,
// GameMode). Linux only: include it from *_linux.cpp files.

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <variant>

#include <dbus/dbus.h>

#include "base/result.h"
#include "base/unique_resource.h"

namespace nerova {

using BusDeadline = std::chrono::steady_clock::time_point;

enum class BusKind { System, Session };

// Why a bus could not be opened or a call failed.
struct BusFailure {
    std::string message;
    bool timed_out = false;  // no answer before the deadline
};

using DbusMessageOwner = UniqueResource<DBusMessage*, FreePointer<DBusMessage*, dbus_message_unref>>;

// A private connection is closed before its last reference goes.
struct CloseConnection {
    static DBusConnection* empty() { return nullptr; }
    static bool valid(DBusConnection* connection) { return connection != nullptr; }
    static void close(DBusConnection* connection) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using DbusConnectionOwner = UniqueResource<DBusConnection*, CloseConnection>;

// A call's arguments: a text is a D-Bus string.
using BusArgument = std::variant<const char*, std::int32_t, std::uint32_t>;

// The first argument of a reply whose signature was checked to start with
// that basic type (dbus_bool_t for "b", const char* for "s", owned by the
// reply).
template <class T>
T first_argument(DBusMessage* reply) {
    static_assert(std::is_trivially_copyable_v<T>);
    T value{};
    DBusMessageIter iter;
    if (dbus_message_iter_init(reply, &iter) && dbus_type_is_basic(dbus_message_iter_get_arg_type(&iter)))
        dbus_message_iter_get_basic(&iter, &value);
    return value;
}

// A connection of its own, never the process-wide shared one: closing it
// ends whatever the peer tied to it (a profile hold), and a bus that goes
// away does not end the program.
class PrivateBus {
public:
    // The system or session bus named by the usual environment variables;
    // a bus that accepts and never answers fails at `deadline`.
    static Result<PrivateBus, BusFailure> open(BusKind kind, BusDeadline deadline);

    // A name with an owner, or one the bus can start on demand.
    bool offers(const char* name, BusDeadline deadline) const;

    // Error text: the D-Bus message. A reply of another signature than
    // `reply_signature` is an error; nullptr takes any reply.
    Result<DbusMessageOwner> call(const char* name, const char* path, const char* interface, const char* method,
                                  std::initializer_list<BusArgument> args, const char* reply_signature,
                                  BusDeadline deadline) const;

    // Properties.Get: the reply, whose single argument is a variant holding
    // a value of any type (check it).
    Result<DbusMessageOwner> property(const char* name, const char* path, const char* interface, const char* property,
                                      BusDeadline deadline) const;

    // Whether a call on this connection got no answer before its deadline.
    bool stalled() const { return stalled_; }

private:
    explicit PrivateBus(DbusConnectionOwner connection) : connection_(std::move(connection)) {}
    DbusConnectionOwner connection_;
    mutable bool stalled_ = false;
};

}  // namespace nerova
