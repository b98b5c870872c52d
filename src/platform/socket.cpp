#include "platform/socket.h"

namespace vrpki {

bool SocketRef::sendAll(Bytes bytes) const {
    while (!bytes.empty()) {
        const int count = send(bytes);
        if (count <= 0) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

SocketRef::Transfer SocketRef::receiveAll(MutableBytes buffer) const {
    while (!buffer.empty()) {
        const int count = receive(buffer);
        if (count <= 0) return count == 0 ? Transfer::kClosed : Transfer::kFailed;
        buffer = buffer.subspan(count);
    }
    return Transfer::kComplete;
}

}  // namespace vrpki
