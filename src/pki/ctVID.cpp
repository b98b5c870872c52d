/*
 * Computes a virtual ID, a hash taken twice over an identity number and the holder's random value,
 * and checks a given VID against it. verifyVid takes the hash algorithm from the VID and
 * recomputes the value with computeVirtualId.
 */
#include "pki/ctVID.h"

#include "base/secrets.h"
#include "pki/identity.h"
#include "pki/signatures.h"

namespace vrpki {

OctetArray computeVirtualId(CryptoAlgorithmId hash, std::string_view identityNumber,
                            const OctetArray& randomNum) {
    HashContent content;
    content.setIdn(identityNumber);
    content.setRandomNum(randomNum);
    return digestOf(hash, digestOf(hash, content.encode()));
}

// matched is written just when a comparison takes place; the earlier returns leave it as it was.
ctVID::Result ctVID::verifyVid(const OctetArray& vid, std::string_view identityNumber,
                               const OctetArray& randomNum, bool& matched) {
    const auto decoded = decodeAs<VID>(vid);
    if (!decoded) return kBadVid;
    if (randomNum.empty()) return kNoRandomNum;
    const auto hash = hashOfDigestOid(decoded->getHashAlgorithm(),
                                      {hashes::kSha1, hashes::kSha256, hashes::kMd5});
    if (!hash) return kUnknownHash;
    const OctetArray expected = computeVirtualId(hash->id, identityNumber, randomNum);
    if (expected.empty()) return kHashFailed;

    // Bytes after the hash do not count.
    const Bytes found = decoded->getVirtualID();
    // With SHA-1, a stored value of 24 bytes is compared by its first 20.
    matched = constantTimeEqual(found.first(std::min(found.size(), expected.size())), expected);
    return matched ? kOk : kMismatch;
}

}  // namespace vrpki
