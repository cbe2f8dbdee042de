/*
 * Checks rules that hold across the whole table of optimization actions, and the lookup by name.
 * Two tests walk the table, so a new row is checked without touching them; the third tries near
 * misses of one name.
 */
#include "optimizations/optimization_catalogue.h"

#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace nerova {
namespace {

TEST(OptimizationCatalogueTest, NamesFollowTheNamingRules) {
    std::set<std::string> names;
    for (const auto& action : optimization_actions()) {
        SCOPED_TRACE(action.name);
        EXPECT_TRUE(names.insert(action.name).second) << "duplicate name";
        // flush_dns has nine characters and so sits exactly on the lower bound.
        EXPECT_GE(action.name.size(), 9u);
        EXPECT_LE(action.name.size(), 25u);
        EXPECT_EQ(action.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string::npos);
        if (action.kind == ActionKind::SettingsPage) {
            EXPECT_TRUE(action.name.starts_with("open_"));
            EXPECT_TRUE(action.target.starts_with("ms-settings:"));
            EXPECT_TRUE(action.args.empty());
        }
        if (action.kind == ActionKind::Tool) {
            EXPECT_LE(action.args.size(), 1u);
        }
    }
}

// A near miss must give null: no trimming, no case folding and no match on a prefix such as
// "open_".
TEST(OptimizationCatalogueTest, LookupIsExactAndCaseSensitive) {
    const OptimizationAction* flush = find_optimization_action("flush_dns");
    ASSERT_NE(flush, nullptr);
    EXPECT_EQ(flush->name, "flush_dns");
    for (const char* name :
         {"FLUSH_DNS", "Flush_dns", " flush_dns", "flush_dns ", "flush_dn", "flush_dnss", "", "open_"})
        EXPECT_EQ(find_optimization_action(name), nullptr) << '"' << name << '"';
}

// PowerShell writes a pipe in the OEM code page unless told otherwise: every
// script whose output we read asks for UTF-8 before anything else.
TEST(OptimizationCatalogueTest, EveryCapturedPowerShellScriptWritesUtf8) {
    constexpr std::string_view kUtf8Output = "[Console]::OutputEncoding=[System.Text.Encoding]::UTF8; ";
    int captured = 0;
    for (const OptimizationAction& action : optimization_actions()) {
        if (!action.captures_output || action.target != "powershell.exe") continue;
        ++captured;
        // back() on an empty list is undefined, so the test stops before it.
        ASSERT_FALSE(action.args.empty()) << action.name;
        EXPECT_TRUE(action.args.back().starts_with(kUtf8Output)) << action.name;
    }
    // Without this the test would pass on a table where the loop skipped each row.
    EXPECT_GT(captured, 0) << "the catalogue reads the output of no script";
}

}  // namespace
}  // namespace nerova
