#pragma once
// Where the web view keeps local storage and its cache: on Linux per the XDG
// rules (a variable that is unset, empty or not absolute falls back to
// $HOME, never a shared folder such as /tmp), on Windows under
// %LOCALAPPDATA%.

#include <string>
#include <string_view>

#include "base/result.h"

namespace nerova {

struct StorageFolders {
    std::string data;   // $XDG_DATA_HOME/nerova-frameforge
    std::string cache;  // $XDG_CACHE_HOME/nerova-frameforge
};

// Fails with a French text when a folder has neither its variable nor an
// absolute $HOME to stand on.
Result<StorageFolders> storage_folders(const char* xdg_data_home, const char* xdg_cache_home, const char* home);

// Windows: one folder under the user's local application data, which the
// web view also keeps its cache in.
StorageFolders windows_storage_folders(std::string_view local_app_data);

}  // namespace nerova
