/*
 * Checks two parts of power plan switching: finding the plan's GUID in a tool's printed text, and
 * the cell that remembers one plan. The GUID rows cover several languages and code pages, because
 * the words around the GUID change while its shape does not. The cell test is one sequence in
 * which every step builds on the state left by the step before.
 */
#include "boost/power_plan.h"

#include <cctype>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "base/unicode_text.h"
#include "printable_label.h"

namespace nerova {
namespace {

struct GuidCase {
    const char* label;
    std::string output;
    std::optional<std::string> guid;
};

void PrintTo(const GuidCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class SchemeGuidTest : public testing::TestWithParam<GuidCase> {};

TEST_P(SchemeGuidTest, FindsTheGuidToken) { EXPECT_EQ(find_plan_guid(GetParam().output), GetParam().guid); }

// 36 characters in groups of 8, 4, 4, 4 and 12. The rejected rows below alter the length or the
// number of hyphens.
const std::string kGuid = "381b4222-f694-41f0-9685-ff5bb260df2e";

// A no-break space or U+FFFD ends a token just as a blank does, but a parenthesis stays part of
// it, so "(guid)" is 38 characters long and is refused. Some literals are split after a hex escape
// because the next letter, such as the a after \x92, would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Outputs, SchemeGuidTest,
    testing::Values(
        GuidCase{"english", "Power Scheme GUID: " + kGuid + "  (Balanced)\r\n", kGuid},
        GuidCase{
            "french",
            "GUID du mode de gestion de l\xE2\x80\x99\xC3\xA9nergie\xC2\xA0: " + kGuid + "  (Utilisation normale)\r\n",
            kGuid},
        GuidCase{"german", "GUID des Energieschemas: " + kGuid + "  (Ausbalanciert)\r\n", kGuid},
        GuidCase{"guid glued to a no-break space", "GUID\xC2\xA0:\xC2\xA0" + kGuid + "\xC2\xA0(x)", kGuid},
        // As the booster reads them: the OEM code page's bytes
        // that are not UTF-8 become U+FFFD first.
        GuidCase{
            "french oem code page",
            lossy_text("GUID du mode de gestion de l'alimentation\xFF:\xFF" + kGuid + "  (Utilisation normale)\r\n"),
            kGuid},
        GuidCase{"french ansi code page",
                 lossy_text("GUID du mode de gestion de l\x92"
                            "alimentation\xA0: " +
                            kGuid +
                            "  (Performances \xE9lev\xE9"
                            "es)\r\n"),
                 kGuid},
        GuidCase{"german oem code page",
                 lossy_text("GUID des Energieschemas: " + kGuid +
                            "  (H\x94"
                            "chstleistung)\r\n"),
                 kGuid},
        GuidCase{"crlf lines, the guid on the second", "\r\nGUID du mode\xC2\xA0:\r\n" + kGuid + "\r\n", kGuid},
        GuidCase{"first qualifying token wins", "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee " + kGuid,
                 std::string("aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee")},
        GuidCase{"only length and hyphens are checked", "zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz",
                 std::string("zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz")},
        GuidCase{"three hyphens", "381b4222-f694-41f0x9685-ff5bb260df2e", std::nullopt},
        GuidCase{"five hyphens", "381b4222-f694-41f0-9685-ff5bb-60df2e", std::nullopt},
        GuidCase{"one byte short", "381b4222-f694-41f0-9685-ff5bb260df2", std::nullopt},
        GuidCase{"in parentheses", "(" + kGuid + ")", std::nullopt}, GuidCase{"nothing printed", "", std::nullopt}),
    [](const testing::TestParamInfo<GuidCase>& param_info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and the labels
        // hold blanks and commas. Labels must still differ once those are replaced.
        std::string name = param_info.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(SavedPowerPlanTest, RemembersOnlyTheFirstPlanUntilForgotten) {
    SavedPowerPlan cell;
    EXPECT_EQ(cell.held(), std::nullopt);

    // Both calls report ok, so success does not tell the caller that its plan was the one kept.
    EXPECT_TRUE(cell.remember_if_empty("first").ok());
    EXPECT_TRUE(cell.remember_if_empty("second").ok());
    EXPECT_EQ(cell.held(), "first");

    // forget clears the cell only when the name given equals the plan held.
    cell.forget("second");
    EXPECT_EQ(cell.held(), "first") << "only the plan held is forgotten";
    cell.forget("first");
    EXPECT_EQ(cell.held(), std::nullopt);

    // A cleared cell accepts a new plan again.
    EXPECT_TRUE(cell.remember_if_empty("third").ok());
    EXPECT_EQ(cell.held(), "third");
}

}  // namespace
}  // namespace nerova
