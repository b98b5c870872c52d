#pragma once

#include "crypto/CryptoBase.h"

namespace vrpki {

// Random bytes from the pool. The codes kRandom, kSha1, kSeed and kDes all name it.
class CryptoRandom : public CryptoBase {
public:
    // A length below 1 gives an empty output.
    [[nodiscard]] bool generateRandom(CryptoAlgorithmId algorithm, int length, OctetArray& output);

    // The raw-buffer layer.
    [[nodiscard]] bool randomBytes(CryptoAlgorithmId algorithm, MutableBytes output);
};

}  // namespace vrpki
