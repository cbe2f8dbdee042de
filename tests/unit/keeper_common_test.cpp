// What both ends of the keeper's channel share: the request and answer
// lines, the line buffer, where the channel lives and who may use it.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "keeper/client/keeper_client.h"
#include "keeper/common/keeper_place.h"
#include "keeper/common/keeper_protocol.h"
#include "keeper/common/line_buffer.h"
#include "keeper/common/unix_socket.h"

namespace nerova {
namespace {

KeeperRequest launch_request() {
    KeeperRequest request = apply_request("eldenring.exe", false, true);
    // Set afterwards, because apply_request takes no origin.
    request.origin = BoostOrigin::Launch;
    return request;
}

TEST(KeeperProtocol, RequestsReadBackAsWritten) {
    // The list covers each form a request can take here: an optional argument that is true, false
    // or left out, an origin other than the one apply_request gives, and a list of games both
    // filled and empty.
    for (const KeeperRequest& request :
         {apply_request("Game Name.exe", true, false), apply_request("cs2.exe", false, std::nullopt),
          plain_request(KeeperCommand::Restore), plain_request(KeeperCommand::State), auto_restore_request(false),
          launch_request(),
          auto_boost_request({true, {{"Elden Ring", "eldenring.exe", true}, {"Dota 2", "dota2", false}}}),
          auto_boost_request({})}) {
        std::string line = keeper_request_line(request);
        // The written line ends with a newline, which is taken off before reading: the reader gets
        // a line as LineBuffer hands it out, without its end.
        ASSERT_EQ(line.back(), '\n');
        line.pop_back();
        const Result<KeeperRequest> read = read_keeper_request(line);
        ASSERT_TRUE(read.ok()) << line;
        EXPECT_EQ(read.value(), request) << line;
    }
}

TEST(KeeperProtocol, AnswersReadBackByTheWindow) {
    EXPECT_EQ(read_keeper_sentence(keeper_ok_line("Fait.")).value(), "Fait.");
    // A refusal from the keeper arrives as the error of the Result, in the keeper's own words. An
    // answer that cannot be understood gets one fixed sentence instead.
    EXPECT_EQ(read_keeper_sentence(keeper_error_line("Non.")).error(), "Non.");
    EXPECT_EQ(read_keeper_sentence("{\"ok\":3}").error(), "Réponse illisible du gardien du boost.");
    const BoostStatus status{
        true, "cs2.exe", 42, true, false, BoostOrigin::Automatic, "Counter-Strike 2", {"Counter-Strike 2"}};
    EXPECT_EQ(read_keeper_state(keeper_state_line(status)).value(), status);
    EXPECT_EQ(read_keeper_state(keeper_state_line({})).value(), BoostStatus{});
    // An active state must also carry its start, mode and restore setting; without them the whole
    // answer is refused rather than filled with defaults.
    EXPECT_EQ(read_keeper_state(R"({"active":true,"processName":"cs2.exe"})").error(),
              "Réponse illisible du gardien du boost.");
    // An error line is recognised where a state was expected, so its sentence gets through instead
    // of being called unreadable.
    EXPECT_EQ(read_keeper_state(keeper_error_line("Occupé.")).error(), "Occupé.");
}

// An older keeper's state has neither the watched games nor the boost's
// origin: it reads as a manual boost of the process, watching nothing.
TEST(KeeperProtocol, AStateWithoutTheWatchReadsAsAManualBoost) {
    const Result<BoostStatus> old = read_keeper_state(
        R"({"active":true,"processName":"cs2.exe","since":7,"mode":"performance","autoRestore":true})");
    ASSERT_TRUE(old.ok());
    // The mode "performance" becomes the first false, the one that is true for "safe". With no
    // game name in the line, the process name takes its place.
    EXPECT_EQ(old.value(), (BoostStatus{true, "cs2.exe", 7, false, true, BoostOrigin::Manual, "cs2.exe", {}}));
    // An idle state writes only its flag and the watched games, leaving out the process, start,
    // mode and origin.
    const Json idle = to_json(BoostStatus{false, "", 0, false, false, BoostOrigin::Manual, "", {"Elden Ring"}});
    EXPECT_EQ(encode_json(idle), R"({"active":false,"watching":["Elden Ring"]})");
    // A missing origin is accepted, an unknown one is not. The same holds for the watched games:
    // the list may be absent, but not of another type.
    for (const char* broken :
         {R"({"active":false,"watching":"Elden Ring"})", R"({"active":false,"watching":[1]})",
          R"({"active":true,"processName":"a","since":1,"mode":"safe","autoRestore":true,"origin":"robot"})"})
        EXPECT_FALSE(read_keeper_state(broken).ok()) << broken;
}

// The page's list as the keeper takes it: each member checked, the first
// one that is not a game named in the refusal.
TEST(AutoBoostList, ReadsThePagesGamesAndRefusesTheFirstThatIsNot) {
    const Json games = Json::parse(R"([{"name":"Elden Ring","exe":"eldenring.exe","mode":"safe"},
                                       {"name":"Dota 2","exe":"dota2","mode":"performance"}])");
    const Result<AutoBoostList> list = auto_boost_list_from(true, games);
    ASSERT_TRUE(list.ok());
    // The mode text turns into a flag here: "safe" gives true and "performance" gives false.
    EXPECT_EQ(list.value(), (AutoBoostList{true, {{"Elden Ring", "eldenring.exe", true}, {"Dota 2", "dota2", false}}}));
    EXPECT_EQ(auto_boost_sentence(list.value()), "Boost automatique activé pour 2 jeux.");
    EXPECT_EQ(auto_boost_sentence({true, {{"Dota 2", "dota2", false}}}), "Boost automatique activé pour 1 jeu.");
    // Switching off keeps the games in the list, yet the sentence no longer counts them and
    // watched_game_names returns none.
    EXPECT_EQ(auto_boost_sentence({false, list.value().games}), "Boost automatique désactivé.");
    EXPECT_EQ(watched_game_names(list.value()), (std::vector<std::string>{"Elden Ring", "Dota 2"}));
    EXPECT_TRUE(watched_game_names({false, list.value().games}).empty());

