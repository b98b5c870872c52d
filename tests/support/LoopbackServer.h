#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "support/bytes.h"

namespace vrpki::test {

inline constexpr const char* kLoopback = "127.0.0.1";

// Whether a server on loopback takes connections at the port.
bool acceptsConnections(uint16_t port);

// A free loopback port, held for as long as this lives. Connections to it are refused.
class ReservedPort {
public:
    ReservedPort();
    ReservedPort(const ReservedPort&) = delete;
    ReservedPort& operator=(const ReservedPort&) = delete;
    ~ReservedPort();

    uint16_t port() const { return port_; }

protected:
    int socket_;

private:
    uint16_t port_;
};

// The server's end of one connection.
class Connection {
public:
    Connection(int socket, const std::atomic<bool>& stopping);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Both give less if the client closes first.
    Blob receive(size_t size);
    std::string receiveThrough(std::string_view terminator);

    // Neither minds a client that has gone.
    void send(Bytes bytes);
    void send(std::string_view text) { send(asBytes(text)); }

    // Pauses after each piece, so that they arrive one by one.
    void sendInPieces(Bytes bytes, size_t pieceSize);

    // Breaks the connection off, which the client sees as an error.
    void reset();

private:
    int socket_;
    const std::atomic<bool>& stopping_;
};

// Runs a script on each connection in turn, on a thread of its own, until it is destroyed.
// The connection is closed when the script returns.
class LoopbackServer : public ReservedPort {
public:
    explicit LoopbackServer(std::function<void(Connection&)> script);
    ~LoopbackServer() { stop(); }

    // Waits for the script to end; whatever it recorded can then be read.
    void stop();

private:
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

}  // namespace vrpki::test
