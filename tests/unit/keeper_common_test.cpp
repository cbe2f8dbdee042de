// What both ends of the keeper's channel share: the request and answer
// lines, the line buffer, where the channel lives and who may use it.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "keeper/common/keeper_place.h"
#include "keeper/common/keeper_protocol.h"
#include "keeper/common/line_buffer.h"
#include "keeper/common/unix_socket.h"

namespace nerova {
namespace {

TEST(KeeperProtocol, RequestsReadBackAsWritten) {
    for (const KeeperRequest& request :
         {apply_request("Game Name.exe", true, false), apply_request("cs2.exe", false, std::nullopt),
          plain_request(KeeperCommand::Restore), plain_request(KeeperCommand::State), auto_restore_request(false)}) {
        std::string line = keeper_request_line(request);
        ASSERT_EQ(line.back(), '\n');
        line.pop_back();
        const Result<KeeperRequest> read = read_keeper_request(line);
        ASSERT_TRUE(read.ok()) << line;
        EXPECT_EQ(read.value(), request) << line;
    }
}

TEST(KeeperProtocol, AnswersReadBackByTheWindow) {
    EXPECT_EQ(read_keeper_sentence(keeper_ok_line("Fait.")).value(), "Fait.");
    EXPECT_EQ(read_keeper_sentence(keeper_error_line("Non.")).error(), "Non.");
    EXPECT_EQ(read_keeper_sentence("{\"ok\":3}").error(), "Réponse illisible du gardien du boost.");
    const BoostStatus status{true, "cs2.exe", 42, true, false};
    EXPECT_EQ(read_keeper_state(keeper_state_line(status)).value(), status);
    EXPECT_EQ(read_keeper_state(keeper_state_line({})).value(), BoostStatus{});
    EXPECT_EQ(read_keeper_state(R"({"active":true,"processName":"cs2.exe"})").error(),
              "Réponse illisible du gardien du boost.");
    EXPECT_EQ(read_keeper_state(keeper_error_line("Occupé.")).error(), "Occupé.");
}

TEST(LineBuffer, CutsLinesAndRefusesOneTooLong) {
    LineBuffer buffer(8);
    buffer.append("abc\nde");
    EXPECT_EQ(buffer.next_line(), "abc");
    EXPECT_EQ(buffer.next_line(), std::nullopt);
    buffer.append("f\n");
    EXPECT_EQ(buffer.next_line(), "def");
    EXPECT_FALSE(buffer.overflowed());
    buffer.append("12345678");
    EXPECT_FALSE(buffer.overflowed()) << "at the bound, the line may still end";
    buffer.append("9");
    EXPECT_TRUE(buffer.overflowed()) << "past the bound, before its end arrived";
    EXPECT_EQ(buffer.next_line(), std::nullopt);
}

TEST(KeeperPlace, RuntimeFolderElseOneInTheUsersOwnCache) {
    using Folder = std::optional<std::filesystem::path>;
    EXPECT_EQ(keeper_folder("/run/user/1000", "/c", "/home/u"), Folder("/run/user/1000/nerova-frameforge"));
    EXPECT_EQ(keeper_folder(nullptr, "/c", "/home/u"), Folder("/c/nerova-frameforge/keeper"));
    EXPECT_EQ(keeper_folder("", nullptr, "/home/u"), Folder("/home/u/.cache/nerova-frameforge/keeper"));
    EXPECT_EQ(keeper_folder("relative", "relative", "/home/u"), Folder("/home/u/.cache/nerova-frameforge/keeper"));
    EXPECT_EQ(keeper_folder(nullptr, nullptr, nullptr), std::nullopt) << "never a shared folder such as /tmp";
    EXPECT_EQ(keeper_folder(nullptr, "", "relative"), std::nullopt);
    EXPECT_EQ(keeper_place("/f").socket, "/f/keeper.sock");
}

TEST(KeeperPlace, OnlyAFolderOfOursClosedToOthers) {
    struct Case {
        bool directory;
        unsigned owner;
        unsigned mode;
        bool fit;
    };
    for (const Case& c :
         {Case{true, 1000, 040700, true}, Case{true, 1000, 040750, false}, Case{true, 1000, 040707, false},
          Case{true, 0, 040700, false}, Case{false, 1000, 0120700, false}}) {
        EXPECT_EQ(private_folder(c.directory, c.owner, c.mode, 1000), c.fit) << std::oct << c.mode << " " << c.owner;
    }
}

TEST(KeeperPlace, PipeAndMutexNamedWithTheUserAndAPlainChannel) {
    struct Case {
        const char* sid;
        const char* channel;
        const wchar_t* name;
    };
    for (const Case& c : {Case{"S-1-5-21-1-2-3-1001", "", L"nerova-frameforge-keeper-S-1-5-21-1-2-3-1001"},
                          Case{"S-1-5-18", "test42", L"nerova-frameforge-keeper-S-1-5-18-test42"},
                          Case{"S-1-5-18", "..\\x/y é", L"nerova-frameforge-keeper-S-1-5-18-___x_y___"}}) {
        const KeeperPipe names = keeper_pipe(c.sid, c.channel);
        EXPECT_EQ(names.pipe, std::wstring(L"\\\\.\\pipe\\") + c.name) << c.channel;
        EXPECT_EQ(names.mutex, std::wstring(L"Local\\") + c.name) << c.channel;
    }
}

TEST(KeeperPeer, OnlyOurOwnUser) {
    EXPECT_TRUE(peer_allowed(1000U, 1000));
    EXPECT_FALSE(peer_allowed(0U, 1000));
    EXPECT_FALSE(peer_allowed(std::nullopt, 1000));
}

}  // namespace
}  // namespace nerova
