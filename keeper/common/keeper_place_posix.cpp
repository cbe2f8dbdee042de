/*
 * Picks the keeper's folder from the environment, creates it if needed, and hands out the socket
 * and lock paths only once its attributes pass the privacy check.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "keeper/common/keeper_place.h"

namespace nerova {

Result<KeeperPlace> prepare_keeper_place() {
    const unsigned uid = ::getuid();
    const std::optional<std::filesystem::path> place =
        keeper_folder(std::getenv("XDG_RUNTIME_DIR"), std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    if (!place)
        return failure(std::string("Dossier du gardien introuvable : ni XDG_RUNTIME_DIR ni HOME ne sont définis."));
    const std::filesystem::path& folder = *place;
    std::error_code made;
    std::filesystem::create_directories(folder.parent_path(), made);
    if (made) return failure("Dossier du gardien impossible à créer : " + made.message());
    // Only this last folder is made with mode 0700, its parents getting default permissions. An
    // existing one is accepted here and left to the check below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return failure("Dossier du gardien impossible à créer : " + std::string(std::strerror(errno)));
    // lstat: a link planted by someone else must not be followed.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return failure("Dossier du gardien illisible : " + std::string(std::strerror(errno)));
    // Any group or other permission bit refuses the folder: 0700 passes, while 0750 leaves 0050
    // under the 0077 mask.
    if (!private_folder(S_ISDIR(info.st_mode), info.st_uid, info.st_mode, uid))
        return failure("Le dossier " + folder.string() + " n’est pas privé : le gardien refuse de s’en servir.");
    return keeper_place(folder);
}

}  // namespace nerova
