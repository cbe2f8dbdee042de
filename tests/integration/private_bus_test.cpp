// The private bus connection against sockets that never answer and against
// a real bus: every failure is a value, a silent bus ends at the deadline.

#include "base/private_bus.h"

#include <stdlib.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "desktop_peers.h"
#include "keeper/common/unix_socket.h"

namespace nerova {
namespace {

using namespace std::chrono_literals;

// Puts an environment variable back as it was.
class SavedVariable {
public:
    // The value is copied, since getenv's pointer may not survive a later setenv. A variable that
    // was not set leaves value_ without content, so the destructor can tell "unset" from "set to
    // an empty text".
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~SavedVariable() {
        if (value_)
            ::setenv(name_, value_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the fixture passes string
    // literals.
    const char* name_;
    std::optional<std::string> value_;
};

enum class Address { SilentSocket, MissingSocket, RuntimeSilentBus, RuntimeWithoutBus };

struct OpenCase {
    const char* name;
    Address address;
    // Expected flag of the failure: true where the deadline ended the wait, false where open()
    // could tell at once that there is no bus.
    bool timed_out;
    const char* message_part;  // in the failure's text
};

const OpenCase kOpenCases[] = {
    {"a bus that accepts and never answers", Address::SilentSocket, true, ""},
    {"no bus at the address", Address::MissingSocket, false, "absent"},
    {"the runtime folder's bus, silent", Address::RuntimeSilentBus, true, ""},
    {"no bus named and none in the runtime folder", Address::RuntimeWithoutBus, false, "aucun bus de session"},
};

class PrivateBusOpen : public ::testing::TestWithParam<OpenCase> {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, hence the mutable string. folder_ is
        // set only after success; a failed assertion here makes gtest skip the test body.
        std::string folder = (std::filesystem::temp_directory_path() / "nerova-bus-XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        folder_ = folder;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    // gtest builds a new fixture for each case, so both variables are saved before SetUp and put
    // back after TearDown, even when an assertion leaves the body early.
    SavedVariable session_{"DBUS_SESSION_BUS_ADDRESS"};
    SavedVariable runtime_{"XDG_RUNTIME_DIR"};
};

TEST_P(PrivateBusOpen, FailsWithAReasonAndASilentBusAtTheDeadline) {
    const OpenCase& test = GetParam();
    // Outside the switch so that the listening descriptor lives through open(). Nothing here
    // accepts or answers, which is what makes the bus silent. Stays without content in the cases
    // that need no socket.
    std::optional<Result<UniqueFd>> listening;
    switch (test.address) {
        case Address::SilentSocket:
            listening.emplace(listen_unix(folder_ / "silent"));
            ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (folder_ / "silent").string()).c_str(), 1);
            break;
        case Address::MissingSocket:
            ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (folder_ / "absent").string()).c_str(), 1);
            break;
        // With no session address set, the socket named "bus" in the runtime folder is the one to
        // try. Running into the deadline shows that it was found.
        case Address::RuntimeSilentBus:
            listening.emplace(listen_unix(folder_ / "bus"));
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
            ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
            break;
        case Address::RuntimeWithoutBus:
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
            ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
            break;
    }
    // A socket that could not be made would turn a silent bus into a missing one, and the case
    // would fail for the wrong reason.
    if (listening) {
        ASSERT_TRUE(listening->ok()) << listening->error();
    }

    // The deadline is a point in time, not a duration for each step; the two silent cases wait it
    // out in full.
    const auto bus = PrivateBus::open(BusKind::Session, std::chrono::steady_clock::now() + 300ms);
    ASSERT_FALSE(bus.ok()) << test.name;
    EXPECT_EQ(bus.error().timed_out, test.timed_out) << test.name << ": " << bus.error().message;
    EXPECT_FALSE(bus.error().message.empty()) << test.name;
    EXPECT_NE(bus.error().message.find(test.message_part), std::string::npos)
        << test.name << ": " << bus.error().message;
}

// gtest takes only letters, digits and underscores in these names: "no bus at the address" becomes
// "no_bus_at_the_address". The cast is needed because isalnum is undefined for negative char
// values.
INSTANTIATE_TEST_SUITE_P(Addresses, PrivateBusOpen, ::testing::ValuesIn(kOpenCases), [](const auto& test) {
    std::string name;
    for (const char c : std::string(test.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

struct CallCase {
    const char* name;
    const char* service;
    const char* method;
    const char* argument;
    // Null in the rows where the bus is expected to send back an error, not a reply.
    const char* reply_signature;
    const char* message_part;  // in the error's text
};

// NameHasOwner answers with a boolean, signature b, so asking for u cannot match. The byte e9
// opens a three-byte UTF-8 sequence that the text never finishes.
const CallCase kFailingCalls[] = {
    {"a reply of another signature", "org.freedesktop.DBus", "NameHasOwner", "org.example.Nobody", "u", "« b »"},
    {"a name nobody owns", "org.example.Nobody", "Ping", "x", nullptr, "org.example.Nobody"},
    {"a text that is not UTF-8", "org.freedesktop.DBus", "NameHasOwner", "caf\xe9", "b", "texte invalide"},
    {"an unknown method of the bus", "org.freedesktop.DBus", "NoSuchMethod", "x", nullptr, "NoSuchMethod"},
};

TEST(PrivateBus, CallsOnARealBusAnswerOrSayWhy) {
    // Declared before the connection, so it is destroyed after it.
    testing::DesktopPeers peers(testing::PeerChoice{.power_profiles = false, .game_mode = false});
    ASSERT_EQ(peers.error(), "");
    // One deadline for the whole test: the five seconds are shared by the opening and all the
    // calls.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    auto bus = PrivateBus::open(BusKind::Session, deadline);
    ASSERT_TRUE(bus.ok()) << bus.error().message;

    EXPECT_TRUE(bus.value().offers("org.freedesktop.DBus", deadline));
    EXPECT_FALSE(bus.value().offers("org.example.Nobody", deadline));
    for (const CallCase& test : kFailingCalls) {
        // The service name is passed twice, as destination and as interface.
        const auto reply = bus.value().call(test.service, "/org/freedesktop/DBus", test.service, test.method,
                                            {test.argument}, test.reply_signature, deadline);
        ASSERT_FALSE(reply.ok()) << test.name;
        EXPECT_NE(reply.error().find(test.message_part), std::string::npos) << test.name << ": " << reply.error();
    }
    // Made on the same connection after the failing calls, so it also shows that their errors
    // leave it usable. The bus owns its own name, and the answer is that name, not a unique one
    // such as ":1.5".
    const auto owner = bus.value().call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                        "GetNameOwner", {"org.freedesktop.DBus"}, "s", deadline);
    ASSERT_TRUE(owner.ok()) << owner.error();
    EXPECT_STREQ(first_argument<const char*>(owner.value().get()), "org.freedesktop.DBus");
    EXPECT_FALSE(bus.value().stalled());
}

}  // namespace
}  // namespace nerova
