// Reading an HTTP answer. A server on a free loopback port answers every request with the fuzzed
// bytes and closes; the download reads the head, the status, the length and the body of it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "fuzz.h"

using namespace vrpki;
using namespace vrpki::fuzz;

namespace {

std::mutex answerLock;
OctetArray answer;
uint16_t port = 0;

void serve(int listener) {
    for (;;) {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) continue;
        std::string request;
        char block[512];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t count = recv(connection, block, sizeof block, 0);
            if (count <= 0) break;
            request.append(block, static_cast<size_t>(count));
        }
        const OctetArray bytes = [] {
            const std::lock_guard lock(answerLock);
            return answer;
        }();
        for (Bytes rest = bytes; !rest.empty();) {
            const ssize_t sent = send(connection, rest.data(), rest.size(), MSG_NOSIGNAL);
            if (sent <= 0) break;
            rest = rest.subspan(static_cast<size_t>(sent));
        }
        close(connection);
    }
}

// Listens on 127.0.0.1 alone; the server goes when the fuzzer ends.
void startServer() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener, 16) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        std::abort();
    }
    port = ntohs(address.sin_port);
    std::thread(serve, listener).detach();
}

Tally downloaded("download");

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startServer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    {
        const std::lock_guard lock(answerLock);
        answer = Input(bytes, size).rest();
    }
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/ca.crl";
    BytesOutput body;
    downloaded(VRPK_HPPTDownloadFile(url.data(), static_cast<uint32_t>(url.size()), &body.data,
                                     &body.length));
    return 0;
}
