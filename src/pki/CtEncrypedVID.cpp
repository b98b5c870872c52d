/*
 * Builds an EncryptedVID in three layers: the virtual ID is computed from the identity number and
 * the random number, encoded together with that random number, and encrypted with the recipient's
 * RSA key into an envelope that names the recipient. The output is assigned only at the end, so a
 * failure leaves it as it was.
 */
#include "pki/CtEncrypedVID.h"

#include "asn1/oids.h"
#include "crypto/CryptoAsymmetric.h"
#include "pki/ctVID.h"
#include "pki/identity.h"
#include "pki/oidFields.h"

namespace vrpki {
namespace {

OctetArray encodePlaintext(std::string_view hashOid, const OctetArray& virtualId,
                           const OctetArray& randomNum) {
    VID vid;
    vid.setHashAlgorithm(hashOid);
    vid.setVirtualID(virtualId);
    KCAC_EncryptedContent content;
    content.setVid(vid.encode());
    content.setRandomNum(randomNum);
    return content.encode();
}

}  // namespace

CtEncrypedVID::Result CtEncrypedVID::makeEncryptedVid(
    std::string_view identityNumber, const OctetArray& randomNum, const OctetArray& recipient,
    const OctetArray& publicKey, std::string_view encryptionOid, std::string_view hashOid,
    OctetArray& output) {
    // The hash identifier need only begin as SHA-1's, but it is written into the VID as given, so
    // it must also be encodable. The encryption identifier has to match whole.
    if (!oid::startsAs(hashOid, oid::kSha1) || !isWritableOid(hashOid) ||
        encryptionOid != oid::kRsaEncryption) {
        return kUnsupportedAlgorithm;
    }
    const OctetArray virtualId =
        computeVirtualId(CryptoAlgorithmId::kSha1, identityNumber, randomNum);
    if (virtualId.empty()) return kCryptoFailed;

    // The size is only the least that is accepted: a larger key encrypts at its own.
    OctetArray ciphertext;
    if (!CryptoAsymmetric().encrypt(CryptoAlgorithmId::kRsa1024, CryptoKeyType::kPublic, publicKey,
                                    encodePlaintext(hashOid, virtualId, randomNum), ciphertext)) {
        return kCryptoFailed;
    }

    EncryptedVID envelope;
    envelope.setEncryptionAlgorithm(encryptionOid);
    envelope.setIssuerAndSerialNumber(recipient);
    envelope.setEncryptedVid(ciphertext);
    output = envelope.encode();
    return kOk;
}

}  // namespace vrpki
