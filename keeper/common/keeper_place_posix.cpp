#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "keeper/common/keeper_place.h"

namespace nerova {

Result<KeeperPlace> prepare_keeper_place() {
    const unsigned uid = ::getuid();
    const std::filesystem::path folder = keeper_folder(std::getenv("XDG_RUNTIME_DIR"), uid);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return failure("Dossier du gardien impossible à créer : " + std::string(std::strerror(errno)));
    // lstat: a link planted by someone else must not be followed.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return failure("Dossier du gardien illisible : " + std::string(std::strerror(errno)));
    if (!private_folder(S_ISDIR(info.st_mode), info.st_uid, info.st_mode, uid))
        return failure("Le dossier " + folder.string() + " n’est pas privé : le gardien refuse de s’en servir.");
    return keeper_place(folder);
}

}  // namespace nerova
