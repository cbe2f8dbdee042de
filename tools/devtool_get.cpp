/*
 * Answers one path from the asset table, saves the body if a file is named, and sums the response
 * up in one line and an exit code.
 */
#include "tools/devtool_get.h"

#include <fstream>

#include "assets/asset_request.h"
#include "assets/private_origin.h"
#include "base/utf8_path.h"

namespace nerova::devtool {

int get(const AssetTable& table, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const bool with_out = args.size() == 3 && args[1] == "--out";
    if (args.size() != 1 && !with_out) {
        err << "usage: nerova_devtool get PATH [--out FILE]\n";
        return 2;
    }
    const AssetResponse response = answer_asset_request(table, args[0], kPrivateOrigin);
    // The body is saved whatever the status, so a 404 leaves its body in FILE and still returns 1.
    if (with_out) {
        std::ofstream file(path_from_utf8(args[2]), std::ios::binary | std::ios::trunc);
        file.write(response.body.data(), static_cast<std::streamsize>(response.body.size()));
        if (!file) {
            err << "nerova_devtool: cannot write " << args[2] << '\n';
            return 2;
        }
    }
    out << response.status << ' ' << response.content_type << ' ' << response.body.size() << '\n';
    return response.status == 200 ? 0 : 1;
}

}  // namespace nerova::devtool
