/*
 * Turns the address into a path and a key, then tries up to four table entries and answers with
 * the first that can be read. The path also decides the content type and appears in the error
 * text.
 */
#include "assets/asset_request.h"

#include <array>

#include "assets/asset_path.h"
#include "assets/content_type.h"

namespace nerova {

AssetResponse answer_asset_request(const AssetTable& table, std::string_view address, std::string_view origin) {
    const std::string path = normalized_asset_path(address_path(address));
    const std::string key = asset_lookup_key(path);

    // The order matters: "/help" tries "/help", "/help.html" and "/help/index.html" before it
    // falls back to the start page.
    const std::array<std::string, 4> candidates = {key, key + ".html", key + "/index.html", "/index.html"};
    AssetResponse response;
    for (const std::string& candidate : candidates) {
        if (std::optional<std::string> bytes = find_asset(table, candidate)) {
            response.status = 200;
            // Judged by the path asked for, not by the candidate that matched.
            response.content_type = std::string(asset_content_type(path, *bytes));
            response.headers.emplace_back("Access-Control-Allow-Origin", std::string(origin));
            response.body = std::move(*bytes);
            return response;
        }
    }
    response.status = 500;
    response.content_type = "text/plain";
    response.body = "asset not found: " + path;
    return response;
}

}  // namespace nerova
