#include "asn1/types/common.h"

namespace vrpki {

int AlgorithmIdentifier::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields || !decodeInto(algorithm_, fields->getElement(0))) return kDecodeFailed;
    if (fields->getElementCount() == 2) parameters_ = fields->getElement(1);
    return kDecoded;
}

OctetArray AlgorithmIdentifier::encode() const {
    return encodeSequence({algorithm_.doASNEncoding(), getParameters()});
}

OctetArray IssuerAndSerialNumber::encode() const {
    return encodeSequence({issuer_, serialNumber_.doASNEncoding()});
}

}  // namespace vrpki
