/*
 * Turns a header and a body into an encoded message that is plain, carries a MAC or carries a
 * signature, and checks the signature of a given message. Each encode function starts from
 * assemble, which encodes both parts once. protectionOf then derives the bytes to protect from
 * those same encodings, and encodeProtected attaches the outcome. Failure travels as an empty
 * optional or an empty OctetArray, so callers test the result for emptiness.
 */
#include "cmp/protection.h"

#include "asn1/types/certificate.h"
#include "cmp/ctPKIProtection.h"
#include "pki/signatures.h"
#include "settings.h"

namespace vrpki {
namespace {

constexpr int kMacIterationCount = 2;
const auto kHashes = {hashes::kSha1, hashes::kSha256, hashes::kSha384, hashes::kSha512};

// Empty when either part encodes to nothing, so the encode functions stop before they protect half
// a message.
std::optional<stPKIMessage> assemble(const stPKIHeader& header, const stPKIBody& body) {
    stPKIMessage message;
    message.setHeader(header.encode());
    message.setBody(body.encode());
    if (message.getHeader().empty() || message.getBody().empty()) return {};
    return message;
}

ctPKIProtection protectionOf(const stPKIMessage& message) {
    ctPKIProtection protection;
    protection.makeProtectedPart(message.getHeader(), message.getBody());
    return protection;
}

// Without a protection in place nothing is encoded, so a message meant to be protected does not go
// out bare.
OctetArray encodeProtected(stPKIMessage message, const OctetArray& protection) {
    message.setProtection(protection);
    return message.hasProtection() ? message.encode() : OctetArray();
}

}  // namespace

OctetArray signWith(const OctetArray& privateKey, oid::Text algorithm, const OctetArray& data) {
    const auto hash = hashOfSignatureOid(algorithm, kHashes);
    return hash ? signMessage(kEitherRsaSize, privateKey, *hash, data) : OctetArray();
}

OctetArray encodePlainMessage(const stPKIHeader& header, const stPKIBody& body) {
    const auto message = assemble(header, body);
    return message ? message->encode() : OctetArray();
}

OctetArray encodeMacMessage(const stPKIHeader& header, const stPKIBody& body,
                            const OctetArray& secret) {
    const auto message = assemble(header, body);
    if (!message) return {};
    ctPKIProtection mac = protectionOf(*message);
    mac.setSecret(secret);
    mac.setSaltAndIteration(OctetArray(settings::kCmpMacSalt), kMacIterationCount);
    mac.setHashAlgorithm(CryptoAlgorithmId::kSha1);
    mac.setMacAlgorithm(CryptoAlgorithmId::kDesMac);
    return encodeProtected(*message, mac.generateMAC());
}

OctetArray encodeSignedMessage(const stPKIHeader& header, const stPKIBody& body,
                               const OctetArray& privateKey, oid::Text algorithm) {
    const auto message = assemble(header, body);
    if (!message) return {};
    const OctetArray signature =
        signWith(privateKey, algorithm, protectionOf(*message).getProtectedPart());
    // An empty signature stops here, because encodeBitString would wrap it into a protection that
    // is present but holds no signature.
    return signature.empty() ? signature : encodeProtected(*message, encodeBitString(signature));
}

OctetArray encodeSignedMessageForAnyAlgorithm(const stPKIHeader& header, const stPKIBody& body,
                                              const OctetArray& privateKey, oid::Text algorithm) {
    // Only an algorithm without a hash leads to the empty signature below. With SHA-256, say, a
    // signing operation that fails still gives an empty result.
    if (hashOfSignatureOid(algorithm, kHashes)) {
        return encodeSignedMessage(header, body, privateKey, algorithm);
    }
    const auto message = assemble(header, body);
    return message ? encodeProtected(*message, encodeBitString({})) : OctetArray();
}

bool isSignedBy(const stPKIMessage& message, const OctetArray& certificate) {
    const auto signer = decodeAs<Certificate>(certificate);
    if (!signer) return false;
    // The protected part is rebuilt from the message's own header and body, so the digest opened
    // with the signer's key has to match both of them.
    const SignedDigest opened = openSignature(kEitherRsaSize, signer->getSubjectPublicKey(),
                                              bitsOf(message.getProtection()));
    return signs(opened, protectionOf(message).getProtectedPart(), kHashes);
}

}  // namespace vrpki
