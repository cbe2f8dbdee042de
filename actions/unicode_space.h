#pragma once
// White space as Unicode defines it, over UTF-8 text. Windows programs print
// no-break and other wide blanks in some display languages, so ASCII rules
// are not enough when reading their output.

#include <string_view>
#include <vector>

namespace nerova {

bool is_unicode_space(char32_t code_point);

// Both ends stripped of Unicode white space.
std::string_view trim_unicode_space(std::string_view utf8);

// Tokens between runs of Unicode white space; never an empty token.
std::vector<std::string_view> split_unicode_space(std::string_view utf8);

}  // namespace nerova
