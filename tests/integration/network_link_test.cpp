/*
 * Checks how the active network interface and its speed are picked from a folder laid out like the
 * kernel's. Each table case builds its own scratch tree, passes its root to first_link_up and
 * compares either the message or the failure text. The speed wording is also tested directly
 * through link_speed_text, without a tree.
 */
#include "optimizations/network_link.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace nerova {
namespace {

namespace fs = std::filesystem;

struct Interface {
    const char* name;
    const char* operstate;
    const char* speed;  // nullptr: no speed file
    bool device;        // a hardware interface has a device link
};

// A copy of /sys/class/net's shape under a scratch folder.
class NetClass {
public:
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string and
    // not a temporary path.
    explicit NetClass(const std::vector<Interface>& interfaces) {
        std::string pattern = (fs::temp_directory_path() / "nerova-net-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        for (const Interface& one : interfaces) {
            const fs::path folder = root_ / one.name;
            fs::create_directories(folder);
            std::ofstream(folder / "operstate") << one.operstate << '\n';
            if (one.speed != nullptr) std::ofstream(folder / "speed") << one.speed << '\n';
            // The link points back at the scratch root, so it resolves without a real device.
            // remove_all deletes links without following them, so the loop does no harm.
            if (one.device) fs::create_directory_symlink(root_, folder / "device");
        }
    }
    ~NetClass() {
        // With an error code remove_all does not throw on a filesystem error, which in a
        // destructor would end the test program.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    NetClass(const NetClass&) = delete;
    NetClass& operator=(const NetClass&) = delete;
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

struct Case {
    const char* label;
    std::vector<Interface> interfaces;
    const char* answer;  // the message, or the failure
    bool ok;
};

TEST(NetworkLink, TheFirstInterfaceUpIsReadWithItsSpeed) {
    // In the name order case, eno1 sorts first but is down, and enp3s0 wins over wlp2s0 although
    // it is listed later. docker0 sorts before wlan0 yet loses because it has no device link. lo
    // is not chosen even when up.
    const Case cases[] = {
        {"wired gigabit",
         {{"lo", "unknown", nullptr, false}, {"enp3s0", "up", "1000", true}},
         "enp3s0 - 1 Gbit/s",
         true},
        {"name order among the up ones",
         {{"wlp2s0", "up", "-1", true}, {"enp3s0", "up", "100", true}, {"eno1", "down", "1000", true}},
         "enp3s0 - 100 Mbit/s",
         true},
        {"a device before a bridge",
         {{"docker0", "up", "10000", false}, {"wlan0", "up", nullptr, true}},
         "wlan0 - débit inconnu",
         true},
        {"only a tunnel", {{"lo", "up", nullptr, false}, {"tun0", "up", "2500", false}}, "tun0 - 2500 Mbit/s", true},
        {"nothing up",
         {{"lo", "up", nullptr, false}, {"enp3s0", "down", "1000", true}},
         "Aucune carte réseau active détectée.",
         false},
        {"no interface at all", {}, "Aucune carte réseau active détectée.", false},
    };
    for (const Case& c : cases) {
        const NetClass net(c.interfaces);
        const auto answer = first_link_up(net.root());
        ASSERT_EQ(answer.ok(), c.ok) << c.label;
        EXPECT_EQ(c.ok ? answer.value() : answer.error(), c.answer) << c.label;
    }
}

TEST(NetworkLink, AMissingFolderIsNoInterface) {
    const auto answer = first_link_up("/nonexistent/nerova/net");
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error(), "Aucune carte réseau active détectée.");
}

TEST(NetworkLink, SpeedTextReadsTheKernelsMegabits) {
    // The trailing newline is optional. Whole thousands become Gbit/s, so 10000 gives 10 while
    // 2500 stays in Mbit/s. Zero, negative, empty or partly numeric text such as "12ab" counts as
    // unknown.
    const std::pair<const char*, const char*> cases[] = {
        {"1000\n", "1 Gbit/s"},    {"10000", "10 Gbit/s"}, {"100\n", "100 Mbit/s"}, {"2500", "2500 Mbit/s"},
        {"-1\n", "débit inconnu"}, {"", "débit inconnu"},  {"0", "débit inconnu"},  {"12ab", "débit inconnu"},
    };
    for (const auto& [file, text] : cases) EXPECT_EQ(link_speed_text(file), text) << file;
}

}  // namespace
}  // namespace nerova
