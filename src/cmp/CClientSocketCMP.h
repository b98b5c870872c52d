#pragma once

#include "platform/socket.h"

// Frames over one blocking TCP connection: a length in four big-endian bytes, then that many bytes.
// A negative result is one of those named here, or the system's error number negated.
namespace vrpki {

class CBaseSocketCMP {
public:
    static constexpr int kFailed = -1;  // no socket, a closed connection or a length out of range

    // Both return the length of the payload.
    [[nodiscard]] int sendMessage(Bytes payload) const;
    [[nodiscard]] int receiveMessage(MutableBytes buffer) const;

protected:
    Socket socket_;

private:
    int receiveAll(MutableBytes buffer) const;
};

// The connection closes with the object at the latest.
class CClientSocketCMP : public CBaseSocketCMP {
public:
    static constexpr int kUnknownHost = -3;

    // Positive when connected.
    [[nodiscard]] int connectServer(const char* host, uint16_t port);
    int closeConnection() { return socket_.close(); }
};

}  // namespace vrpki
