#pragma once
// Splitting program output into words at Unicode white space. Windows
// programs print no-break and other wide blanks in some display languages,
// so ASCII rules are not enough. (Trimming: unicode_text.h.)

#include <string_view>
#include <vector>

namespace nerova {

bool is_unicode_space(char32_t code_point);

// Tokens between runs of Unicode white space; never an empty token.
std::vector<std::string_view> split_unicode_space(std::string_view utf8);

}  // namespace nerova
