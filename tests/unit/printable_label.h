#pragma once
// Test parameters printed as plain words: ctest reads the listing of test
// names, and backslashes, quotes or line breaks in it break that reading.

#include <ostream>
#include <string_view>

namespace nerova::testing_support {

inline void print_label(std::string_view text, std::ostream* out) {
    if (text.empty()) *out << "empty";
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        *out << (plain ? c : '_');
    }
}

}  // namespace nerova::testing_support
