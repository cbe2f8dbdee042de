#pragma once
// `nerova_devtool get PATH [--out FILE]`: one request through the private
// origin's handler, as the web view would make it.

#include <ostream>
#include <string>
#include <vector>

#include "assets/asset_table.h"

namespace nerova::devtool {

// `args` are the words after "get". Prints "status content-type length" on
// `out`; with --out writes the body to FILE. Returns 0 for status 200, 1
// otherwise, 2 for a usage error or an unwritable file (explained on `err`).
int get(const AssetTable& table, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace nerova::devtool
