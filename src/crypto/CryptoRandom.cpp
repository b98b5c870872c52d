/*
 * Fills a buffer or a new array with random bytes from the pool, once the algorithm code is
 * accepted.
 */
#include "crypto/CryptoRandom.h"

#include "crypto/randomPool.h"

namespace vrpki {

bool CryptoRandom::generateRandom(CryptoAlgorithmId algorithm, int length, OctetArray& output) {
    // This comes before the algorithm check, so a length of 0 succeeds with any code.
    if (length < 1) {
        output.clear();
        return true;
    }
    bool filled = false;
    OctetArray random = OctetArray::build(
        length, [&](MutableBytes bytes) { filled = randomBytes(algorithm, bytes); });
    // A failed draw leaves output as it was.
    if (filled) output = std::move(random);
    return filled;
}

bool CryptoRandom::randomBytes(CryptoAlgorithmId algorithm, MutableBytes output) {
    using enum CryptoAlgorithmId;
    if (algorithm != kRandom && algorithm != kSha1 && algorithm != kSeed && algorithm != kDes) {
        return setError(CryptoErrorCode::kUnsupportedAlgorithm);
    }
    return RandomPoolBytes(output) || setError(CryptoErrorCode::kOperationFailed);
}

}  // namespace vrpki
