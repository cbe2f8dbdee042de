#include "keeper/common/keeper_place.h"

namespace nerova {

std::optional<std::filesystem::path> keeper_folder(const char* runtime_dir, const char* cache_home, const char* home) {
    if (runtime_dir != nullptr && runtime_dir[0] == '/')
        return std::filesystem::path(runtime_dir) / "nerova-frameforge";
    // A folder of the user's own: no one else can take its name first.
    if (cache_home != nullptr && cache_home[0] == '/')
        return std::filesystem::path(cache_home) / "nerova-frameforge" / "keeper";
    if (home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".cache" / "nerova-frameforge" / "keeper";
    return std::nullopt;
}

bool private_folder(bool is_directory, unsigned owner, unsigned mode, unsigned uid) {
    return is_directory && owner == uid && (mode & 0077U) == 0;
}

KeeperPlace keeper_place(const std::filesystem::path& folder) {
    return {folder / "keeper.sock", folder / "keeper.lock"};
}

KeeperPipe keeper_pipe(const std::string& sid, const std::string& channel) {
    std::string name = "nerova-frameforge-keeper-" + sid;
    if (!channel.empty()) name += "-" + channel;
    // Nothing that would read as a folder in the names, nor any other byte
    // than ASCII letters, digits and dashes.
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!plain) c = '_';
    }
    // Only ASCII is left: widened byte for byte.
    const std::wstring wide(name.begin(), name.end());
    return {L"\\\\.\\pipe\\" + wide, L"Local\\" + wide};
}

}  // namespace nerova
