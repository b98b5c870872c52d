#pragma once

#include <gtest/gtest.h>

#include "crypto/CryptoAsymmetric.h"
#include "crypto/rsa.h"
#include "pki/certificates.h"
#include "pki/signatures.h"
#include "support/Draft.h"
#include "support/derPaths.h"
#include "support/octets.h"
#include "support/testPki.h"

namespace vrpki::test {

inline OctetArray pkiOctets(const std::string& name) {
    return OctetArray(pkiFile(name));
}

// The signature operation on any block at all, with a key of the test PKI.
inline OctetArray signBlock(const std::string& keyFile, Bytes block) {
    OctetArray signature;
    EXPECT_TRUE(CryptoAsymmetric().encrypt(CryptoAlgorithmId::kRsa1024, CryptoKeyType::kPrivate,
                                           pkiOctets(keyFile), OctetArray(block), signature));
    return signature;
}

// A signature whose block holds no data at all, which the signing classes never make.
inline OctetArray signNothing(const std::string& keyFile) {
    const auto key = RsaDecodePrivateKey(replaced(pkiFile(keyFile), {0}, {}));
    RsaBuffer block;
    const auto size = key ? RsaPrivateEncrypt(*key, {}, block) : std::nullopt;
    EXPECT_TRUE(size);
    return OctetArray(Bytes(block).first(size.value_or(0)));
}

inline Blob digestInfoOf(const Draft& draft, const SignatureHash& hash = hashes::kSha256) {
    return blob(
        encodeDigestInfo(hash.digestOid, digestOf(hash.id, OctetArray(draft.toBeSigned()))));
}

inline OctetArray withSignedBlock(const Draft& draft, const std::string& keyFile, Bytes block) {
    return OctetArray(draft.withSignature(blob(signBlock(keyFile, block))));
}

inline OctetArray signedWith(const Draft& draft, const std::string& keyFile = "ca.rsa") {
    return withSignedBlock(draft, keyFile, digestInfoOf(draft));
}

// For a certificate whose own signature is not looked at.
inline OctetArray unsignedCopy(const Draft& draft) {
    return OctetArray(draft.withOldSignature());
}

// A SubjectPublicKeyInfo of 1,536 bits, a size that the handlers do not take.
inline Blob oddSizedKeyInfo() {
    const Blob key = tlv(0x30, {tlv(0x02, {{0}, Blob(192, 0xFF)}), unhex("020103")});
    return tlv(0x30, {unhex("300d 06092a864886f70d010101 0500"), tlv(0x03, {{0}, key})});
}

}  // namespace vrpki::test
