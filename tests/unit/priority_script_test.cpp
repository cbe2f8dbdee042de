/*
 * Checks the PowerShell script that raises a game's priority, along with the name rules it rests
 * on. Each row gives a process name, a priority class and the names expected in the script, and
 * the test rebuilds the whole script from them. Two further tests cover names that leave nothing
 * to match and the removal of the .exe ending.
 */
#include "boost/priority_script.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "printable_label.h"

namespace nerova {
namespace {

struct ScriptCase {
    std::string process_name;
    std::string priority_class;
    std::vector<std::string> names;  // what ends up between the quotes, each compared whole
};

void PrintTo(const ScriptCase& c, std::ostream* out) { testing_support::print_label(c.process_name, out); }

class PriorityScriptTest : public testing::TestWithParam<ScriptCase> {};

TEST_P(PriorityScriptTest, BuildsTheExactScript) {
    const ScriptCase& c = GetParam();
    std::string matches;
    // The names are listed already escaped and go in as they are, so a missing or doubled escape
    // shows up as a mismatch. Their order counts too.
    for (const std::string& name : c.names) {
        if (!matches.empty()) matches += " -or ";
        matches += "$_.ProcessName -ieq '" + name + "'";
    }
    // The script ends with 2 when no process matches, and with 1 when the class cannot be set or
    // reads back as something else.
    EXPECT_EQ(build_priority_script(c.process_name, c.priority_class),
              "$p=Get-Process | Where-Object {" + matches +
                  "} | Select-Object -First 1; if(-not $p){exit 2}; try{$p.PriorityClass='" + c.priority_class +
                  "'; $p.Refresh()}catch{exit 1}; if($p.PriorityClass -ne '" + c.priority_class + "'){exit 1}");
}

// Some games run under a second name, which follows the given one. Repeated .exe endings go in any
// letter case, but a trailing blank keeps the ending in place. PowerShell also reads U+2018 to
// U+201B as single quotes, so these are doubled like the plain one; left single, they would close
// the string early.
INSTANTIATE_TEST_SUITE_P(
    Names, PriorityScriptTest,
    testing::Values(ScriptCase{"Cyberpunk2077.exe", "High", {"Cyberpunk2077"}},
                    ScriptCase{"RainbowSix.exe", "AboveNormal", {"RainbowSix", "RainbowSix_Vulkan"}},
                    ScriptCase{"RAINBOWSIX_VULKAN.EXE", "High", {"RAINBOWSIX_VULKAN", "RainbowSix"}},
                    ScriptCase{"RobloxPlayerBeta.exe", "High", {"RobloxPlayerBeta", "Windows10Universal"}},
                    ScriptCase{"game.exe.exe", "High", {"game"}}, ScriptCase{"GAME.EXE", "High", {"GAME"}},
                    ScriptCase{"game.Exe", "High", {"game"}}, ScriptCase{"game.exe ", "High", {"game.exe "}},
                    ScriptCase{"noext", "High", {"noext"}}, ScriptCase{"O'Brien.exe", "High", {"O''Brien"}},
                    ScriptCase{"''.exe", "High", {"''''"}},
                    // U+2018, U+2019, U+201A, U+201B
                    ScriptCase{"a\xE2\x80\x98"
                               "b\xE2\x80\x99"
                               "c\xE2\x80\x9A"
                               "d\xE2\x80\x9B.exe",
                               "High",
                               {"a\xE2\x80\x98\xE2\x80\x98"
                                "b\xE2\x80\x99\xE2\x80\x99"
                                "c\xE2\x80\x9A\xE2\x80\x9A"
                                "d\xE2\x80\x9B\xE2\x80\x9B"}},
                    // other quotes and wildcard characters pass unchanged: -ieq takes them literally
                    ScriptCase{"\xE2\x80\x9C"
                               "x\"*?[1].exe",
                               "High",
                               {"\xE2\x80\x9C"
                                "x\"*?[1]"}},
                    ScriptCase{"Jeu\xC3\xA9t\xC3\xA9.exe", "AboveNormal", {"Jeu\xC3\xA9t\xC3\xA9"}}));

// Once the ending is gone, a name made up only of *, ?, [ and ] counts as empty. One other
// character is enough to pass, as in "a*" or "[1]x".
TEST(PriorityTargetTest, NamesWithNothingToMatchChangeNoPriority) {
    for (const char* name : {"", ".exe", "*", "*.exe", "?", "[*]", "*?[]*.exe"}) {
        EXPECT_FALSE(changes_a_priority(name)) << name;
    }
    for (const char* name : {"cod.exe", "a*", "[1]x", "exe"}) EXPECT_TRUE(changes_a_priority(name)) << name;
}

// The ending is removed until none is left, so ".exe.exe" becomes empty. Without its dot, "exe" is
// an ordinary name.
TEST(StripExeSuffixTest, LeavesNothingForBareExtensions) {
    for (const char* name : {"", ".exe", ".exe.exe", ".EXE", ".Exe.eXe"}) EXPECT_EQ(strip_exe_suffix(name), "") << name;
    EXPECT_EQ(strip_exe_suffix("GAME.EXE"), "GAME");
    EXPECT_EQ(strip_exe_suffix("exe"), "exe");
}

}  // namespace
}  // namespace nerova
