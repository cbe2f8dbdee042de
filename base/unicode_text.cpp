/*
 * Walks UTF-8 text one sequence at a time to repair, trim or split it. One helper measures a valid
 * sequence, and decode_at builds on it to give the code point that the white space test needs.
 * Repair replaces broken bytes, while trimming and splitting keep them as ordinary text.
 */
#include "base/unicode_text.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace nerova {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at `at`, or 0 when it is invalid
// (overlong forms, surrogates and values above U+10FFFF are invalid).
std::size_t valid_sequence_length(std::string_view bytes, std::size_t at) {
    // char may be signed, so bytes are compared as unsigned.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // Bounds for the second byte, narrowed for four leads: E0 80 would be overlong, ED A0 a
    // surrogate, F0 80 overlong, and F4 90 above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + 1 >= bytes.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at + i >= bytes.size() || byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

// How many bytes of a broken sequence form one maximal invalid prefix, so
// each one becomes a single U+FFFD (the usual "substitution of maximal
// subparts" rule).
std::size_t invalid_prefix_length(std::string_view bytes, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    std::size_t expected = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        expected = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        expected = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        expected = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 1;
    }
    // Never less than 1, so lossy_text always moves on. E2 82 41 takes two bytes, giving one
    // U+FFFD before the "A"; in ED A0 80 the second byte is out of range, so the three bytes give
    // one U+FFFD each.
    std::size_t taken = 1;
    if (at + 1 < bytes.size() && byte(at + 1) >= low && byte(at + 1) <= high) {
        taken = 2;
        while (taken < expected && at + taken < bytes.size() && byte(at + taken) >= 0x80 && byte(at + taken) <= 0xBF) {
            ++taken;
        }
    }
    return taken;
}

// The code point at `at`, with its byte count in `length`; on a broken sequence, nothing and a
// length of 0. C2 A0 gives (2 << 6) | 0x20, that is U+00A0.
std::optional<std::uint32_t> decode_at(std::string_view text, std::size_t at, std::size_t& length) {
    length = valid_sequence_length(text, at);
    if (length == 0) return std::nullopt;
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])); };
    switch (length) {
        case 1: return byte(at);
        case 2: return ((byte(at) & 0x1F) << 6) | (byte(at + 1) & 0x3F);
        case 3: return ((byte(at) & 0x0F) << 12) | ((byte(at + 1) & 0x3F) << 6) | (byte(at + 2) & 0x3F);
        default:
            return ((byte(at) & 0x07) << 18) | ((byte(at + 1) & 0x3F) << 12) | ((byte(at + 2) & 0x3F) << 6) |
                   (byte(at + 3) & 0x3F);
    }
}

}  // namespace

bool is_unicode_whitespace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string lossy_text(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t length = valid_sequence_length(bytes, at);
        if (length > 0) {
            out.append(bytes, at, length);
            at += length;
        } else {
            out += kReplacement;
            at += invalid_prefix_length(bytes, at);
        }
    }
    return out;
}

std::string trim_unicode_whitespace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t length = 0;
        auto c = decode_at(text, begin, length);
        // A broken sequence is not a blank, so trimming stops there and keeps it.
        if (!c || !is_unicode_whitespace(*c)) break;
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Step back to the start of the last character.
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        std::size_t length = 0;
        auto c = decode_at(text, start, length);
        // The character must end exactly at `end`. In 20 80 the step back lands on the space,
        // whose length of 1 leaves the stray 80 uncovered, so both bytes stay.
        if (!c || start + length != end || !is_unicode_whitespace(*c)) break;
        end = start;
    }
    // For text that is all blanks, `begin` has reached the end and the result is empty.
    return std::string(text.substr(begin, end - begin));
}

// The tokens are views into `text`, so its bytes must outlive them.
std::vector<std::string_view> split_unicode_whitespace(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t token_start = 0;
    bool in_token = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 0;
        const auto c = decode_at(text, at, length);
        if (!c) length = 1;  // a broken byte is text, never a blank
        if (c && is_unicode_whitespace(*c)) {
            // In " a  b" the blank at 2 closes the token that began at 1; the one at 3 finds none
            // open, so no empty token appears.
            if (in_token) tokens.push_back(text.substr(token_start, at - token_start));
            in_token = false;
        } else if (!in_token) {
            token_start = at;
            in_token = true;
        }
        at += length;
    }
    // A token that reaches the end of the text has no blank to close it.
    if (in_token) tokens.push_back(text.substr(token_start));
    return tokens;
}

}  // namespace nerova
