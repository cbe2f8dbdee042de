/*
 * Works out the keeper's socket and lock paths and judges a folder's privacy from the arguments
 * alone, without touching the disk.
 */
#include "keeper/keeper_place.h"

namespace nerova {

std::filesystem::path keeper_folder(const char* runtime_dir, unsigned uid) {
    if (runtime_dir != nullptr && runtime_dir[0] == '/')
        return std::filesystem::path(runtime_dir) / "nerova-frameforge";
    return std::filesystem::path("/tmp") / ("nerova-frameforge-" + std::to_string(uid));
}

bool private_folder(bool is_directory, unsigned owner, unsigned mode, unsigned uid) {
    // The mask keeps the group and other bits: 0700 passes, 0750 leaves 0050 and fails.
    return is_directory && owner == uid && (mode & 0077U) == 0;
}

KeeperPlace keeper_place(const std::filesystem::path& folder) {
    return {folder / "keeper.sock", folder / "keeper.lock"};
}

}  // namespace nerova
