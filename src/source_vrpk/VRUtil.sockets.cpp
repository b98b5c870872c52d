#include <cstdio>

#include "source_vrpk/VRUtil.h"

using namespace vrpki;

bool vrpki::connectToHost(SocketRef socket, const char* host, uint16_t port) {
    const auto address = resolveHost(host);
    if (!address) return false;
    (void)std::fputs("connect \n", stdout);  // a trace, which may be lost
    if (socket.connect(*address, port)) return true;
    (void)std::fputs("connect fail\n", stdout);
    return false;
}

int32_t VRPK_IPValidCheck(const char* host) {
    if (!host) return VRPK_E_NO_HOST;
    return static_cast<int32_t>(resolveHost(host).value_or(VRPK_E_UTILITY));
}

int32_t VRPK_Sock_Create() {
    Socket socket;
    return socket.open() ? socket.release() : VRPK_E_UTILITY;
}

int32_t VRPK_Sock_Conncet(int32_t socket, const char* host, uint16_t port) {
    return host && connectToHost(SocketRef(socket), host, port) ? socket : VRPK_E_UTILITY;
}

int32_t VRPK_Sock_Close(int32_t socket) {
    return Socket(socket).close();
}
