#include "cmp/messages/responses.h"

namespace vrpki {
namespace {

bool unwrapSequence(const OctetArray& element, OctetArray& field) {
    field = explicitUnwrap<asnSequence>(element);
    return decodeSequence(element).has_value();
}

}  // namespace

int stCertRepMessage::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    const OctetArray first = fields->getElement(0);
    if (!decodeSequence(first)) return kDecodeFailed;
    if (contextNumberOf(first) == 1) caPubs_ = explicitUnwrap<asnSequence>(first);
    response_ = elementAt(*fields, hasCaPubs() ? 1 : 0);
    return kDecoded;
}

int stCertResponse::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields || !decodeInto(certReqId_, fields->getElement(0))) return kDecodeFailed;
    status_ = elementAt(*fields, 1);
    for (const OctetArray& field : elementsFrom(*fields, 2)) {
        if (der::tagOf(field) == der::kSequence) {
            if (!decodeSequence(field)) return kDecodeFailed;
            certifiedKeyPair_ = field;
        } else if (der::tagOf(field) == der::kOctetString) {
            rspInfo_ = field;
        }
    }
    return kDecoded;
}

int stCertifiedKeyPair::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    certOrEncCert_ = fields->getElement(0);
    return decodeResult(decodeTaggedFields(*fields, 1, 2,
                                           {
                                               {privateKey_, explicitUnwrap<asnSequence>},
                                               {publicationInfo_, explicitUnwrap<asnSequence>},
                                           }));
}

int stCertOrEncCert::decode(const OctetArray& der) {
    if (!der::readExactly(der)) return kDecodeFailed;
    const auto kind = static_cast<Kind>(contextNumberOf(der));
    if (kind != Kind::kCertificate && kind != Kind::kEncryptedCert) return kDecoded;
    kind_ = kind;
    return decodeResult(unwrapSequence(der, value_));
}

int stEncryptedValue::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    const int last = fields->getElementCount() - 1;
    for (int index = 0; const OctetArray& field : fields->elements()) {
        if (index++ < last && !decodeOptionalField(field)) return kDecodeFailed;
    }
    return decodeResult(decodeInto(encValue_, fields->getElement(last)));
}

bool stEncryptedValue::decodeOptionalField(const OctetArray& element) {
    switch (contextNumberOf(element)) {
        case 0: return unwrapSequence(element, intendedAlg_);
        case 1: return unwrapSequence(element, symmAlg_);
        case 2: encSymmKey_ = implicitUnwrap<asnBitString>(element); return true;
        case 3: return unwrapSequence(element, keyAlg_);
        case 4: valueHint_ = explicitUnwrap<asnOctetString>(element); return true;
        default: return true;
    }
}

}  // namespace vrpki
