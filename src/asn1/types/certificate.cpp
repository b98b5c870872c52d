#include "asn1/types/certificate.h"

#include "asn1/times.h"

namespace vrpki {
namespace {

bool isTime(const OctetArray& der) {
    const uint8_t tag = der::tagOf(der);
    return tag == der::kUtcTime || tag == der::kGeneralizedTime;
}

}  // namespace

int SignedObject::decodeParts(const std::optional<asnSequence>& fields) {
    if (!fields) return kDecodeFailed;
    toBeSigned_ = fields->getElement(0);
    return decodeResult(decodeInto(signatureAlgorithm_, fields->getElement(1)) &&
                        decodeInto(signatureValue_, fields->getElement(2)));
}

OctetArray Certificate::getSubjectPublicKey() const {
    const auto tbs = decodeAs<TBSCertificate>(toBeSigned_);
    if (!tbs) return {};
    return SubjectPublicKeyInfo(tbs->getSubjectPublicKeyInfo()).getSubjectPublicKey();
}

int TBSCertificate::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der, 6);
    if (!fields) return kDecodeFailed;

    int next = 0;
    if (contextNumberOf(fields->getElement(0)) != der::kNoContextNumber &&
        !decodeInto(version_, contentOf(fields->getElement(next++)))) {
        return kDecodeFailed;
    }
    if (!decodeInto(serialNumber_, fields->getElement(next++))) return kDecodeFailed;
    if (!decodeInto(signature_, fields->getElement(next++))) return kDecodeFailed;
    for (OctetArray* field : {&issuer_, &validity_, &subject_, &subjectPublicKeyInfo_}) {
        *field = fields->getElement(next++);
    }

    constexpr int kOptionalFields = 3;
    const int end = std::min(fields->getElementCount(), next + kOptionalFields);
    while (next < end) {
        if (!decodeOptionalField(fields->getElement(next++))) return kDecodeFailed;
    }
    return kDecoded;
}

bool TBSCertificate::decodeOptionalField(const OctetArray& element) {
    switch (contextNumberOf(element)) {
        case 1: issuerUniqueID_ = implicitUnwrap<UniqueIdentifier>(element); return true;
        case 2: subjectUniqueID_ = implicitUnwrap<UniqueIdentifier>(element); return true;
        case 3: extensions_ = contentOf(element); [[fallthrough]];
        default: return decodeSequence(element).has_value();
    }
}

int Time::decode(const OctetArray& der) {
    if (der::tagOf(der) == der::kUtcTime) {
        if (const auto time = decodeAs<asnUTCTime>(der)) longTime_ = time->getLongTimeText();
        kind_ = Kind::kUtcTime;
    } else if (der::tagOf(der) == der::kGeneralizedTime) {
        if (const auto time = decodeAs<asnGeneralizedTime>(der)) {
            longTime_ = time->getTimeText().text();
        }
        kind_ = Kind::kGeneralizedTime;
    }
    return decodeResult(!longTime_.empty());
}

int TBSCertList::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;

    int next = 0;
    if (der::tagOf(fields->getElement(0)) == der::kInteger) {
        decodeInto(version_, fields->getElement(next++));
    }
    if (!decodeInto(signature_, fields->getElement(next++))) return kDecodeFailed;
    issuer_ = fields->getElement(next++);
    thisUpdate_ = fields->getElement(next++);

    const int count = fields->getElementCount();
    if (next < count && isTime(fields->getElement(next))) nextUpdate_ = fields->getElement(next++);
    if (next < count && der::tagOf(fields->getElement(next)) == der::kSequence) {
        revokedCertificates_ = fields->getElement(next++);
    }
    if (next < count && contextNumberOf(fields->getElement(next)) == 0) {
        crlExtensions_ = explicitUnwrap<asnSequence>(fields->getElement(next));
    }
    return kDecoded;
}

}  // namespace vrpki
