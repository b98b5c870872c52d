#include "source_vrax/ConvenienceCall.h"

using namespace vrpki;

namespace {

ApiHashAlgorithm coreSelector(int32_t algorithm) {
    switch (algorithm) {
        case VR_HASH_MD5: return VRPK_HASH_MD5;
        case VR_HASH_SHA256: return VRPK_HASH_SHA256;
        case VR_HASH_HAS160: return VRPK_HASH_HAS160;
        default: return VRPK_HASH_SHA1;
    }
}

}  // namespace

int32_t VRHash(int32_t algorithm, const uint8_t* data, uint32_t dataLength, uint8_t** digest,
               uint32_t* digestLength) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(data, digest, digestLength)) return call.rejectInput();
        return call.produce(digest, digestLength, VRPK_Hash, coreSelector(algorithm), data,
                            dataLength);
    });
}
