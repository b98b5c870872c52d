#include "asn1/types/signedData.h"

namespace vrpki {
namespace {

bool decodeAttributes(OctetArray& attributes, const OctetArray& field) {
    const auto set = decodeAs<asnSet>(field);
    if (set) attributes = set->encodeUniversalTLV();
    return set.has_value();
}

}  // namespace

int SignedData::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der, 4);
    if (!fields || !decodeInto(version_, fields->getElement(0))) return kDecodeFailed;
    digestAlgorithms_ = fields->getElement(1);
    contentInfo_ = fields->getElement(2);

    const int last = fields->getElementCount() - 1;
    signerInfos_ = fields->getElement(last);
    for (int index = 0; const OctetArray& field : fields->elements()) {
        const bool optional = index > 2 && index < last;
        if (optional && contextNumberOf(field) == 0) certificates_ = implicitUnwrap<asnSet>(field);
        if (optional && contextNumberOf(field) == 1) crls_ = implicitUnwrap<asnSet>(field);
        ++index;
    }
    return kDecoded;
}

OctetArray SignedData::encode() const {
    return encodeSequence({version_.doASNEncoding(), digestAlgorithms_, contentInfo_,
                           implicitTag(0, certificates_), implicitTag(1, crls_), signerInfos_});
}

int SignerInfo::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der, 5);
    if (!fields || !decodeInto(version_, fields->getElement(0)) ||
        !decodeSid(fields->getElement(1)) || !decodeInto(digestAlgorithm_, fields->getElement(2))) {
        return kDecodeFailed;
    }

    int next = 3;
    const auto nextIs = [&](int number) {
        return der::tagOf(fields->getElement(next)) == der::constructedTag(number);
    };
    if (nextIs(0) && !decodeAttributes(authenticated_, fields->getElement(next++))) {
        return kDecodeFailed;
    }
    if (!decodeInto(encryption_, fields->getElement(next++))) return kDecodeFailed;
    if (!decodeInto(encryptedDigest_, fields->getElement(next++))) return kDecodeFailed;
    if (next >= fields->getElementCount() || !nextIs(1)) return kDecoded;
    return decodeResult(decodeAttributes(unauthenticated_, fields->getElement(next)));
}

bool SignerInfo::decodeSid(const OctetArray& field) {
    if (der::tagOf(field) == der::kSequence) return decodeInto(sid_, field);
    return der::tagOf(field) == der::primitiveTag(0) && decodeInto(subjectKeyIdentifier_, field);
}

OctetArray SignerInfo::encode() const {
    return encodeSequence({version_.doASNEncoding(), sid_, digestAlgorithm_.encode(),
                           implicitTag(0, authenticated_), encryption_.encode(),
                           encryptedDigest_.doASNEncoding(), implicitTag(1, unauthenticated_)});
}

}  // namespace vrpki
