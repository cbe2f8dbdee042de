// Links on Linux through GIO's real default-handler lookup: a handler
// registered for https in a private XDG tree receives the link unchanged.

#include "integration/gio_link_opener.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

namespace nerova {
namespace {

namespace fs = std::filesystem;

// Handed to every opener here. Each link in the refusal test misses it in one way: another host,
// upper case, http instead of https, or no text at all.
constexpr const char* kPrefix = "https://discord.gg/";

class DesktopLink : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/nerova-link-XXXXXX";
        root_ = mkdtemp(pattern);
        // GIO reads these once per process; each test runs in a process of its own.
        setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        // This folder is never created, so handlers installed on the machine stay out of the
        // lookup.
        setenv("XDG_DATA_DIRS", (root_ / "none").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root_ / "none").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A browser stand-in that writes its arguments, one per line.
    void register_handler() {
        const fs::path script = root_ / "browser";
        // The script writes to a .tmp name and renames it when done, because received() waits only
        // for the file to exist and could otherwise read it half written.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (root_ / "received").string() << ".tmp'\n"
                              << "mv '" << (root_ / "received").string() << ".tmp' '" << (root_ / "received").string()
                              << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        fs::create_directories(root_ / "data/applications");
        std::ofstream(root_ / "data/applications/test-browser.desktop")
            << "[Desktop Entry]\nType=Application\nName=Test\nExec=" << script.string()
            << " %u\nMimeType=x-scheme-handler/https;\n";
        fs::create_directories(root_ / "config");
        std::ofstream(root_ / "config/mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/https=test-browser.desktop\n";
    }

    std::string received() const {
        const fs::path file = root_ / "received";
        // At most 100 waits of 50 ms, about five seconds. A file that never comes reads as empty
        // text, so the caller's comparison fails instead of hanging.
        for (int attempt = 0; attempt < 100 && !fs::exists(file); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root_;
};

TEST_F(DesktopLink, TheDefaultHandlerReceivesTheLinkUnchanged) {
    register_handler();
    // The space is deliberate: a link split in two would arrive as two lines, and an escaped one
    // would show %20.
    const std::string url = "https://discord.gg/nerova?x=1 y";
    ASSERT_TRUE(GioLinkOpener(kPrefix).open(url).ok());
    EXPECT_EQ(received(), url + "\n");
}

TEST_F(DesktopLink, OtherLinksAreRefusedBeforeAnythingStarts) {
    register_handler();
    for (const char* url : {"https://example.org/", "HTTPS://DISCORD.GG/x", "http://discord.gg/x", ""}) {
        EXPECT_EQ(GioLinkOpener(kPrefix).open(url).error(), "Lien externe non autorisé.") << url;
    }
    // A handler runs on its own after open returns, so its file could appear late; checking at
    // once would prove nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(root_ / "received"));
}

TEST_F(DesktopLink, NoHandlerFailsInFrench) {
    EXPECT_EQ(GioLinkOpener(kPrefix).open("https://discord.gg/nerova").error(), "Impossible d'ouvrir le lien.");
}

}  // namespace
}  // namespace nerova
