#include "crypto/CryptoHash.h"
#include "source_vrpk/CoreCall.h"
#include "source_vrpk/selectors.h"

using namespace vrpki;

uint32_t VRPK_Hash(ApiContext** handle, int32_t algorithm, const uint8_t* data, uint32_t dataLength,
                   uint8_t** digest, uint32_t* digestLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(data, digest, digestLength)) return call.fail(errors::kInvalidParameter);
        OctetArray result;
        if (!CryptoHash().digest(selectHash(algorithm), input(data, dataLength), result)) {
            return call.fail(errors::kHashFailed);
        }
        return handOver(result, {digest, digestLength});
    });
}
