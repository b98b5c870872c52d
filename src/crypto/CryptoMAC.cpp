/*
 * Computes and checks message authentication codes, in one call or in steps. init chooses the
 * function and gives it the key, update adds data, and finalize or verifyFinalize ends the
 * message. The later steps work on running_ and fail when init has not succeeded before them.
 * generateMAC and verifyMAC take the same path from OctetArray arguments, where empty data counts
 * as missing.
 */
#include "crypto/CryptoMAC.h"

namespace vrpki {
namespace {

// Holds the longer of the two MACs.
using MacBuffer = Wiped<HmacSha1::Digest>;

}  // namespace

bool CryptoMAC::generateMAC(CryptoAlgorithmId algorithm, const OctetArray& key,
                            const OctetArray& data, OctetArray& output) {
    MacBuffer buffer;
    size_t length = 0;
    if (!mac(rawBuffer(key), algorithm, buffer, length, rawBuffer(data))) return false;
    output = OctetArray(Bytes(buffer).first(length));
    return true;
}

bool CryptoMAC::verifyMAC(CryptoAlgorithmId algorithm, const OctetArray& key,
                          const OctetArray& data, const OctetArray& expected) {
    return macAndVerify(rawBuffer(key), algorithm, rawBuffer(expected), rawBuffer(data));
}

// Selection clears running_ and checks the code but builds nothing, because both functions need
// the key that init brings.
bool CryptoMAC::selectAlgorithm(CryptoAlgorithmId algorithm) {
    using enum CryptoAlgorithmId;
    running_.reset();
    if (algorithm == kHmac || algorithm == kHmacSha1 || algorithm == kDesMac) return true;
    return setError(CryptoErrorCode::kUnsupportedAlgorithm);
}

bool CryptoMAC::init(Bytes key, CryptoAlgorithmId algorithm) {
    if (!selectAlgorithm(algorithm)) return false;
    if (isMissing(key)) return setError(CryptoErrorCode::kMissingKey);
    if (algorithm == CryptoAlgorithmId::kDesMac) {
        // DES uses the front of a longer key: of 16 bytes it takes the first 8. HMAC-SHA1 is given
        // the whole key, whatever its length.
        if (key.size() < Des::kKeySize) return setError(CryptoErrorCode::kInvalidKey);
        running_ = DesMac(key.first<Des::kKeySize>());
    } else {
        running_ = HmacSha1(key);
    }
    return true;
}

bool CryptoMAC::update(Bytes data) {
    if (isMissing(data)) return setError(CryptoErrorCode::kMissingBuffer);
    if (!running_) return setError(CryptoErrorCode::kWrongContext);
    std::visit([&](auto& function) { function.update(data); }, *running_);
    return true;
}

bool CryptoMAC::finalize(MutableBytes output, size_t& length) {
    if (!running_) return setError(CryptoErrorCode::kWrongContext);
    return std::visit([&](auto& function) { return finishInto(function, output, length); },
                      *running_);
}

bool CryptoMAC::verifyFinalize(Bytes expected) {
    // Checked before finalize, so a missing argument does not use up the running MAC.
    if (isMissing(expected)) return setError(CryptoErrorCode::kMissingBuffer);
    MacBuffer buffer;
    size_t length = 0;
    if (!finalize(buffer, length)) return false;
    if (expected.size() < length) return setError(CryptoErrorCode::kMacTooShort);
    // The time taken does not depend on where the bytes differ, so it does not tell how much of a
    // guessed MAC was right.
    return constantTimeEqual(Bytes(buffer).first(length), expected);
}

bool CryptoMAC::mac(Bytes key, CryptoAlgorithmId algorithm, MutableBytes output, size_t& length,
                    Bytes data) {
    return init(key, algorithm) && update(data) && finalize(output, length);
}

bool CryptoMAC::macAndVerify(Bytes key, CryptoAlgorithmId algorithm, Bytes expected, Bytes data) {
    return init(key, algorithm) && update(data) && verifyFinalize(expected);
}

}  // namespace vrpki
