/*
 * Reaches the keeper through the named pipe of this user, carrying the pipe's name as a path so
 * that the shared client code handles one address type.
 */
#include <windows.h>

#include "base/utf8_path.h"
#include "keeper/client/keeper_client.h"
#include "keeper/common/keeper_place.h"
#include "keeper/common/named_pipe.h"

namespace nerova {

Result<std::filesystem::path> keeper_address() {
    const Result<KeeperPipe> names = this_user_keeper_pipe();
    if (!names.ok()) return failure(names.error());
    return std::filesystem::path(names.value().pipe);
}

Result<ChannelEnd> connect_keeper(const std::filesystem::path& address, ChannelDeadline deadline) {
    Result<UniqueHandle> connected = connect_pipe(address.wstring(), deadline);
    if (!connected.ok()) return failure(connected.error());
    // ChannelHandle is an integer, hence the cast; release() leaves ChannelEnd alone to close the
    // handle.
    return ChannelEnd(reinterpret_cast<ChannelHandle>(std::move(connected).value().release()));
}

std::string keeper_program_text(const std::filesystem::path& keeper) { return utf8_from_path(keeper); }

}  // namespace nerova
