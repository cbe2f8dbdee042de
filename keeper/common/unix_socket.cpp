/*
 * Lets a peer through only when its uid is known and equals ours.
 */
#include "keeper/common/unix_socket.h"

namespace nerova {

bool peer_allowed(std::optional<unsigned> peer_uid, unsigned own_uid) {
    return peer_uid.has_value() && *peer_uid == own_uid;
}

}  // namespace nerova
