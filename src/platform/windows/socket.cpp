#include "platform/socket.h"

#include <winsock2.h>

#include <climits>

namespace vrpki {
namespace {

// Windows counts the starts, which the application shares; each is undone exactly once.
bool startSockets() {
    WSADATA data;
    const int error = WSAStartup(MAKEWORD(2, 2), &data);
    WSASetLastError(error);
    return error == 0;
}

void stopSockets() {
    const int error = WSAGetLastError();
    WSACleanup();
    WSASetLastError(error);
}

int portionOf(Bytes bytes) {
    return static_cast<int>(std::min<size_t>(bytes.size(), INT_MAX));
}

}  // namespace

std::optional<Ipv4Address> resolveHost(const char* host) {
    // Windows takes an empty name for its own.
    if (*host == '\0' || !startSockets()) return {};
    std::optional<Ipv4Address> address;
    if (const hostent* found = gethostbyname(host); found && found->h_addr_list[0]) {
        address = reinterpret_cast<const in_addr*>(found->h_addr_list[0])->s_addr;
    }
    stopSockets();
    return address;
}

int lastSocketError() {
    return WSAGetLastError();
}

bool SocketRef::connect(Ipv4Address address, uint16_t port) const {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = address;
    return ::connect(handle_, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
}

int SocketRef::send(Bytes bytes) const {
    return ::send(handle_, asText(bytes).data(), portionOf(bytes), 0);
}

int SocketRef::receive(MutableBytes buffer) const {
    return recv(handle_, reinterpret_cast<char*>(buffer.data()), portionOf(buffer), 0);
}

bool Socket::open() {
    close();
    if (!startSockets()) return false;
    handle_ = static_cast<int32_t>(socket(AF_INET, SOCK_STREAM, 0));  // handles have 32 bits
    if (!isOpen()) stopSockets();
    return isOpen();
}

int Socket::close() {
    if (!isOpen()) return 0;
    return closesocket(release()) == 0 ? WSACleanup() : SOCKET_ERROR;
}

}  // namespace vrpki
