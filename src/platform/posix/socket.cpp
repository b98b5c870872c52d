#include "platform/socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/posix/retry.h"

namespace vrpki {

std::optional<Ipv4Address> resolveHost(const char* host) {
    addrinfo wanted{};
    wanted.ai_family = AF_INET;
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &wanted, &found) != 0) return {};
    const Ipv4Address address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return address;
}

int lastSocketError() {
    return errno;
}

bool SocketRef::connect(Ipv4Address address, uint16_t port) const {
    const sockaddr_in peer{AF_INET, htons(port), {address}, {}};
    const auto* name = reinterpret_cast<const sockaddr*>(&peer);
    return retryInterrupted([&] { return ::connect(handle_, name, sizeof peer); }) == 0;
}

// Linux moves less than 2 GiB at a time, so the counts fit.

int SocketRef::send(Bytes bytes) const {
    return static_cast<int>(retryInterrupted(
        [&] { return ::send(handle_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }));
}

int SocketRef::receive(MutableBytes buffer) const {
    return static_cast<int>(
        retryInterrupted([&] { return recv(handle_, buffer.data(), buffer.size(), 0); }));
}

bool Socket::open() {
    close();
    handle_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return isOpen();
}

int Socket::close() {
    return isOpen() ? ::close(release()) : 0;
}

}  // namespace vrpki
