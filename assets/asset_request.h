#pragma once
// The request handler of the private origin: from a request address to one
// response, always served from the embedded table, never from disk.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/asset_table.h"

namespace nerova {

struct AssetResponse {
    int status = 200;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Type
    std::string body;
};

// `address` is a full address or just its path; `origin` goes into
// Access-Control-Allow-Origin.
AssetResponse answer_asset_request(const AssetTable& table, std::string_view address, std::string_view origin);

}  // namespace nerova
