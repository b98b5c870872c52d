#include "support/LoopbackServer.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>
#endif

#include <chrono>
#include <stdexcept>

namespace vrpki::test {
namespace {

#ifdef _WIN32
constexpr int kSendFlags = 0;
constexpr int kStopSending = SD_SEND;
constexpr auto poll = WSAPoll;
using Count = int;

int newSocket() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    return static_cast<int>(socket(AF_INET, SOCK_STREAM, 0));
}
#else
constexpr int kSendFlags = MSG_NOSIGNAL;
constexpr int kStopSending = SHUT_WR;
constexpr auto closesocket = close;
using Count = size_t;

int newSocket() {
    return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}
#endif

template <class Value>
void setOption(int socket, int level, int option, const Value& value) {
    setsockopt(socket, level, option, reinterpret_cast<const char*>(&value), sizeof value);
}

// False when the server is stopping and nothing more has come.
bool awaitInput(int socket, const std::atomic<bool>& stopping) {
    constexpr int kMilliseconds = 5;
    pollfd watched{};
    watched.fd = socket;
    watched.events = POLLIN;
    for (;;) {
        const bool lastLook = stopping;
        if (poll(&watched, 1, lastLook ? 0 : kMilliseconds) > 0) return true;
        if (lastLook) return false;
    }
}

sockaddr_in loopbackAddress(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

}  // namespace

bool acceptsConnections(uint16_t port) {
    const int socket = newSocket();
    const sockaddr_in address = loopbackAddress(port);
    const bool connected =
        connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    closesocket(socket);
    return connected;
}

ReservedPort::ReservedPort() : socket_(newSocket()) {
    sockaddr_in address = loopbackAddress(0);
    auto* name = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(socket_, name, size) != 0 || getsockname(socket_, name, &size) != 0) {
        throw std::runtime_error("no free loopback port");
    }
    port_ = ntohs(address.sin_port);
}

ReservedPort::~ReservedPort() {
    closesocket(socket_);
}

Connection::Connection(int socket, const std::atomic<bool>& stopping)
    : socket_(socket), stopping_(stopping) {
    setOption(socket_, IPPROTO_TCP, TCP_NODELAY, 1);
}

Connection::~Connection() {
    if (socket_ == -1) return;
    // Closing over unread input would reset the connection and could take the reply with it.
    shutdown(socket_, kStopSending);
    while (!receive(4096).empty()) {
    }
    closesocket(socket_);
}

Blob Connection::receive(size_t size) {
    Blob bytes;
    while (bytes.size() < size && awaitInput(socket_, stopping_)) {
        char block[4096];
        const auto wanted = static_cast<Count>(std::min(sizeof block, size - bytes.size()));
        const auto count = recv(socket_, block, wanted, 0);
        if (count <= 0) break;
        bytes.insert(bytes.end(), block, block + count);
    }
    return bytes;
}

std::string Connection::receiveThrough(std::string_view terminator) {
    std::string text;
    while (!text.ends_with(terminator)) {
        const Blob byte = receive(1);
        if (byte.empty()) break;
        text += asText(byte);
    }
    return text;
}

void Connection::send(Bytes bytes) {
    while (!bytes.empty()) {
        const auto count =
            ::send(socket_, asText(bytes).data(), static_cast<Count>(bytes.size()), kSendFlags);
        if (count <= 0) return;
        bytes = bytes.subspan(count);
    }
}

void Connection::sendInPieces(Bytes bytes, size_t pieceSize) {
    for (size_t start = 0; start < bytes.size(); start += pieceSize) {
        send(asText(bytes).substr(start, pieceSize));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Connection::reset() {
    setOption(socket_, SOL_SOCKET, SO_LINGER, linger{1, 0});
    closesocket(socket_);
    socket_ = -1;
}

LoopbackServer::LoopbackServer(std::function<void(Connection&)> script) {
    listen(socket_, SOMAXCONN);
    thread_ = std::thread([this, script = std::move(script)] {
        while (awaitInput(socket_, stopping_)) {
            const auto accepted = static_cast<int>(accept(socket_, nullptr, nullptr));
            if (accepted == -1) continue;
            Connection connection(accepted, stopping_);
            script(connection);
        }
    });
}

void LoopbackServer::stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
}

}  // namespace vrpki::test
