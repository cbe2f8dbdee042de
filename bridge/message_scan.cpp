/*
 * Reads facts from a JSON text by walking its bytes, with no parser and no recursion. Cursor steps
 * over strings, numbers and whole values for scan_message_header, which walks the top-level
 * members in order and returns what it has gathered as soon as the text cannot be followed. The
 * two limit checks share any_outside_strings, which tells string content from structure, and stop
 * at the first byte that passes the limit.
 */
#include "bridge/message_scan.h"

#include <charconv>

#include "base/unicode_text.h"

namespace nerova {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool done() const { return at_ >= text_.size(); }
    // Gives a zero byte past the end, so callers can compare without testing done first.
    char peek() const { return done() ? '\0' : text_[at_]; }
    void skip_space() {
        while (!done() && is_space(text_[at_])) ++at_;
    }
    bool take(char c) {
        skip_space();
        if (peek() != c) return false;
        ++at_;
        return true;
    }

    // Only spaces left.
    bool at_end() {
        skip_space();
        return done();
    }

    // A string at the cursor: its raw content, and whether it held escapes.
    std::optional<std::string_view> raw_string(bool& escaped) {
        escaped = false;
        if (!take('"')) return std::nullopt;
        const std::size_t start = at_;
        while (!done()) {
            const char c = text_[at_];
            if (c == '\\') {
                escaped = true;
                // Steps over the escaped byte too, so an escaped quote does not end the string. A
                // backslash as the last byte leaves at_ past the end, which done covers with >=.
                at_ += 2;
                continue;
            }
            if (c == '"') return text_.substr(start, at_++ - start);
            ++at_;
        }
        return std::nullopt;
    }

    // Skips one value of any depth, counting brackets instead of recursing.
    bool skip_value() {
        skip_space();
        std::size_t depth = 0;
        while (!done()) {
            const char c = peek();
            if (c == '"') {
                bool escaped = false;
                if (!raw_string(escaped)) return false;
            } else if (c == '[' || c == '{') {
                ++depth;
                ++at_;
            } else if (c == ']' || c == '}') {
                if (depth == 0) return true;  // the end of the enclosing object
                --depth;
                ++at_;
            } else if (c == ',' && depth == 0) {
                return true;
            } else {
                ++at_;
            }
            // Stops before the separator so that the caller can take it: in [1,2],"b":3 the first
            // comma is met at depth 1 and passed, while the one after ] is seen at depth 0 and
            // ends the value.
            if (depth == 0 && (peek() == ',' || peek() == '}')) return true;
        }
        return false;
    }

    // Gives nothing for a sign, a non-digit or a value past 64 bits; the cursor then stays at the
    // number, so skip_value can still pass it.
    std::optional<std::uint64_t> unsigned_number() {
        skip_space();
        std::uint64_t value = 0;
        const char* first = text_.data() + at_;
        const char* last = text_.data() + text_.size();
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end == first) return std::nullopt;
        // "1.5" or "1e3" is no id; the cursor stays before it.
        const std::size_t after = at_ + static_cast<std::size_t>(end - first);
        if (after < text_.size() && (text_[after] == '.' || text_[after] == 'e' || text_[after] == 'E')) {
            return std::nullopt;
        }
        at_ = after;
        return value;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Hands `stop_at` every byte outside strings, until it answers true.
template <class StopAt>
bool any_outside_strings(std::string_view text, StopAt stop_at) {
    bool in_string = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (in_string) {
            if (c == '\\') {
                // The loop's own step then passes the escaped byte, which may be a quote.
                ++at;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (stop_at(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool nests_deeper_than(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    return any_outside_strings(text, [&depth, limit](char c) {
        // With limit 2, the third opener in [[[ makes depth 3 and ends the scan.
        if (c == '[' || c == '{') return ++depth > limit;
        // Without the depth test a stray closer would wrap the unsigned count.
        if ((c == ']' || c == '}') && depth > 0) --depth;
        return false;
    });
}

bool has_more_members_than(std::string_view text, std::size_t limit) {
    // Outside strings, a colon only ever separates a member's name from its value.
    std::size_t members = 0;
    return any_outside_strings(text, [&members, limit](char c) { return c == ':' && ++members > limit; });
}

MessageHeader scan_message_header(std::string_view text) {
    MessageHeader header;
    Cursor cursor(text);
    if (!cursor.take('{')) return header;
    if (cursor.take('}')) {
        header.whole_object = cursor.at_end();
        return header;
    }
    while (!cursor.done()) {
        bool escaped = false;
        const auto name = cursor.raw_string(escaped);
        if (!name || !cursor.take(':')) return header;
        cursor.skip_space();
        // Here escaped still describes the name; reading the value below overwrites it.
        if (!escaped && (*name == "key" || *name == "page") && cursor.peek() == '"') {
            const auto value = cursor.raw_string(escaped);
            if (!value) return header;
            // A page that is not UTF-8 could not be written into its answer.
            const std::string read(*value);
            if (!escaped && lossy_text(read) == read) (*name == "key" ? header.key : header.page) = read;
        } else if (std::optional<std::uint64_t> id; !escaped && *name == "id" && (id = cursor.unsigned_number())) {
            header.id = id;
        } else if (!cursor.skip_value()) {
            return header;
        }
        // Leaves before the closing brace is reached, so whole_object stays false when all three
        // are found.
        if (header.key && header.page && header.id) return header;
        if (cursor.take('}')) {
            header.whole_object = cursor.at_end();
            return header;
        }
        // After a comma the loop needs another name, so {"a":1,} fails there and whole_object
        // stays false.
        if (!cursor.take(',')) return header;
    }
    return header;
}

}  // namespace nerova
