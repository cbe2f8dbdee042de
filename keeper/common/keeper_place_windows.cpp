#include <windows.h>

#include "build_settings.h"
#include "keeper/common/keeper_place.h"
#include "keeper/common/named_pipe.h"

namespace nerova {

Result<KeeperPipe> this_user_keeper_pipe() {
    const Result<std::string> sid = current_user_sid_text();
    if (!sid.ok()) return failure(sid.error());
    std::string channel;
    // Tests side by side each talk to a keeper of their own; never in a release build.
    if (build::kAllowAutomation) {
        wchar_t value[64] = {};
        const DWORD length = GetEnvironmentVariableW(L"NEROVA_KEEPER_CHANNEL", value, 64);
        if (length > 0 && length < 64) channel.assign(value, value + length);
    }
    return keeper_pipe(sid.value(), channel);
}

}  // namespace nerova
