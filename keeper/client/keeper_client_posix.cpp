/*
 * Reaches the keeper through the Unix socket in its private folder, whose path is prepared and
 * checked each time the address is asked for.
 */
#include "base/utf8_path.h"
#include "keeper/client/keeper_client.h"
#include "keeper/common/keeper_place.h"
#include "keeper/common/unix_socket.h"

namespace nerova {

Result<std::filesystem::path> keeper_address() {
    const Result<KeeperPlace> place = prepare_keeper_place();
    if (!place.ok()) return failure(place.error());
    return place.value().socket;
}

// A socket's connect does not wait: the deadline is the pipe's.
Result<ChannelEnd> connect_keeper(const std::filesystem::path& address, ChannelDeadline) {
    Result<UniqueFd> connected = connect_unix(address);
    if (!connected.ok()) return failure(connected.error());
    // release() gives up the descriptor, so ChannelEnd becomes its one owner and it is not closed
    // twice.
    return ChannelEnd(std::move(connected).value().release());
}

std::string keeper_program_text(const std::filesystem::path& keeper) { return utf8_from_path(keeper); }

}  // namespace nerova
