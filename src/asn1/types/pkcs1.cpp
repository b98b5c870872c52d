#include "asn1/types/pkcs1.h"

namespace vrpki {

OctetArray DigestInfo::encode() const {
    return encodeSequence({digestAlgorithm_.encode(), digest_.doASNEncoding()});
}

int RSAPrivateKey::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der, kFieldCount, kFieldCount);
    if (!fields) return kDecodeFailed;
    asnInteger* number = numbers_.data();
    for (const OctetArray& field : fields->elements()) decodeInto(*number++, field);
    return kDecoded;
}

OctetArray RSAPublicKey::encode() const {
    return encodeSequence({modulus_.doASNEncoding(), publicExponent_.doASNEncoding()});
}

}  // namespace vrpki
