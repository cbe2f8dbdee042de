#pragma once
// Writing a small file so that, once the call returns, a crash or a power
// cut leaves either the whole new contents or the old file, never a part.

#include <filesystem>
#include <string_view>

#include "base/result.h"

namespace nerova {

// Written beside `file`, flushed to the disk, renamed over it, and the
// folder flushed too. Error text: the system's reason.
Result<void> write_file_durably(const std::filesystem::path& file, std::string_view contents);

}  // namespace nerova
