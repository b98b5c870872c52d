#include "cmp/CClientSocketCMP.h"

#include <array>

#include "asn1/OctetArray.h"

namespace vrpki {
namespace {

using LengthField = std::array<uint8_t, sizeof(uint32_t)>;

int systemFailure() {
    return std::min(-lastSocketError(), CBaseSocketCMP::kFailed);
}

}  // namespace

int CBaseSocketCMP::sendMessage(Bytes payload) const {
    if (!socket_.isOpen()) return kFailed;
    LengthField length{};
    storeBigEndian(length.data(), static_cast<uint32_t>(payload.size()));

    // In one piece: a payload sent after its length would wait for the peer to acknowledge that.
    const auto frame = OctetArray::join({OctetArray::borrow(length), OctetArray::borrow(payload)});
    return socket_.sendAll(frame) ? static_cast<int>(payload.size()) : systemFailure();
}

int CBaseSocketCMP::receiveMessage(MutableBytes buffer) const {
    if (!socket_.isOpen()) return kFailed;
    LengthField field{};
    if (const int result = receiveAll(field); result < 0) return result;
    const auto length = loadBigEndian<uint32_t>(field.data());
    return length <= buffer.size() ? receiveAll(buffer.first(length)) : kFailed;
}

int CBaseSocketCMP::receiveAll(MutableBytes buffer) const {
    switch (socket_.receiveAll(buffer)) {
        case Socket::Transfer::kComplete: return static_cast<int>(buffer.size());
        case Socket::Transfer::kClosed: return kFailed;
        default: return systemFailure();
    }
}

int CClientSocketCMP::connectServer(const char* host, uint16_t port) {
    if (!socket_.open()) return systemFailure();
    const auto address = resolveHost(host);
    if (address && socket_.connect(*address, port)) return 1;

    const int failure = address ? systemFailure() : kUnknownHost;
    closeConnection();
    return failure;
}

}  // namespace vrpki
