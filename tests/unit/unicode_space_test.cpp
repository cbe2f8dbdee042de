/*
 * Gives UTF-8 texts to split_unicode_whitespace and compares the pieces, in order, with the
 * expected tokens. A run of blanks yields no empty token, so a text that is empty or all blanks
 * gives an empty list.
 */
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/unicode_text.h"
#include "printable_label.h"

namespace nerova {
namespace {

struct SpaceCase {
    std::string input;
    std::vector<std::string> tokens;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// SpaceCase.
void PrintTo(const SpaceCase& c, std::ostream* out) { testing_support::print_label(c.input, out); }

class UnicodeSpaceTest : public testing::TestWithParam<SpaceCase> {};

TEST_P(UnicodeSpaceTest, SplitsAtEveryKindOfBlank) {
    const SpaceCase& c = GetParam();
    const auto views = split_unicode_whitespace(c.input);
    // Each piece becomes a std::string, so that both sides of the comparison have the same type.
    const std::vector<std::string> tokens(views.begin(), views.end());
    EXPECT_EQ(tokens, c.tokens);
}

INSTANTIATE_TEST_SUITE_P(Texts, UnicodeSpaceTest,
                         testing::Values(SpaceCase{"", {}}, SpaceCase{" \t\r\n ", {}},
                                         SpaceCase{"  a  b\tc\r\n", {"a", "b", "c"}},
                                         // no-break space, narrow no-break space, ideographic space
                                         SpaceCase{"\xC2\xA0x\xE2\x80\xAFy\xE3\x80\x80", {"x", "y"}},
                                         // accented letters and U+FFFD are not blanks
                                         SpaceCase{" Jeu\xC3\xA9 \xEF\xBF\xBD ", {"Jeu\xC3\xA9", "\xEF\xBF\xBD"}},
                                         // a stray continuation byte is kept as text, not dropped
                                         SpaceCase{"\x80 a", {"\x80", "a"}}));

}  // namespace
}  // namespace nerova
