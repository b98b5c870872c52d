#pragma once

#include <optional>
#include <utility>

#include "base/bytes.h"

// Blocking TCP over IPv4, without time-outs. A peer that has gone is an error, never a signal.
namespace vrpki {

// In network byte order.
using Ipv4Address = uint32_t;

// The first address of a host name or a dotted address.
std::optional<Ipv4Address> resolveHost(const char* host);

// The system's number for what has just failed; the next call on any socket may change it.
int lastSocketError();

// A socket that someone else owns, by the 32-bit handle that applications see.
class SocketRef {
public:
    static constexpr int32_t kNone = -1;

    explicit SocketRef(int32_t handle) : handle_(handle) {}

    int32_t handle() const { return handle_; }
    bool isOpen() const { return handle_ != kNone; }

    [[nodiscard]] bool connect(Ipv4Address address, uint16_t port) const;

    // One transfer: the number of bytes, or -1. Receiving gives 0 when the peer has closed.
    int send(Bytes bytes) const;
    int receive(MutableBytes buffer) const;

    enum class Transfer { kComplete, kClosed, kFailed };

    [[nodiscard]] bool sendAll(Bytes bytes) const;
    [[nodiscard]] Transfer receiveAll(MutableBytes buffer) const;

protected:
    int32_t handle_;
};

// A socket that closes with its owner. Windows Sockets is kept started for as long as it is open.
class Socket : public SocketRef {
public:
    explicit Socket(int32_t handle = kNone) : SocketRef(handle) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { close(); }

    // Makes a new socket in place of the one it has.
    [[nodiscard]] bool open();

    // 0, also when there is no socket, or -1.
    int close();

    int32_t release() { return std::exchange(handle_, kNone); }
};

}  // namespace vrpki
