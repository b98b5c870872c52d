#include "support/HttpServer.h"

#include <sstream>
#include <utility>

namespace vrpki::test {

std::string HttpServer::serve(const std::string& path, Bytes content) {
    const std::lock_guard lock(mutex_);
    contents_[path] = blob(content);
    return url(path);
}

void HttpServer::withdraw(const std::string& path) {
    const std::lock_guard lock(mutex_);
    contents_.erase(path);
}

std::vector<std::string> HttpServer::takeRequests() {
    const std::lock_guard lock(mutex_);
    return std::exchange(requests_, {});
}

void HttpServer::answer(Connection& connection) {
    std::string method;
    std::string path;
    std::istringstream(connection.receiveThrough("\r\n\r\n")) >> method >> path;

    const std::lock_guard lock(mutex_);
    requests_.push_back(path);
    const auto found = contents_.find(path);
    if (method != "GET" || found == contents_.end()) {
        return connection.send("HTTP/1.0 404 Not Found\r\n\r\n");
    }
    connection.send("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(found->second.size()) +
                    "\r\n\r\n");
    connection.send(found->second);
}

}  // namespace vrpki::test
