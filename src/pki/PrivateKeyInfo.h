#pragma once

#include "asn1/types/common.h"

namespace vrpki {

// PrivateKeyInfo ::= SEQUENCE {
//     version INTEGER, privateKeyAlgorithm AlgorithmIdentifier, privateKey OCTET STRING,
//     attributes [0] IMPLICIT SET OF Attribute OPTIONAL }
// RFC 5208. The decoder checks the number of fields alone; a field of the wrong type stays empty.
class PrivateKeyInfo {
public:
    int decode(const OctetArray& der);
    OctetArray encode() const;

    void setVersion(int version) { version_.setIntegerValue(version); }
    void setPrivateKeyAlgorithm(const OctetArray& der) { privateKeyAlgorithm_ = der; }

    // For RSA, the DER of the RSAPrivateKey.
    const OctetArray& getPrivateKey() const { return privateKey_.getValue(); }
    void setPrivateKey(const OctetArray& key) { privateKey_.setValue(key); }

    // The whole [0] element, which Attributes decodes.
    const OctetArray& getAttributes() const { return attributes_; }
    void setAttributes(const OctetArray& der) { attributes_ = der; }

private:
    asnInteger version_;
    OctetArray privateKeyAlgorithm_;
    asnOctetString privateKey_;
    OctetArray attributes_;
};

class DecodedCertificate;
class RSAPrivateKey;

// Whether the RSA key of a PrivateKeyInfo is the private half of the certificate's public key: the
// same modulus and public exponent. Never for a key or a certificate that does not decode.
bool isKeyOf(const OctetArray& keyInfo, const OctetArray& certificate);
bool isKeyOf(const RSAPrivateKey& key, const DecodedCertificate& certificate);

// The size of R, the holder's random value, from which the certificate's virtual ID is made.
inline constexpr size_t kRandomNumSize = 20;

class CtPrivateKeyInfo {
public:
    // The DER of a PrivateKeyInfo whose only attribute is R; it has none when R is empty.
    static OctetArray makePrivateKeyInfo(std::string_view algorithmOid, const OctetArray& key,
                                         const OctetArray& randomNum = {});
};

}  // namespace vrpki
