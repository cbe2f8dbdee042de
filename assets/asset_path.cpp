/*
 * Takes a request address to a table key in three steps: address_path cuts out the path,
 * normalized_asset_path decodes it, and asset_lookup_key rebuilds it from its segments. Each step
 * expects the result of the one before.
 */
#include "assets/asset_path.h"

#include <algorithm>

#include "base/unicode_text.h"

namespace nerova {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percent_decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must be present: a final "%4" stays as it is, and so does "%zz".
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hex_value(text[i + 1]);
            const int low = hex_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%2F" gives 2 * 16 + 15 = 47, which is "/".
                bytes.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        bytes.push_back(text[i]);
    }
    // Converted only once all bytes are joined, since one character may be spread over several
    // escapes.
    return lossy_text(bytes);
}

}  // namespace

std::string address_path(std::string_view address) {
    std::string_view path = address;
    if (const auto scheme_end = address.find("://");
        scheme_end != std::string_view::npos && address.find_first_of("/?#") > scheme_end) {
        const std::string_view after_scheme = address.substr(scheme_end + 3);
        const auto path_start = after_scheme.find_first_of("/?#");
        path = path_start == std::string_view::npos ? std::string_view{} : after_scheme.substr(path_start);
    }
    return std::string(path.substr(0, path.find_first_of("?#")));
}

std::string normalized_asset_path(std::string_view path) {
    // Done before decoding, so an escaped "/" at the end is not removed here.
    if (!path.empty() && path.back() == '/') path.remove_suffix(1);
    std::string decoded = percent_decode(path);
    if (decoded.starts_with('/')) decoded.erase(0, 1);
    if (decoded.empty()) return "index.html";
    return decoded;
}

std::string asset_lookup_key(std::string_view normalized) {
    std::string key;
    std::size_t start = 0;
    // `start` may equal the size: the last segment is then empty and is dropped. "a//b\.\c"
    // becomes "/a/b/c".
    while (start <= normalized.size()) {
        const std::size_t end = std::min(normalized.find_first_of("/\\", start), normalized.size());
        const std::string_view segment = normalized.substr(start, end - start);
        if (!segment.empty() && segment != ".") {
            key += '/';
            key += segment;
        }
        start = end + 1;
    }
    return key.empty() ? "/" : key;
}

}  // namespace nerova
