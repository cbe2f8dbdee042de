#include "keeper/boost_keeper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "keeper/keeper_place.h"
#include "keeper/keeper_protocol.h"
#include "keeper/line_buffer.h"
#include "keeper/unix_socket.h"
#include "printable_label.h"

namespace nerova {
namespace {

// Records what the keeper asks of it; an apply of "refused.exe" fails.
class RecordingBooster final : public Booster {
public:
    Result<std::string> apply(const std::string& process_name, bool safe_mode) override {
        calls.push_back("apply " + process_name + (safe_mode ? " safe" : ""));
        if (process_name == "refused.exe") return failure(std::string("Refusé."));
        held_ = process_name;
        return std::string("Appliqué.");
    }
    Result<std::string> restore() override {
        calls.push_back("restore");
        held_.clear();
        return std::string("Réglages restaurés.");
    }
    Result<void> recover() override { return {}; }
    BoostState state() const override { return {!held_.empty(), held_}; }

    std::vector<std::string> calls;

private:
    std::string held_;
};

struct LineCase {
    const char* label;
    std::vector<std::string> lines;  // sent in turn
    std::string last_answer;         // the answer to the last line
    std::vector<std::string> calls;  // what the booster was asked
};

void PrintTo(const LineCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class KeeperLines : public testing::TestWithParam<LineCase> {};

TEST_P(KeeperLines, AnswersEachLineWithOneLine) {
    const LineCase& c = GetParam();
    RecordingBooster booster;
    BoostKeeper keeper(booster, [] { return std::int64_t{1700000000000}; });
    std::string answer;
    for (const std::string& line : c.lines) answer = keeper.answer(line).line;
    EXPECT_EQ(answer, c.last_answer);
    EXPECT_EQ(booster.calls, c.calls);
}

const char* const kApply = R"({"command":"apply","processName":"cs2.exe","safeMode":false,"autoRestore":true})";

INSTANTIATE_TEST_SUITE_P(
    Protocol, KeeperLines,
    testing::Values(
        LineCase{"not_json", {"{apply"}, "{\"error\":\"Demande illisible : une ligne JSON était attendue.\"}\n", {}},
        LineCase{
            "not_an_object", {"[1,2]"}, "{\"error\":\"Demande illisible : une ligne JSON était attendue.\"}\n", {}},
        LineCase{"no_command", {R"({"processName":"cs2.exe"})"}, "{\"error\":\"Demande sans commande.\"}\n", {}},
        LineCase{
            "unknown_command", {R"({"command":"shutdown"})"}, "{\"error\":\"Commande inconnue : shutdown\"}\n", {}},
        // Without the preference, the one the keeper holds: on at first,
        // then whatever it was last set to.
        LineCase{"apply_without_preference_keeps_it_on",
                 {R"({"command":"apply","processName":"cs2.exe","safeMode":false})", R"({"command":"state"})"},
                 "{\"active\":true,\"processName\":\"cs2.exe\",\"since\":1700000000000,\"mode\":\"performance\","
                 "\"autoRestore\":true}\n",
                 {"apply cs2.exe"}},
        LineCase{"apply_without_preference_keeps_it_off",
                 {R"({"command":"auto_restore","on":false})",
                  R"({"command":"apply","processName":"cs2.exe","safeMode":false})", R"({"command":"state"})"},
                 "{\"active\":true,\"processName\":\"cs2.exe\",\"since\":1700000000000,\"mode\":\"performance\","
                 "\"autoRestore\":false}\n",
                 {"apply cs2.exe"}},
        LineCase{"apply_with_preference_as_text",
                 {R"({"command":"apply","processName":"cs2.exe","safeMode":false,"autoRestore":"yes"})"},
                 "{\"error\":\"apply attend « processName », « safeMode » et, s’il est donné, un booléen « autoRestore "
                 "».\"}\n",
                 {}},
        LineCase{"apply_with_empty_name",
                 {R"({"command":"apply","processName":"","safeMode":false,"autoRestore":true})"},
                 "{\"error\":\"apply attend « processName », « safeMode » et, s’il est donné, un booléen « autoRestore "
                 "».\"}\n",
                 {}},
        LineCase{"auto_restore_as_text",
                 {R"({"command":"auto_restore","on":"yes"})"},
                 "{\"error\":\"auto_restore attend un booléen « on ».\"}\n",
                 {}},
        LineCase{"apply", {kApply}, "{\"ok\":\"Appliqué.\"}\n", {"apply cs2.exe"}},
        LineCase{"refused_apply",
                 {R"({"command":"apply","processName":"refused.exe","safeMode":true,"autoRestore":true})"},
                 "{\"error\":\"Refusé.\"}\n",
                 {"apply refused.exe safe"}},
        LineCase{"state_of_nothing", {R"({"command":"state"})"}, "{\"active\":false}\n", {}},
        LineCase{"state_of_a_boost",
                 {kApply, R"({"command":"auto_restore","on":false})", R"({"command":"state"})"},
                 "{\"active\":true,\"processName\":\"cs2.exe\",\"since\":1700000000000,\"mode\":\"performance\","
                 "\"autoRestore\":false}\n",
                 {"apply cs2.exe"}},
        LineCase{"restore",
                 {kApply, R"({"command":"restore"})"},
                 "{\"ok\":\"Réglages restaurés.\"}\n",
                 {"apply cs2.exe", "restore"}},
        LineCase{"state_after_restore",
                 {kApply, R"({"command":"restore"})", R"({"command":"state"})"},
                 "{\"active\":false}\n",
                 {"apply cs2.exe", "restore"}}));

struct EndCase {
    const char* label;
    bool auto_restore;
    bool restored;
};

void PrintTo(const EndCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class KeeperGameEnd : public testing::TestWithParam<EndCase> {};

TEST_P(KeeperGameEnd, RestoresOnlyWhenTheUserWantsIt) {
    const EndCase& c = GetParam();
    RecordingBooster booster;
    BoostKeeper keeper(booster);
    EXPECT_TRUE(keeper.answer(keeper_request_line(apply_request("cs2.exe", false, c.auto_restore))).boosted);
    EXPECT_EQ(keeper.game_ended(), c.restored);
    EXPECT_EQ(keeper.holding(), !c.restored);
}

INSTANTIATE_TEST_SUITE_P(Preference, KeeperGameEnd,
                         testing::Values(EndCase{"auto_restore_on", true, true},
                                         EndCase{"auto_restore_off", false, false}));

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

TEST(KeeperPlace, RuntimeFolderElseOneNamedWithTheUser) {
    EXPECT_EQ(keeper_folder("/run/user/1000", 1000), "/run/user/1000/nerova-frameforge");
    EXPECT_EQ(keeper_folder(nullptr, 1000), "/tmp/nerova-frameforge-1000");
    EXPECT_EQ(keeper_folder("", 7), "/tmp/nerova-frameforge-7");
    EXPECT_EQ(keeper_folder("relative", 7), "/tmp/nerova-frameforge-7");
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
