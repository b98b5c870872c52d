#pragma once

#include "support/LoopbackServer.h"

namespace vrpki::test {

// An RFC 868 server that sends its answer byte by byte.
class TimeServer : public LoopbackServer {
public:
    static constexpr const char* kUtcText = "20231207155752";
    static constexpr const char* kKoreanText = "20231208005752";

    explicit TimeServer(const char* answerHex = "e91c6a00")
        : LoopbackServer([=](Connection& client) { client.sendInPieces(unhex(answerHex), 1); }) {}
};

}  // namespace vrpki::test
