#include "assets/brotli_decode.h"

#include <gtest/gtest.h>

#include "asset_fixture.h"

namespace nerova {
namespace {

using asset_fixture::compress;

// Any announced size gives the same bytes: exact, zero (unknown), too small
// (the buffer grows) or too large (the answer is cut to what was decoded).
TEST(BrotliDecompress, SameBytesWhateverTheAnnouncedSize) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "ligne " + std::to_string(i) + " ";
    const auto stream = compress(text);
    for (const std::size_t announced :
         {text.size(), std::size_t{0}, std::size_t{1}, text.size() - 1, text.size() + 1, text.size() * 3}) {
        const auto decoded = brotli_decompress(stream, announced);
        ASSERT_TRUE(decoded.has_value()) << announced;
        EXPECT_EQ(*decoded, text) << announced;
    }
}

TEST(BrotliDecompress, EmptyFileWithAnySize) {
    const auto stream = compress("");
    EXPECT_EQ(brotli_decompress(stream, 0), std::string());
    EXPECT_EQ(brotli_decompress(stream, 10), std::string());
}

TEST(BrotliDecompress, TruncatedOrTrailingBytesGiveNothing) {
    const std::string text(20000, 'x');
    auto stream = compress(text);
    const std::span<const unsigned char> whole(stream);
    EXPECT_FALSE(brotli_decompress(whole.first(whole.size() - 1), text.size()).has_value());
    stream.push_back(0);
    EXPECT_FALSE(brotli_decompress(stream, text.size()).has_value());
}

}  // namespace
}  // namespace nerova
