#include "cmp/messages/contents.h"

namespace vrpki {

int stRevRepContent::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    status_ = fields->getElement(0);
    return decodeResult(decodeTaggedFields(*fields, 1, INT_MAX,
                                           {
                                               {revCerts_, explicitUnwrap<asnSequence>},
                                               {crls_, explicitUnwrap<asnSequence>},
                                           }));
}

int stInfoTypeAndValue::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields || !decodeInto(type_, fields->getElement(0))) return kDecodeFailed;
    if (fields->getElementCount() == 2) value_ = fields->getElement(1);
    return kDecoded;
}

int stErrorMsgContent::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    pKIStatusInfo_ = fields->getElement(0);
    for (const OctetArray& field : elementsFrom(*fields, 1)) {
        if (decodeInto(errorCode_, field)) continue;
        if (!decodeSequence(field)) return kDecodeFailed;
        errorDetails_ = field;
    }
    return kDecoded;
}

}  // namespace vrpki
