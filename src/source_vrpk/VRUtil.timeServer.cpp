// The Time Protocol, RFC 868: the server sends the seconds since 1900 in four bytes, and closes.

#include <array>

#include "asn1/times.h"
#include "platform/clock.h"
#include "source_vrpk/VRUtil.h"
#include "text/ascii.h"
#include "text/callerText.h"
#include "text/format.h"

using namespace vrpki;

namespace {

constexpr size_t kAnswerSize = 4;

// The port as it was given, for the message, and the port it names, if it names one.
struct TimeServer {
    std::string host;
    std::string portText;
    std::optional<uint16_t> port;
};

// Subtracting in 32 bits carries the time over the wrap of the server's counter in 2036.
void writeTimeText(Bytes answer, bool local, char* timeText) {
    constexpr uint32_t kSecondsFrom1900To1970 = 2'208'988'800;
    uint32_t seconds = 0;
    for (const uint8_t byte : answer) seconds = seconds << 8 | byte;
    const uint32_t time = seconds - kSecondsFrom1900To1970;
    const auto fields = local ? platform::localTime(time) : platform::utcTime(time);
    copyToBuffer(timeText, longTimeText(fields.value()));
}

uint32_t readTimeServer(CoreCall& call, const std::string& baseDir, TimeServer& server) {
    constexpr std::string_view kSection = "[TIMESERVER_INFO]";
    const std::string path = baseDir + "VRTIMESERVER.conf";
    if (const uint32_t code = readConfValue(call, path, kSection, "IP", server.host)) return code;
    const uint32_t code = readConfValue(call, path, kSection, "PORT", server.portText);
    server.port = portNumber(server.portText);
    return code;
}

uint32_t askTime(CoreCall& call, const TimeServer& server, bool local, char* timeText) {
    Socket socket;
    if (!socket.open()) return call.fail(errors::kNoTimeSocket);
    if (!server.port || !connectToHost(socket, server.host.c_str(), *server.port)) {
        const Error& error = errors::kTimeServerConnection;
        return call.fail(error.code, format(error.message, server.host, server.portText));
    }
    std::array<uint8_t, kAnswerSize> answer;
    if (socket.receiveAll(answer) != Socket::Transfer::kComplete)
        return call.passOn(VRPK_E_UTILITY);
    writeTimeText(answer, local, timeText);
    return kOk;
}

}  // namespace

uint32_t VRPK_GetServerTime(ApiContext** handle, char* timeText, uint32_t local) {
    return coreCall(handle, [&](CoreCall& call, ApiContext& context) {
        if (!timeText) return call.fail(errors::kInvalidParameter);
        if (!context.confFilePath) return call.fail(errors::kNoBaseDir);
        TimeServer server;
        if (const uint32_t code = readTimeServer(call, *context.confFilePath, server)) {
            return call.passOn(code);
        }
        return askTime(call, server, local != 0, timeText);
    });
}

uint32_t VRPK_GetServerTimeFromSrv(ApiContext** handle, char* timeText, const char* host,
                                   uint32_t port, uint32_t local) {
    return coreCall(handle, [&](CoreCall& call, ApiContext&) {
        if (anyNull(timeText, host)) return call.fail(errors::kInvalidParameter);
        const TimeServer server{host, std::to_string(static_cast<int32_t>(port)),
                                static_cast<uint16_t>(port)};
        return askTime(call, server, local != 0, timeText);
    });
}

int32_t VRPK_ConvertServerTime(const uint8_t* answer, int32_t length, char* timeText,
                               uint32_t local) {
    const OctetArray bytes = input(answer, length);
    if (!timeText || bytes.empty() || bytes.size() > kAnswerSize) return VRPK_E_INVALID_PARAMETER;
    return withoutContext([&] {
        writeTimeText(bytes, local != 0, timeText);
        return kOk;
    });
}

int32_t VRPK_Sock_TimeServerReadData(int32_t socket, uint8_t* buffer) {
    if (!buffer) return VRPK_E_UTILITY;
    const int count = SocketRef(socket).receive({buffer, kAnswerSize});
    buffer[std::max(count, 0)] = 0;
    return count;
}
