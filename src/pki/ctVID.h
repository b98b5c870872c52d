#pragma once

#include "asn1/OctetArray.h"
#include "crypto/algorithms.h"

namespace vrpki {

// The double hash over an identity number and R; empty when hashing fails.
OctetArray computeVirtualId(CryptoAlgorithmId hash, std::string_view identityNumber,
                            const OctetArray& randomNum);

// Tells whether a certificate's virtual ID is that of an identity number and a random value.
class ctVID {
public:
    enum Result : int {
        kOk = 0,
        kBadVid = -63101,
        kUnknownHash = -63102,
        kMismatch = -63103,
        kHashFailed = -63104,
        kNoRandomNum = -63105,
    };

    // `matched` is written only with kOk and kMismatch, so the caller starts it as false.
    [[nodiscard]] static Result verifyVid(const OctetArray& vid, std::string_view identityNumber,
                                          const OctetArray& randomNum, bool& matched);
};

}  // namespace vrpki
