/*
 * Runs the Windows integrations against fake system programs and checks the exact command lines
 * they start and the texts they return. FakeWindowsTest supplies the scripted answers, the list of
 * recorded calls and the choice of which programs exist; each test scripts an answer first, makes
 * the call through system_runner(), then compares calls(). The start-up entry goes through
 * reg.exe, links through rundll32.exe and the game picker through powershell. A program that exits
 * badly and a program that cannot start are told apart throughout, because they give different
 * texts.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../unit/printable_label.h"
#include "base/hidden_command_runner.h"
#include "fake_windows.h"
#include "integration/powershell_picker.h"
#include "integration/run_key_entry.h"
#include "integration/rundll32_link_opener.h"
#include "product_identity.h"

namespace nerova {
namespace {

using testing_support::FakeWindowsTest;
using testing_support::RecordedCall;

const std::string kRunKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string kPrefix = "https://discord.gg/";
// Expected whenever only_programs({}) leaves nothing to start: the system's text followed by its
// error number, passed through without rewording.
const std::string kMissing = "No such file or directory (os error 2)";

// The error is streamed after the check, so gtest reads it only when the outcome is a failure; a
// successful result is never asked for its error.
void expect_success(const Result<void>& outcome) { EXPECT_TRUE(outcome.ok()) << outcome.error(); }

template <class T>
void expect_failure(const Result<T>& outcome, const std::string& text) {
    // ASSERT leaves this helper before error() is read on a success. It returns from the helper
    // alone, so the calling test carries on with its next line.
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), text);
}

class StartWithWindowsTest : public FakeWindowsTest {};

// The quotes are part of the stored value: without them a path with spaces, such as "Mes Jeux",
// could be split when the entry is run. The delete names only the value, so the path given with
// false appears nowhere in its arguments.
TEST_F(StartWithWindowsTest, AddStoresTheQuotedPathAsOneArgument) {
    const std::string path = "/home/joueur/Mes Jeux/Nerova Frameforge/nerova_frameforge";
    expect_success(set_run_key_entry(system_runner(), true, path));
    expect_success(set_run_key_entry(system_runner(), false, path));
    EXPECT_EQ(calls(),
              (std::vector<RecordedCall>{
                  {"reg.exe", {"add", kRunKey, "/v", product::kName, "/t", "REG_SZ", "/d", "\"" + path + "\"", "/f"}},
                  {"reg.exe", {"delete", kRunKey, "/v", product::kName, "/f"}}}));
}

TEST_F(StartWithWindowsTest, RemovingAnEntryAlreadyGoneSucceeds) {
    // The same answer serves both calls: the delete exits 1, then the query exits 1 too, which
    // means the value is absent. What was asked for already holds, so the outcome is a success.
    answer("reg.exe", 1, "ERREUR : le système n'a pas trouvé la clé ou la valeur de Registre spécifiée.\r\n");
    expect_success(set_run_key_entry(system_runner(), false, std::string("/opt/nerova")));
    EXPECT_EQ(calls(), (std::vector<RecordedCall>{{"reg.exe", {"delete", kRunKey, "/v", product::kName, "/f"}},
                                                  {"reg.exe", {"query", kRunKey, "/v", product::kName}}}));
}

TEST_F(StartWithWindowsTest, PresenceIsWhatRegQuerySays) {
    // One exit code per call, in order: the first query exits 0 and reads as present, the second
    // exits 1 and reads as absent. Neither is an error.
    answer_in_turn("reg.exe", "0 1");
    const auto there = run_key_entry_present(system_runner());
    const auto gone = run_key_entry_present(system_runner());
    ASSERT_TRUE(there.ok() && gone.ok());
    EXPECT_EQ(std::vector<bool>({there.value(), gone.value()}), std::vector<bool>({true, false}));
    EXPECT_EQ(calls(), (std::vector<RecordedCall>(2, {"reg.exe", {"query", kRunKey, "/v", product::kName}})));

    // A query that cannot start says nothing about the entry, so it must come back as a failure
    // and not as "absent".
    only_programs({});
    expect_failure(run_key_entry_present(system_runner()), kMissing);
}

TEST_F(StartWithWindowsTest, FailuresKeepTheirTexts) {
    // The value is still there: the delete was refused.
    answer_in_turn("reg.exe", "1 0");
    // The delete exits 1 and the query that follows exits 0, so the value is still there and the
    // refusal is reported.
    expect_failure(set_run_key_entry(system_runner(), false, std::string("/opt/nerova")),
                   "Windows a refusé la modification du démarrage automatique.");
    answer_in_turn("reg.exe", "1");
    // An add that exits 1 is a refusal straight away. The running total becomes three: delete and
    // query from the step above, then this add.
    expect_failure(set_run_key_entry(system_runner(), true, std::string("/opt/nerova")),
                   "Windows a refusé la modification du démarrage automatique.");
    EXPECT_EQ(calls().size(), 3u) << "adding is never followed by a query";

    // The path argument is itself a result, so a failed lookup of the executable can be handed in
    // directly. Its text comes back with the number added: 13 gives "(os error 13)".
    expect_failure(set_run_key_entry(system_runner(), true, failure(StartFailure{13, "Permission denied"})),
                   "Permission denied (os error 13)");
    EXPECT_EQ(calls().size(), 3u) << "reg.exe must not start without the executable's path";

    only_programs({});
    expect_failure(set_run_key_entry(system_runner(), true, std::string("/opt/nerova")), kMissing);
}

struct LinkCase {
    std::string url;
    bool allowed;
};

// gtest finds this overload by argument type and uses it to show the parameter, so a failing case
// is identified by its link.
void PrintTo(const LinkCase& c, std::ostream* out) { testing_support::print_label(c.url, out); }

class ExternalLinkTest : public FakeWindowsTest, public testing::WithParamInterface<LinkCase> {};

// An allowed link must arrive as one separate argument, byte for byte. A refused one must start no
// program at all, which is why the empty call list is checked as well as the text.
TEST_P(ExternalLinkTest, OnlyInvitationLinksReachRundll32Unchanged) {
    const LinkCase& c = GetParam();
    const Result<void> outcome = Rundll32LinkOpener(system_runner(), kPrefix).open(c.url);
    if (c.allowed) {
        expect_success(outcome);
        EXPECT_EQ(calls(), (std::vector<RecordedCall>{{"rundll32.exe", {"url.dll,FileProtocolHandler", c.url}}}));
    } else {
        expect_failure(outcome, "Lien externe non autorisé.");
        EXPECT_TRUE(calls().empty());
    }
}

// The prefix is compared from the first character and with its case. Spaces, quotes and accented
// bytes after it are kept as they are, while the same host text further along, in capitals or
// behind http is refused.
INSTANTIATE_TEST_SUITE_P(Links, ExternalLinkTest,
                         testing::Values(LinkCase{"https://discord.gg/nerova", true},
                                         LinkCase{"https://discord.gg/  invit\xC3\xA9 \"x\" ", true},
                                         LinkCase{"https://example.com/discord.gg/", false},
                                         LinkCase{"HTTPS://DISCORD.GG/nerova", false},
                                         LinkCase{"http://discord.gg/nerova", false}));

TEST_F(FakeWindowsTest, ExternalLinkFailuresKeepTheirTexts) {
    // The program starts but exits 1, which gives the opener's own sentence; the second half
    // removes the program and expects the system's text instead.
    answer("rundll32.exe", 1);
    expect_failure(Rundll32LinkOpener(system_runner(), kPrefix).open("https://discord.gg/x"),
                   "Impossible d'ouvrir le lien.");
    only_programs({});
    expect_failure(Rundll32LinkOpener(system_runner(), kPrefix).open("https://discord.gg/x"), kMissing);
}

// One scripted run of the dialog: what it prints, its exit code and the JSON expected from it. A
// null answer stands for no game chosen.
struct PickCase {
    const char* label;
    std::string printed;
    int exit_code;
    nlohmann::ordered_json answer;
};

void PrintTo(const PickCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class GamePickerTest : public FakeWindowsTest, public testing::WithParamInterface<PickCase> {};

TEST_P(GamePickerTest, AnswersWhatTheDialogPrinted) {
    const PickCase& c = GetParam();
    answer("powershell", c.exit_code, c.printed);
    const auto outcome = PowerShellPicker(system_runner()).pick();
    ASSERT_TRUE(outcome.ok()) << outcome.error();
    // A successful pick may still hold no game, and that becomes JSON null. The check above has to
    // come first, since value() is read here.
    const Json answered = outcome.value() ? picked_game_json(*outcome.value()) : Json(nullptr);
    EXPECT_EQ(answered.dump(), c.answer.dump());
    EXPECT_EQ(calls(), (std::vector<RecordedCall>{
                           {"powershell", {"-NoProfile", "-STA", "-Command", std::string(kGamePickerScript)}}}));
}

// Builds the expected object in the order name, exe, path. The test compares dumped text, so key
// order counts as much as the values.
Json picked(const std::string& name, const std::string& exe, const std::string& path) {
    Json json = Json::object();
    json["name"] = name;
    json["exe"] = exe;
    json["path"] = path;
    return json;
}

// Output made of blanks, including a no-break space, counts as a cancelled dialog. The name loses
// its last extension and turns "-" and "_" into spaces: my-game_x64.exe gives "my game x64", while
// Racer.Deluxe.exe keeps its inner dot. A path ending in ".." has no file name, so "Jeu" and
// game.exe stand in and the path is kept. A printed path is accepted even with exit code 1.
INSTANTIATE_TEST_SUITE_P(
    Choices, GamePickerTest,
    testing::Values(PickCase{"cancelled", "", 0, nullptr}, PickCase{"blank_output", " \r\n\xC2\xA0\r\n", 0, nullptr},
                    PickCase{"dashes_and_underscores", "C:\\Games\\my-game_x64.exe\r\n", 0,
                             picked("my game x64", "my-game_x64.exe", "C:\\Games\\my-game_x64.exe")},
                    PickCase{"only_last_extension", "D:\\Jeux\\Racer.Deluxe.exe\r\n", 0,
                             picked("Racer.Deluxe", "Racer.Deluxe.exe", "D:\\Jeux\\Racer.Deluxe.exe")},
                    PickCase{"accented_folder", "C:\\Jeux Vid\xC3\xA9o\\\xC3\x89t\xC3\xA9\\game.exe\r\n", 0,
                             picked("game", "game.exe", "C:\\Jeux Vid\xC3\xA9o\\\xC3\x89t\xC3\xA9\\game.exe")},
                    PickCase{"no_file_name", "C:\\Games\\..\r\n", 0, picked("Jeu", "game.exe", "C:\\Games\\..")},
                    PickCase{"exit_code_ignored", "E:\\x.exe\n", 1, picked("x", "x.exe", "E:\\x.exe")}),
    [](const testing::TestParamInfo<PickCase>& param_info) { return std::string(param_info.param.label); });

// A dialog that cannot be started is an error, unlike a cancelled one, which succeeds with null.
TEST_F(FakeWindowsTest, GamePickerWithoutPowerShellRejects) {
    only_programs({});
    expect_failure(PowerShellPicker(system_runner()).pick(), kMissing);
}

}  // namespace
}  // namespace nerova
