#pragma once

#include <map>
#include <mutex>

#include "support/LoopbackServer.h"

namespace vrpki::test {

inline std::string loopbackUrl(uint16_t port, const std::string& path) {
    return "http://" + std::string(kLoopback) + ":" + std::to_string(port) + path;
}

// Answers GET with what it has been given to serve, and with 404 otherwise. Paths start with '/'.
class HttpServer {
public:
    // Returns the URL.
    std::string serve(const std::string& path, Bytes content);
    void withdraw(const std::string& path);

    uint16_t port() const { return server_.port(); }
    std::string url(const std::string& path) const { return loopbackUrl(port(), path); }

    // The paths asked for since the last call, in order.
    std::vector<std::string> takeRequests();

private:
    void answer(Connection& connection);

    std::mutex mutex_;
    std::map<std::string, Blob> contents_;
    std::vector<std::string> requests_;
    LoopbackServer server_{[this](Connection& connection) { answer(connection); }};
};

}  // namespace vrpki::test
