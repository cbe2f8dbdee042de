#pragma once
// The interface's files compiled into the program (generated at build time
// by tools/embed_assets.mjs).

#include "assets/asset_table.h"

namespace nerova {

const AssetTable& embedded_asset_table();

}  // namespace nerova
