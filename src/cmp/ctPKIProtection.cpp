/*
 * Computes and checks a password-based MAC over a message's header and body. The setters only
 * store their values, so the secret, salt, iteration count, algorithms and protected part must all
 * be set before generateMAC or verifyMAC reads them. Both get their key from deriveKey.
 */
#include "cmp/ctPKIProtection.h"

#include "cmp/messages/message.h"
#include "crypto/CryptoMAC.h"
#include "pki/signatures.h"

namespace vrpki {
namespace {

// Both the key and the MAC are cut to the size of a DES block.
OctetArray firstBlock(const OctetArray& octets) {
    // Shorter input is used whole, since the length is capped by its own size.
    return octets.slice(octets.bytes().first(std::min<size_t>(octets.size(), 8)));
}

}  // namespace

void ctPKIProtection::setSaltAndIteration(const OctetArray& salt, int iterationCount) {
    salt_ = salt;
    iterationCount_ = iterationCount;
}

void ctPKIProtection::makeProtectedPart(const OctetArray& header, const OctetArray& body) {
    protectedPart_ = encodeSequence({header, body});
}

OctetArray ctPKIProtection::generateMAC() const {
    if (mac_ != CryptoAlgorithmId::kHmacSha1 && mac_ != CryptoAlgorithmId::kDesMac) return {};
    const OctetArray key = deriveKey(OctetArray::join({salt_, secret_}));
    OctetArray mac;
    if (!CryptoMAC().generateMAC(mac_, key, protectedPart_, mac)) return {};
    return encodeBitString(firstBlock(mac));
}

ctPKIProtection::Result ctPKIProtection::verifyMAC(const OctetArray& protection) const {
    if (mac_ != CryptoAlgorithmId::kHmac && mac_ != CryptoAlgorithmId::kHmacSha1) {
        return kUnsupportedAlgorithm;
    }
    const OctetArray key = deriveKey(OctetArray::join({secret_, salt_}));
    const bool matches = CryptoMAC().verifyMAC(mac_, key, protectedPart_, bitsOf(protection));
    return matches ? kMatch : kMismatch;
}

OctetArray ctPKIProtection::deriveKey(const OctetArray& input) const {
    OctetArray digest = digestOf(hash_, input);
    // The first digest is taken before the loop, so a count of 3 hashes three times in all: the
    // input once, then rounds 1 and 2. A count of 1 or less still hashes once.
    for (int round = 1; round < iterationCount_; ++round) digest = digestOf(hash_, digest);
    return firstBlock(digest);
}

}  // namespace vrpki
