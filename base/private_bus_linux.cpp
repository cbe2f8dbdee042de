/*
 * Opens a private libdbus connection and runs blocking method calls on it, cut off at the caller's
 * deadline. Opening finds an address, drives the authentication handshake, sends Hello and records
 * the unique name the bus hands back; only then does a PrivateBus exist. Later calls go through
 * call(), which builds the message with request(), sends it with exchange() and turns the outcome
 * into a Result. A call that runs out of time leaves a mark on the object, which stalled() reports
 * and nothing here clears.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/private_bus.h"

namespace nerova {
namespace {

// No single call waits longer than this, whatever the deadline.
constexpr std::chrono::milliseconds kLongestCall{5000};

// The bus's own name is also its interface name, so calls to the bus itself pass it twice.
constexpr const char* kBusName = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";

// At least one millisecond: libdbus reads a negative timeout as its own
// default of 25 seconds.
int remaining_ms(BusDeadline deadline) {
    // The cast cuts towards zero: 0.9 ms left becomes 0, which the clamp below lifts to 1.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // With 12 s left this gives 5000, with 300 ms left 300, past the deadline 1. Clamping comes
    // before the cast to int, so a far deadline cannot overflow it.
    return static_cast<int>(std::clamp(left, std::chrono::milliseconds(1), kLongestCall).count());
}

// Holds one DBusError, initialised before libdbus writes to it and freed once. Copying is barred
// because two copies would free the same message.
class BusError {
public:
    BusError() { dbus_error_init(&error_); }
    ~BusError() { dbus_error_free(&error_); }
    BusError(const BusError&) = delete;
    BusError& operator=(const BusError&) = delete;

    DBusError* get() { return &error_; }
    bool is(const char* name) const { return dbus_error_has_name(&error_, name); }
    std::string message() const {
        // Building a std::string from a null pointer is undefined, hence the fallback text.
        if (!dbus_error_is_set(&error_) || error_.message == nullptr) return "erreur D-Bus inconnue";
        return error_.message;
    }

private:
    DBusError error_{};
};

// The address to connect to. An empty text means that no session bus was found, which open()
// reports; the system bus has a fixed fallback and never gives one.
std::string address_of(BusKind kind) {
    const char* variable = kind == BusKind::System ? "DBUS_SYSTEM_BUS_ADDRESS" : "DBUS_SESSION_BUS_ADDRESS";
    const char* named = std::getenv(variable);
    // A variable set to nothing counts as unset.
    if (named != nullptr && *named != '\0') return named;
    if (kind == BusKind::System) return "unix:path=/var/run/dbus/system_bus_socket";
    // Without a named session bus, the user's own under XDG_RUNTIME_DIR; never
    // one started on demand for this call.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return {};
    const std::string socket = std::string(runtime) + "/bus";
    struct stat status {};
    // Something other than a socket at that path, or nothing at all, means no session bus.
    if (::stat(socket.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) return {};
    return "unix:path=" + socket;
}

bool append(DBusMessageIter* iter, const BusArgument& argument) {
    return std::visit(
        [iter](auto value) {
            using T = decltype(value);
            // The visitor takes its value by copy, so T is the bare type and &value below points
            // to a local.
            if constexpr (std::is_same_v<T, const char*>) {
                // libdbus ends the program on a string that is not UTF-8.
                if (value == nullptr || !dbus_validate_utf8(value, nullptr)) return false;
                // libdbus wants the address of the value, so for a string the address of the
                // pointer. It copies the bytes into the message; FALSE means it ran out of memory.
                return dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &value) != FALSE;
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                const dbus_int32_t number = value;
                return dbus_message_iter_append_basic(iter, DBUS_TYPE_INT32, &number) != FALSE;
            } else {
                const dbus_uint32_t number = value;
                return dbus_message_iter_append_basic(iter, DBUS_TYPE_UINT32, &number) != FALSE;
            }
        },
        argument);
}

Result<DbusMessageOwner> request(const char* name, const char* path, const char* interface, const char* method,
                                 std::initializer_list<BusArgument> args) {
    DbusMessageOwner message(dbus_message_new_method_call(name, path, interface, method));
    if (!message.valid()) return failure(std::string("mémoire insuffisante pour un appel D-Bus"));
    DBusMessageIter iter;
    dbus_message_iter_init_append(message.get(), &iter);
    for (const BusArgument& argument : args) {
        // Returning here drops the half-built message, which its owner unreferences.
        if (!append(&iter, argument)) return failure(std::string("argument D-Bus refusé : texte invalide"));
    }
    return message;
}

// One call and its answer. A local timeout takes its whole allowance; the
// same error name sent early by the bus (a peer gone without answering) is
// an answer.
Result<DbusMessageOwner, BusFailure> exchange(DBusConnection* connection, DBusMessage* message,
                                              const char* reply_signature, BusDeadline deadline) {
    const int timeout = remaining_ms(deadline);
    const auto started = std::chrono::steady_clock::now();
    BusError error;
    // An error reply from the peer also comes back as null with `error` filled in, so a valid
    // reply is a normal method return.
    DbusMessageOwner reply(dbus_connection_send_with_reply_and_block(connection, message, timeout, error.get()));
    if (!reply.valid()) {
        // With 300 ms allowed, a NoReply error after 20 ms is the bus's answer, and one after 300
        // ms is our own timeout.
        const bool waited_out = std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(timeout);
        const bool timed_out = waited_out && (error.is(DBUS_ERROR_NO_REPLY) || error.is(DBUS_ERROR_TIMEOUT));
        return failure(BusFailure{error.message(), timed_out});
    }
    // Callers read arguments without testing their types again, relying on this check.
    if (reply_signature != nullptr && !dbus_message_has_signature(reply.get(), reply_signature)) {
        return failure(BusFailure{std::string("réponse D-Bus inattendue : « ") +
                                  dbus_message_get_signature(reply.get()) + " » au lieu de « " + reply_signature +
                                  " »"});
    }
    return reply;
}

}  // namespace

Result<PrivateBus, BusFailure> PrivateBus::open(BusKind kind, BusDeadline deadline) {
    const std::string address = address_of(kind);
    if (address.empty()) return failure(BusFailure{"aucun bus de session"});
    BusError error;
    // From here on, each early return closes the connection through its owner.
    DbusConnectionOwner connection(dbus_connection_open_private(address.c_str(), error.get()));
    if (!connection.valid()) return failure(BusFailure{error.message()});
    dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);

    // A call sent before the handshake waits, without any timeout, for it to
    // finish: on a bus that accepts and never answers that is forever. The
    // handshake is driven here first, up to the deadline.
    while (!dbus_connection_get_is_authenticated(connection.get())) {
        // remaining_ms never gives less than 1, so without this test a silent bus would keep the
        // loop turning past the deadline.
        if (std::chrono::steady_clock::now() >= deadline) return failure(BusFailure{"le bus ne répond pas", true});
        // Blocks until there is something to read or write or the time is up, and returns false
        // once the connection is lost.
        if (!dbus_connection_read_write(connection.get(), remaining_ms(deadline)))
            return failure(BusFailure{"le bus a fermé la connexion"});
    }
    // The library's own greeting waits 25 seconds on a bus that never answers
    // it: this one waits until the deadline.
    auto hello = request(kBusName, kBusPath, kBusName, "Hello", {});
    if (!hello.ok()) return failure(BusFailure{hello.error()});
    // Hello has to be the first message on a bus connection; the bus answers it with the unique
    // name.
    auto name = exchange(connection.get(), hello.value().get(), "s", deadline);
    if (!name.ok()) return failure(name.error());
    // The connection was not registered by libdbus itself, so it has to be told its name. The text
    // belongs to the reply, which lives until this function returns.
    if (!dbus_bus_set_unique_name(connection.get(), first_argument<const char*>(name.value().get())))
        return failure(BusFailure{"mémoire insuffisante pour un appel D-Bus"});
    return PrivateBus(std::move(connection));
}

// Asks first whether the name is owned now, then looks for it among those the bus can start. If
// the first question fails the second is still tried. False therefore also covers a bus that did
// not answer; stalled() tells a timeout apart.
bool PrivateBus::offers(const char* name, BusDeadline deadline) const {
    auto owned = call(kBusName, kBusPath, kBusName, "NameHasOwner", {name}, "b", deadline);
    if (owned.ok() && first_argument<dbus_bool_t>(owned.value().get())) return true;

    auto activatable = call(kBusName, kBusPath, kBusName, "ListActivatableNames", {}, "as", deadline);
    if (!activatable.ok()) return false;
    DBusMessageIter reply;
    DBusMessageIter names;
    // The "as" signature guarantees one array argument, so the result needs no test. On an empty
    // array the loop below ends at once.
    dbus_message_iter_init(activatable.value().get(), &reply);
    dbus_message_iter_recurse(&reply, &names);
    for (; dbus_message_iter_get_arg_type(&names) == DBUS_TYPE_STRING; dbus_message_iter_next(&names)) {
        const char* candidate = nullptr;
        dbus_message_iter_get_basic(&names, &candidate);
        // `candidate` points into the reply, which `activatable` keeps alive during the loop.
        if (std::strcmp(candidate, name) == 0) return true;
    }
    return false;
}

Result<DbusMessageOwner> PrivateBus::call(const char* name, const char* path, const char* interface, const char* method,
                                          std::initializer_list<BusArgument> args, const char* reply_signature,
                                          BusDeadline deadline) const {
    // Past the deadline nothing is sent; remaining_ms would otherwise still grant 1 ms.
    if (std::chrono::steady_clock::now() >= deadline) {
        stalled_ = true;
        return failure(std::string("délai dépassé"));
    }
    auto message = request(name, path, interface, method, args);
    if (!message.ok()) return failure(message.error());
    auto reply = exchange(connection_.get(), message.value().get(), reply_signature, deadline);
    if (!reply.ok()) {
        // Only a local timeout sets the mark; an error the peer or bus sent back early does not.
        if (reply.error().timed_out) stalled_ = true;
        return failure(reply.error().message);
    }
    // The owner can only be moved, so it is moved out of one Result into another whose error is
    // plain text.
    return std::move(reply).value();
}

Result<DbusMessageOwner> PrivateBus::property(const char* name, const char* path, const char* interface,
                                              const char* property, BusDeadline deadline) const {
    // Get expects the interface first, then the property name, both as strings.
    return call(name, path, "org.freedesktop.DBus.Properties", "Get", {interface, property}, "v", deadline);
}

}  // namespace nerova
