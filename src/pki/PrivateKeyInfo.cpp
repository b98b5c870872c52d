/*
 * Reads and writes the PKCS#8 form of a private key, and tells whether an RSA key belongs to a
 * certificate. makePrivateKeyInfo fills a PrivateKeyInfo through its setters and encodes it, with
 * the random value as an attribute when there is one. The isKeyOf that takes DER unwraps both
 * sides and leaves the comparison to the other.
 */
#include "pki/PrivateKeyInfo.h"

#include "asn1/oids.h"
#include "asn1/types/pkcs1.h"
#include "pki/certificates.h"

namespace vrpki {
namespace {

OctetArray encodeRandomNumAttribute(const OctetArray& randomNum) {
    Attribute attribute;
    attribute.setType(oid::kRandomNum);
    attribute.setValues(encodeSet({encodeBitString(randomNum)}));
    return attribute.encode();
}

}  // namespace

int PrivateKeyInfo::decode(const OctetArray& der) {
    const int result =
        decodeLeniently(der, version_, privateKeyAlgorithm_, privateKey_, attributes_);
    // The attributes are optional, so a SEQUENCE that does not fit four fields is tried again with
    // three.
    if (result == kDecoded) return kDecoded;
    return decodeLeniently(der, version_, privateKeyAlgorithm_, privateKey_);
}

OctetArray PrivateKeyInfo::encode() const {
    // The algorithm and the attributes are held as DER and go in as they stand; the other two are
    // encoded here.
    return encodeSequence(
        {version_.doASNEncoding(), privateKeyAlgorithm_, privateKey_.doASNEncoding(), attributes_});
}

bool isKeyOf(const OctetArray& keyInfo, const OctetArray& certificate) {
    const auto info = decodeAs<PrivateKeyInfo>(keyInfo);
    return info && isKeyOf(RSAPrivateKey(info->getPrivateKey()), DecodedCertificate(certificate));
}

bool isKeyOf(const RSAPrivateKey& key, const DecodedCertificate& certificate) {
    const RSAPublicKey certified(certificate.publicKey().value_or(OctetArray()));
    // A key and a certificate that both fail to decode have equal, empty moduli, which the first
    // test keeps from counting as a match.
    return !key.getModulus().empty() && key.getModulus() == certified.getModulus() &&
           key.getPublicExponent() == certified.getPublicExponent();
}

OctetArray CtPrivateKeyInfo::makePrivateKeyInfo(std::string_view algorithmOid,
                                                const OctetArray& key,
                                                const OctetArray& randomNum) {
    AlgorithmIdentifier algorithm;
    algorithm.setAlgorithm(algorithmOid);

    PrivateKeyInfo info;
    info.setVersion(0);
    info.setPrivateKeyAlgorithm(algorithm.encode());
    info.setPrivateKey(key);
    if (!randomNum.empty()) {
        // The implicit tag replaces that of the SET, so the element starts with 0xA0 and not 0x31.
        info.setAttributes(implicitTag(0, encodeSet({encodeRandomNumAttribute(randomNum)})));
    }
    return info.encode();
}

}  // namespace vrpki
