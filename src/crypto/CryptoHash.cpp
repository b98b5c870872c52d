/*
 * Computes message digests, in one call or in steps. init puts a fresh hash function into
 * running_, update feeds it and finalize writes out its digest. finalize leaves the used function
 * in place, so each new message has to begin with init.
 */
#include "crypto/CryptoHash.h"

namespace vrpki {

// An empty input fails with kMissingBuffer, since rawBuffer makes it a null span, which update
// refuses. The buffer fits the longest digest, the 64 bytes of SHA-512; for SHA-1 length is 20 and
// only those bytes are handed over.
bool CryptoHash::digest(CryptoAlgorithmId algorithm, const OctetArray& input, OctetArray& output) {
    Wiped<std::array<uint8_t, kMaxDigestSize>> buffer;
    size_t length = 0;
    if (!hash(algorithm, buffer, length, rawBuffer(input))) return false;
    output = OctetArray(Bytes(buffer).first(length));
    return true;
}

bool CryptoHash::selectAlgorithm(CryptoAlgorithmId algorithm) {
    using enum CryptoAlgorithmId;
    switch (algorithm) {
        case kSha0: running_ = Sha0(); return true;
        case kSha1:
        case kSha1WithRsa512:
        case kSha1WithRsa1024:
        case kSha1WithRsa2048: running_ = Sha1(); return true;
        case kSha256: running_ = Sha256(); return true;
        case kSha384: running_ = Sha384(); return true;
        case kSha512: running_ = Sha512(); return true;
        case kHas160: running_ = Has160(); return true;
        case kMd5: running_ = Md5(); return true;
        // Dropping the previous function keeps update from carrying on with it after a failed
        // selection.
        default: running_.reset(); return setError(CryptoErrorCode::kUnsupportedAlgorithm);
    }
}

bool CryptoHash::update(Bytes data) {
    if (isMissing(data)) return setError(CryptoErrorCode::kMissingBuffer);
    if (!running_) return setError(CryptoErrorCode::kWrongContext);
    std::visit([&](auto& function) { function.update(data); }, *running_);
    return true;
}

bool CryptoHash::finalize(MutableBytes output, size_t& length) {
    if (!running_) return setError(CryptoErrorCode::kWrongContext);
    return std::visit([&](auto& function) { return finishInto(function, output, length); },
                      *running_);
}

bool CryptoHash::hash(CryptoAlgorithmId algorithm, MutableBytes output, size_t& length,
                      Bytes data) {
    return init(algorithm) && update(data) && finalize(output, length);
}

}  // namespace vrpki
