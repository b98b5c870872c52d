#include "crypto/CryptoRandom.h"
#include "source_vrpk/CoreCall.h"

using namespace vrpki;

namespace {

uint32_t handOverRandom(CoreCall& call, uint32_t count, Destination destination,
                        const Error& failure) {
    OctetArray random;
    if (!CryptoRandom().generateRandom(CryptoAlgorithmId::kRandom, static_cast<int>(count),
                                       random)) {
        return call.fail(failure);
    }
    return handOver(random, destination);
}

}  // namespace

uint32_t VRPK_MakeRandomNumber(ApiContext** handle, int32_t /*reserved*/, uint32_t count,
                               uint8_t** random) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(random)) return call.fail(errors::kInvalidParameter);
        return handOverRandom(call, count, random, errors::kRandomFailed);
    });
}

uint32_t VRPK_MakeSessionKey(ApiContext** handle, int32_t /*algorithm*/, uint32_t wantedLength,
                             uint8_t** key, uint32_t* keyLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(key, keyLength)) return call.fail(errors::kInvalidParameter);
        return handOverRandom(call, wantedLength, {key, keyLength}, errors::kSessionKeyNotMade);
    });
}
