/*
 * Chooses a type by trying the ".svg" ending, then the signatures in the bytes, then a table of
 * extensions. The bytes outrank the extension, so a start page served for a missing script is
 * still labelled as HTML.
 */
#include "assets/content_type.h"

#include <array>
#include <utility>

namespace nerova {

namespace {

bool starts_with_bytes(std::string_view bytes, std::string_view signature) {
    // substr stops at the end of the view, so bytes shorter than the signature simply compare
    // unequal.
    return bytes.substr(0, signature.size()) == signature;
}

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `tag_upper` must already be in upper case, as only `text` is folded.
bool starts_with_tag(std::string_view text, std::string_view tag_upper) {
    // Equal length is refused too, because the character after the tag is read below.
    if (text.size() <= tag_upper.size()) return false;
    for (std::size_t i = 0; i < tag_upper.size(); ++i) {
        if (ascii_upper(text[i]) != tag_upper[i]) return false;
    }
    // The tag has to end here: "<BODY>" does not match "<B", whose next character would be "O",
    // but it does match "<BODY".
    const char after = text[tag_upper.size()];
    return after == ' ' || after == '>';
}

bool looks_like_html(std::string_view bytes) {
    std::size_t start = 0;
    // Leading white space is skipped, so a page may open with blank lines.
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\n' ||
                                    bytes[start] == '\r' || bytes[start] == '\f')) {
        ++start;
    }
    const std::string_view text = bytes.substr(start);
    // The HTML tags of the web's content sniffing rules.
    static constexpr std::array<std::string_view, 17> kTags = {
        "<!DOCTYPE HTML", "<HTML",  "<HEAD", "<SCRIPT", "<IFRAME", "<H1", "<DIV", "<FONT", "<TABLE", "<A",
        "<STYLE",         "<TITLE", "<B",    "<BODY",   "<BR",     "<P",  "<!--"};
    for (std::string_view tag : kTags) {
        if (starts_with_tag(text, tag)) return true;
    }
    return false;
}

}  // namespace

std::string_view sniffed_content_type(std::string_view bytes) {
    using namespace std::string_view_literals;
    if (starts_with_bytes(bytes, "\x89PNG\r\n\x1a\n"sv)) return "image/png";
    if (starts_with_bytes(bytes, "\xFF\xD8\xFF"sv)) return "image/jpeg";
    if (starts_with_bytes(bytes, "GIF87a"sv) || starts_with_bytes(bytes, "GIF89a"sv)) return "image/gif";
    // Bytes 4 to 7 hold a length that varies from file to file, so they are not compared. The size
    // is checked first because substr throws when its start lies past the end.
    if (bytes.size() >= 12 && starts_with_bytes(bytes, "RIFF"sv) && bytes.substr(8, 4) == "WEBP"sv) return "image/webp";
    if (starts_with_bytes(bytes, "%PDF-"sv)) return "application/pdf";
    if (looks_like_html(bytes)) return "text/html";
    return {};
}

std::string_view content_type_for_extension(std::string_view path) {
    const auto dot = path.rfind('.');
    // "/a/app.min.js" gives "js". With a dot only in a folder name, as in "/v1.2/help", it gives
    // "2/help", which matches no entry and ends as HTML.
    const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kTypes = {{
        {"css", "text/css"},
        {"less", "text/css"},
        {"sass", "text/css"},
        {"styl", "text/css"},
        {"csv", "text/csv"},
        {"html", "text/html"},
        {"ico", "image/vnd.microsoft.icon"},
        {"js", "text/javascript"},
        {"mjs", "text/javascript"},
        {"json", "application/json"},
        {"jsonld", "application/ld+json"},
        {"mp4", "video/mp4"},
        {"bin", "application/octet-stream"},
        {"rtf", "application/rtf"},
        {"svg", "image/svg+xml"},
        {"txt", "text/plain"},
    }};
    for (const auto& [name, type] : kTypes) {
        // Case counts: "JS" is not found and falls through to HTML.
        if (extension == name) return type;
    }
    return "text/html";
}

std::string_view asset_content_type(std::string_view asked_path, std::string_view bytes) {
    // Comes before the sniffing because an SVG file that opens with "<!-- " would be taken for
    // HTML.
    if (asked_path.ends_with(".svg")) return "image/svg+xml";
    if (const std::string_view sniffed = sniffed_content_type(bytes); !sniffed.empty()) return sniffed;
    return content_type_for_extension(asked_path);
}

}  // namespace nerova
