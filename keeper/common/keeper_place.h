#pragma once
// Where the keeper listens and locks: on Linux a folder only its user can
// enter, under $XDG_RUNTIME_DIR, else under the user's own cache folder; on
// Windows a named pipe and a mutex named with the user's SID.

#include <filesystem>
#include <optional>
#include <string>

#include "base/result.h"

namespace nerova {

// The folder for $XDG_RUNTIME_DIR, else $XDG_CACHE_HOME, else $HOME (each
// null, empty or relative: none); none when all three are missing.
std::optional<std::filesystem::path> keeper_folder(const char* runtime_dir, const char* cache_home, const char* home);

// Whether a folder with these attributes is fit to hold the keeper's socket:
// a real folder (not a link), owned by the user, closed to everyone else.
bool private_folder(bool is_directory, unsigned owner, unsigned mode, unsigned uid);

struct KeeperPlace {
    std::filesystem::path socket;
    std::filesystem::path lock;
};

KeeperPlace keeper_place(const std::filesystem::path& folder);

// This user's folder, made (0700) when missing and checked (keeper_place_posix.cpp).
Result<KeeperPlace> prepare_keeper_place();

struct KeeperPipe {
    std::wstring pipe;   // \\.\pipe\…
    std::wstring mutex;  // Local\…: held by the one keeper running
    bool operator==(const KeeperPipe&) const = default;
};

// The names for the user `sid` (S-1-5-…); `channel`, when not empty, is
// added to both (side-by-side tests, each with a keeper of its own).
KeeperPipe keeper_pipe(const std::string& sid, const std::string& channel);

// This user's names (keeper_place_windows.cpp).
Result<KeeperPipe> this_user_keeper_pipe();

}  // namespace nerova
