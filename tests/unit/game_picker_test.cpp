/*
 * Checks how a chosen executable path becomes a game entry with a display name, an executable name
 * and the path itself, and how that entry is written as JSON. It also pins the parts of the
 * PowerShell dialog script that the picker depends on, without running the script.
 */
#include "integration/game_picker.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "bridge/json_encoding.h"
#include "integration/powershell_picker.h"
#include "printable_label.h"

namespace nerova {
namespace {

struct PickCase {
    std::string path;
    std::string name;
    std::string exe;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// PickCase.
void PrintTo(const PickCase& c, std::ostream* out) { testing_support::print_label(c.path, out); }

class PickedGameTest : public testing::TestWithParam<PickCase> {};

TEST_P(PickedGameTest, DerivesNameAndExe) {
    const PickCase& c = GetParam();
    const PickedGame game = picked_game_from_path(c.path);
    // The name is the last path component without its final extension, each '-' or '_' turned into
    // one space. "Racer.Deluxe.exe" keeps its first dot, and " spaced__name .exe" keeps its outer
    // spaces and gets two in the middle.
    EXPECT_EQ(game.name, c.name);
    EXPECT_EQ(game.exe, c.exe);
    EXPECT_EQ(game.path, c.path);
}

// Both slashes separate components and a trailing one is ignored, so "Sub\\" still yields "Sub".
// Where no file name remains, as for a bare drive, a share root or "..", the name falls back to
// "Jeu" and the executable to "game.exe", while the path stays as given.
INSTANTIATE_TEST_SUITE_P(
    Paths, PickedGameTest,
    testing::Values(PickCase{"C:\\Games\\my-game_x64.exe", "my game x64", "my-game_x64.exe"},
                    PickCase{"D:\\Racer\\Racer.Deluxe.exe", "Racer.Deluxe", "Racer.Deluxe.exe"},
                    PickCase{"C:\\Jeux\\\xC3\x89t\xC3\xA9 Pr\xC3\xA9"
                             "f\xC3\xA9r\xC3\xA9\\Jeu\xC3\xA9.exe",
                             "Jeu\xC3\xA9", "Jeu\xC3\xA9.exe"},
                    PickCase{"C:/Games/Forward/game.exe", "game", "game.exe"},
                    PickCase{"C:\\Games/mixed\\Mixed-Up.exe", "Mixed Up", "Mixed-Up.exe"},
                    PickCase{"C:\\Games\\ spaced__name .exe", " spaced  name ", " spaced__name .exe"},
                    PickCase{"C:\\Games\\NoExtension", "NoExtension", "NoExtension"},
                    PickCase{"C:\\Games\\.hidden", ".hidden", ".hidden"},
                    PickCase{"C:\\Games\\trailing.", "trailing", "trailing."},
                    PickCase{"C:\\Games\\Sub\\", "Sub", "Sub"}, PickCase{"C:\\Games\\.\\dot.exe", "dot", "dot.exe"},
                    PickCase{"\\\\server\\share\\lan-game.exe", "lan game", "lan-game.exe"},
                    PickCase{"C:game.exe", "game", "game.exe"}, PickCase{"C:\\Games\\..", "Jeu", "game.exe"},
                    PickCase{"C:\\", "Jeu", "game.exe"}, PickCase{"C:", "Jeu", "game.exe"},
                    PickCase{"\\\\server\\share\\", "Jeu", "game.exe"}, PickCase{"\\", "Jeu", "game.exe"}));

TEST(PickedGameJsonTest, KeysInOrder) {
    const Json json = picked_game_json(PickedGame{"n", "e", "p"});
    EXPECT_EQ(json.dump(), R"({"name":"n","exe":"e","path":"p"})");
}

TEST(GamePickerScriptTest, OpensASingleExeDialogAndPrintsUtf8) {
    // The exact length is pinned, so an edit to the script that changes its size must change this
    // number too.
    EXPECT_EQ(kGamePickerScript.size(), 357u);
    EXPECT_TRUE(kGamePickerScript.starts_with("\nAdd-Type -AssemblyName System.Windows.Forms\n"));
    EXPECT_NE(kGamePickerScript.find("$dlg.Title = 'Ajouter un jeu'\n"), std::string_view::npos);
    EXPECT_NE(kGamePickerScript.find("$dlg.Filter = 'Applications (*.exe)|*.exe'\n"), std::string_view::npos);
    // The encoding is set before the path is written; in the other order an accented path could
    // leave in the console's own code page.
    EXPECT_NE(kGamePickerScript.find("  [Console]::OutputEncoding = [System.Text.Encoding]::UTF8\n"
                                     "  Write-Output $dlg.FileName\n}\n"),
              std::string_view::npos);
}

}  // namespace
}  // namespace nerova
