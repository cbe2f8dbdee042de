/*
 * Splits UTF-8 text into words by decoding one code point at a time and cutting wherever it is
 * white space. The words are views into the caller's text, which must outlive them.
 */
#include "actions/unicode_space.h"

#include <cstddef>

namespace nerova {

namespace {

// Decodes the sequence at `at` and gives its length. A byte that does not
// start a well-formed sequence counts as one non-space unit.
struct Decoded {
    char32_t code_point;
    std::size_t length;
};

Decoded decode_at(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) return {lead, 1};
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07u;
    } else {
        // U+FFFD is not white space, so a stray byte stays part of its word, and a length of 1
        // lets decoding resume at the very next byte.
        return {0xFFFD, 1};
    }
    if (at + length > text.size()) return {0xFFFD, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {0xFFFD, 1};
        // Each following byte adds six bits: C2 A0 starts with 2, then 2 * 64 + 32 gives 0xA0, the
        // no-break space.
        value = (value << 6) | (next & 0x3Fu);
    }
    return {value, length};
}

}  // namespace

bool is_unicode_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::vector<std::string_view> split_unicode_space(std::string_view utf8) {
    std::vector<std::string_view> tokens;
    std::size_t token_start = 0;
    bool in_token = false;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Decoded d = decode_at(utf8, at);
        if (is_unicode_space(d.code_point)) {
            if (in_token) tokens.push_back(utf8.substr(token_start, at - token_start));
            in_token = false;
        } else if (!in_token) {
            token_start = at;
            in_token = true;
        }
        // Steps over the whole sequence, so the second byte of a no-break space never starts a
        // word.
        at += d.length;
    }
    // A word that runs to the end of the text has no blank after it to close it.
    if (in_token) tokens.push_back(utf8.substr(token_start));
    return tokens;
}

}  // namespace nerova
