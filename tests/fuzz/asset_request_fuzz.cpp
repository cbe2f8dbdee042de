// Any address the web view may ask the private origin for: resolved to a
// table key and answered from a small table. The key is always absolute
// and never climbs out of the table's root.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <brotli/encode.h>

#include "assets/asset_path.h"
#include "assets/asset_request.h"

namespace {

std::vector<unsigned char> compress(std::string_view text) {
    std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
    std::size_t size = out.size();
    BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                          reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data());
    out.resize(size);
    return out;
}

const nerova::AssetTable& table() {
    static const std::vector<unsigned char> start = compress("<!doctype html><title>x</title>");
    static const std::vector<unsigned char> script = compress("console.log(1)");
    static const std::vector<nerova::EmbeddedFile> files = {{"/assets/app.js", script.data(), script.size()},
                                                            {"/index.html", start.data(), start.size()}};
    static const nerova::AssetTable assets{files};
    return assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view address(reinterpret_cast<const char*>(data), size);
    const std::string path = nerova::address_path(address);
    const std::string key = nerova::asset_lookup_key(nerova::normalized_asset_path(path));
    if (key.empty() || key.front() != '/' || key.find("//") != std::string::npos) std::abort();
    const nerova::AssetResponse response = nerova::answer_asset_request(table(), address, "frameforge://app");
    // The table always has a start page to fall back to.
    if (response.status != 200 || response.body.empty()) std::abort();
    return 0;
}
