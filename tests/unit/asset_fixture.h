/*
 * Builds in-memory assets for the tests: compress() encodes each sample text with Brotli, and
 * FixtureTable keeps the encoded bytes and hands out an AssetTable over them. The entries hold raw
 * pointers to those bytes, so a fixture has to outlive any table taken from it.
 */
#pragma once
// A small embedded-file table shaped like the real one, compressed with the
// real encoder, plus entries that exercise the fallbacks.

#include <string>
#include <vector>

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include "assets/asset_table.h"

namespace nerova::asset_fixture {

inline const std::string kStartPage = "<!doctype html>\n<html lang=\"fr\"><body>start</body></html>";
inline const std::string kScript = "const a=1;export{a};";
inline const std::string kStyle = ":root{color:#fff}";
inline const std::string kCover = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"180\"></svg>";
inline const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "jpeg";
inline const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "png";
inline const std::string kGuide = "<p>guide</p>";
inline const std::string kDocsIndex = "docs index";

// The size variable works both ways: it gives the encoder the room available and comes back with
// the bytes written. The buffer is then cut to that length, so no unused tail ends up in an entry.
inline std::vector<unsigned char> compress(const std::string& text) {
    std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
    std::size_t size = out.size();
    const bool ok =
        BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                              reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data());
    EXPECT_TRUE(ok);
    out.resize(size);
    return out;
}

// A small table shaped like the real one, plus entries for the fallbacks.
class FixtureTable {
public:
    // Passing false leaves out the start page, the last resort for unknown paths, so that its
    // absence can be tested.
    explicit FixtureTable(bool with_start_page = true) {
        if (with_start_page) add("/index.html", kStartPage);
        add("/assets/index-CEIeX75G.js", kScript);
        add("/assets/index-Dzt7OSP8.css", kStyle);
        add("/game-covers/fortnite.svg", kCover);
        add("/games/roblox.jpg", kJpeg);
        add("/nerova-sidebar-icon.png", kPng);
        add("/guide.html", kGuide);
        add("/docs/index.html", kDocsIndex);
        // Entries are made after the last add, once the three lists have stopped growing and their
        // elements stay in place.
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            files_.push_back({paths_[i], blobs_[i].data(), blobs_[i].size(), sizes_[i]});
        }
    }
    AssetTable table() const { return {files_}; }

private:
    // Pushes to all three lists together, so one index finds the path, the compressed bytes and
    // the size before compression.
    void add(std::string path, const std::string& text) {
        paths_.push_back(std::move(path));
        blobs_.push_back(compress(text));
        sizes_.push_back(text.size());
    }
    std::vector<std::string> paths_;
    std::vector<std::vector<unsigned char>> blobs_;
    std::vector<std::size_t> sizes_;
    // Points into the blobs above. A copied fixture would still point at the blobs of the one it
    // was copied from.
    std::vector<EmbeddedFile> files_;
};

}  // namespace nerova::asset_fixture
