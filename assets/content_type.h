#pragma once
// The content type of a served file, from the path asked for and its bytes.

#include <string_view>

namespace nerova {

// A type from the bytes' signature (PNG, JPEG, GIF, WebP, PDF, HTML), or an
// empty view when none is recognised.
std::string_view sniffed_content_type(std::string_view bytes);

// The type for the text after the last "." of `path` (the whole path when
// it has none); "text/html" for anything not in the table.
std::string_view content_type_for_extension(std::string_view path);

// ".svg" paths are SVG whatever the bytes; else a known signature; else the
// extension.
std::string_view asset_content_type(std::string_view asked_path, std::string_view bytes);

}  // namespace nerova