    // An unknown mode, an empty executable, a missing one, a member that is not an object, and a
    // bad member after a good one: a single fault refuses the whole list.
    const char* const refused[] = {R"([{"name":"A","exe":"a.exe","mode":"turbo"}])",
                                   R"([{"name":"A","exe":"","mode":"safe"}])", R"([{"name":"A","mode":"safe"}])",
                                   R"(["a.exe"])", R"([{"name":"A","exe":"a.exe","mode":"safe"},3])"};
    for (const char* text : refused) {
        const Result<AutoBoostList> read = auto_boost_list_from(true, Json::parse(text));
        ASSERT_FALSE(read.ok()) << text;
        EXPECT_NE(read.error().find("Jeu n° "), std::string::npos) << read.error();
    }
    // The type of the list is checked before its members, with a sentence of its own that names
    // the field.
    EXPECT_EQ(auto_boost_list_from(true, Json::object()).error(), "« games » doit être une liste de jeux.");
    EXPECT_FALSE(auto_boost_list_from(true, Json(std::vector<int>(kMostAutoBoostGames + 1, 0))).ok());
}

// A chosen game is seen by any of its names; processes passed over do not
// count, a new one of the same game does.
TEST(AutoBoostList, FindsTheFirstChosenGameWithAProcessNotPassedOver) {
    const AutoBoostList list{true, {{"Elden Ring", "eldenring.exe", true}, {"Counter-Strike 2", "cs2.exe", false}}};
    const std::vector<ProcessInfo> processes{{"cs2.exe", 5}, {"wineserver", 6}, {"eldenring.exe", 7}, {"cs2.exe", 8}};
    const auto seen = find_chosen_game(list, processes, {});
    ASSERT_TRUE(seen.has_value());
    // The order of the chosen list decides, not that of the processes: cs2.exe comes first among
    // the processes, but Elden Ring is first in the list.
    EXPECT_EQ(seen->game.name, "Elden Ring");
    EXPECT_EQ(seen->pids, (std::vector<std::uint32_t>{7}));
    // Passing over 7 leaves Elden Ring without a process that counts. Counter-Strike 2 still has
    // 8, so it is found even though 5 is passed over.
    const auto next = find_chosen_game(list, processes, {7, 5});
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->game.exe, "cs2.exe");
    EXPECT_EQ(next->pids, (std::vector<std::uint32_t>{5, 8})) << "every process of the game, passed over or not";
    // With 5, 7 and 8 all passed over, only wineserver remains, and it belongs to no chosen game.
    EXPECT_FALSE(find_chosen_game(list, processes, {5, 7, 8}).has_value());
    EXPECT_FALSE(find_chosen_game({false, list.games}, processes, {}).has_value());
}

