#pragma once
// Text helpers for program output: lossy UTF-8 decoding, trimming and
// splitting at white space. Windows programs print no-break and other wide
// blanks in some display languages, so ASCII rules are not enough.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nerova {

// UTF-8 with U+FFFD for each invalid sequence.
std::string lossy_text(const std::string& bytes);

// Removes Unicode white space (U+0009-000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000-200A, U+2028, U+2029, U+202F, U+205F, U+3000) from both ends of
// valid UTF-8.
std::string trim_unicode_whitespace(std::string_view text);

bool is_unicode_whitespace(std::uint32_t code_point);

// Tokens between runs of Unicode white space; never an empty token.
std::vector<std::string_view> split_unicode_whitespace(std::string_view text);

}  // namespace nerova
