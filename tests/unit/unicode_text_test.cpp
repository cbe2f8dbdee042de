/*
 * Checks how malformed UTF-8 is replaced, how blanks are trimmed from both ends of a text and how
 * a start error is worded. The first two suites share one case type, whose label is both the
 * test's name and its printed form.
 */
#include "base/unicode_text.h"

#include <ostream>

#include <gtest/gtest.h>

#include "base/hidden_command_runner.h"

namespace nerova {
namespace {

// The label ends up in the test name, so it must be unique within its suite and hold only letters,
// digits and underscores.
struct TextCase {
    const char* label;
    std::string input;
    std::string expected;
};

// Cases show by label in test output.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label; }

class LossyText : public ::testing::TestWithParam<TextCase> {};
// A valid beginning that is cut short counts as one error: E2 9C before x gives a single U+FFFD.
// In ED A0 80 the A0 may not follow ED, so each of the three bytes is replaced alone.
TEST_P(LossyText, ReplacesEachInvalidSequenceOnce) { EXPECT_EQ(lossy_text(GetParam().input), GetParam().expected); }

const std::string kFffd = "\xEF\xBF\xBD";

// Some literals are split because a hex escape swallows every hex digit after it: without the
// split, \x80 and b would be one escape. The nul case gives its length, 3, since a plain literal
// would end at the nul.
INSTANTIATE_TEST_SUITE_P(Cases, LossyText,
                         ::testing::Values(TextCase{"valid_unchanged", "é ✓ 🎮 ok", "é ✓ 🎮 ok"},
                                           TextCase{"latin1_byte", "caf\xE9", "caf" + kFffd},
                                           TextCase{"lone_continuation",
                                                    "a\x80"
                                                    "b",
                                                    "a" + kFffd + "b"},
                                           TextCase{"truncated_three_byte_is_one",
                                                    "\xE2\x9C"
                                                    "x",
                                                    kFffd + "x"},
                                           TextCase{"truncated_at_end", "ok\xF0\x9F\x8E", "ok" + kFffd},
                                           TextCase{"overlong_two_bytes", "\xC0\xAF", kFffd + kFffd},
                                           TextCase{"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
                                           TextCase{"above_max", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
                                           TextCase{"nul_kept", std::string("a\0b", 3), std::string("a\0b", 3)}),
                         [](const auto& test_case) { return std::string(test_case.param.label); });

class TrimUnicode : public ::testing::TestWithParam<TextCase> {};
TEST_P(TrimUnicode, TrimsWhiteSpaceOnlyAtTheEnds) {
    EXPECT_EQ(trim_unicode_whitespace(GetParam().input), GetParam().expected);
}

// Blanks outside ASCII go as well, such as C2 85 and E2 80 A8, while the zero width space E2 80 8B
// stays because Unicode does not class it as white space.
INSTANTIATE_TEST_SUITE_P(Cases, TrimUnicode,
                         ::testing::Values(TextCase{"ascii", " \t\r\n23\r\n", "23"},
                                           TextCase{"inner_kept", "  a b  ", "a b"},
                                           TextCase{"nbsp_and_ideographic", "\xC2\xA0\xE3\x80\x80x\xE2\x80\xA8", "x"},
                                           TextCase{"next_line_and_vertical_tab",
                                                    "\xC2\x85\x0B"
                                                    "GPU\x0C",
                                                    "GPU"},
                                           TextCase{"only_space", " \n\t ", ""}, TextCase{"empty", "", ""},
                                           TextCase{"zero_width_space_is_not_white",
                                                    "\xE2\x80\x8B"
                                                    "a",
                                                    "\xE2\x80\x8B"
                                                    "a"},
                                           TextCase{"replacement_char_kept", kFffd + " ", kFffd}),
                         [](const auto& test_case) { return std::string(test_case.param.label); });

TEST(StartErrorText, SystemMessageThenCode) {
    EXPECT_EQ(start_error_text({2, "No such file or directory"}), "No such file or directory (os error 2)");
    EXPECT_EQ(start_error_text({13, "Permission denied"}), "Permission denied (os error 13)");
}

}  // namespace
}  // namespace nerova
