#include "asn1/types/policies.h"

namespace vrpki {

int PolicyInformation::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields || !decodeInto(policyIdentifier_, fields->getElement(0))) return kDecodeFailed;
    if (fields->getElementCount() == 2) policyQualifiers_ = fields->getElement(1);
    return kDecoded;
}

int UserNotice::decode(const OctetArray& der) {
    // The elements are not counted: a VisibleString, which has no class here, would fail the count.
    asnSequence fields;
    if (fields.decodeTLV(der) != kDecoded || fields.getElement(0).empty()) return kDecodeFailed;

    if (der::tagOf(fields.getElement(0)) == der::kSequence) noticeRef_ = fields.getElement(0);
    const OctetArray text = fields.getElement(hasNoticeRef() ? 1 : 0);
    if (der::tagOf(text) == der::kIa5String || der::tagOf(text) == der::kUtf8String) {
        explicitText_ = text;
    }
    return kDecoded;
}

}  // namespace vrpki