// Pasted into Steam's launch options (split like a shell) or a Windows
// launcher's: a path with a space or a shell sign goes in double quotes.
TEST(KeeperLaunchOption, QuotesThePathOnlyWhenItMust) {
    // A space or a shell sign brings the quotes; an accented letter does not. Inside them '$' and
    // '`' still act in a shell and get a backslash, while ';' needs none. The backslashes of a
    // Windows path are left single, as doubling them would change the text its launcher sees.
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/nerova/nerova_keeper", "/opt/nerova/nerova_keeper --run -- %command%"},
        {"/home/zo\xC3\xA9/.local/bin/nerova_keeper", "/home/zo\xC3\xA9/.local/bin/nerova_keeper --run -- %command%"},
        {"/home/p/Mes Jeux/nerova_keeper", "\"/home/p/Mes Jeux/nerova_keeper\" --run -- %command%"},
        {"C:\\Program Files\\Nerova\\nerova_keeper.exe",
         "\"C:\\Program Files\\Nerova\\nerova_keeper.exe\" --run -- %command%"},
        {"/opt/a$b`c/k;x", "\"/opt/a\\$b\\`c/k;x\" --run -- %command%"},
    };
    for (const auto& [keeper, option] : cases) EXPECT_EQ(launch_option_text(keeper), option) << keeper;
}

TEST(LineBuffer, CutsLinesAndRefusesOneTooLong) {
    // The bound counts the bytes still waiting, not all that ever passed through: the lines taken
    // out below make room for eight more.
    LineBuffer buffer(8);
    buffer.append("abc\nde");
    EXPECT_EQ(buffer.next_line(), "abc");
    // "de" has no newline yet, so it stays in the buffer and is joined by the "f" of the next
    // append.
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
    // The arguments are the runtime folder, the cache folder and the home folder, tried in that
    // order. The first is used directly; in a cache, the keeper gets a subfolder of its own.
    EXPECT_EQ(keeper_folder("/run/user/1000", "/c", "/home/u"), Folder("/run/user/1000/nerova-frameforge"));
    EXPECT_EQ(keeper_folder(nullptr, "/c", "/home/u"), Folder("/c/nerova-frameforge/keeper"));
    EXPECT_EQ(keeper_folder("", nullptr, "/home/u"), Folder("/home/u/.cache/nerova-frameforge/keeper"));
    // A relative path counts as unset, just like null or an empty text, since it would depend on
    // the folder the process was started from.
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
    // Modes are octal and include the file type. 040750 fails on the group's bits and 040707 on
    // everyone else's. A folder owned by user 0 is refused although its mode is closed, and
    // 0120700 is a symbolic link, not a directory.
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
    // An empty channel adds no suffix, not even a dash. In the last case each byte other than a
    // letter or digit becomes '_': the space gives one and the two UTF-8 bytes of 'é' give two,
    // hence the three at the end.
    for (const Case& c : {Case{"S-1-5-21-1-2-3-1001", "", L"nerova-frameforge-keeper-S-1-5-21-1-2-3-1001"},
                          Case{"S-1-5-18", "test42", L"nerova-frameforge-keeper-S-1-5-18-test42"},
                          Case{"S-1-5-18", "..\\x/y é", L"nerova-frameforge-keeper-S-1-5-18-___x_y___"}}) {
        const KeeperPipe names = keeper_pipe(c.sid, c.channel);
        EXPECT_EQ(names.pipe, std::wstring(L"\\\\.\\pipe\\") + c.name) << c.channel;
        // The pipe and the mutex share one name behind different prefixes; "Local\\" keeps the
        // mutex within the user's Windows session.
        EXPECT_EQ(names.mutex, std::wstring(L"Local\\") + c.name) << c.channel;
    }
}

TEST(KeeperPeer, OnlyOurOwnUser) {
    EXPECT_TRUE(peer_allowed(1000U, 1000));
    // Root gets no exception, and a peer whose user could not be determined is refused as well.
    EXPECT_FALSE(peer_allowed(0U, 1000));
    EXPECT_FALSE(peer_allowed(std::nullopt, 1000));
}

}  // namespace
}  // namespace nerova
