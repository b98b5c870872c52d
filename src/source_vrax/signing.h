#pragma once

#include "source_vrax/ConvenienceCall.h"

// What the signing functions of the convenience API share.
namespace vrpki {

// A caller's input, and where the caller wants an output.
struct In {
    const uint8_t* data;
    uint32_t length;
};

struct Out {
    uint8_t** data;
    uint32_t* length;
};

// The hash option: above 1 it asks for SHA-256, otherwise for SHA-1. The signature algorithm stays
// SHA-1 with RSA.
inline int32_t chooseHash(ConvenienceCall& call, int32_t hashOption) {
    const int32_t hash = hashOption > 1 ? VRPK_HASH_SHA256 : VRPK_HASH_SHA1;
    return call.run(VRPK_SetHashAlgAsymmetricAlg, hash, VRPK_SIGNATURE_SHA1_RSA);
}

}  // namespace vrpki
