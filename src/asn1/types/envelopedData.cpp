#include "asn1/types/envelopedData.h"

namespace vrpki {

int EnvelopedData::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    decodeInto(version_, fields->getElement(0));

    int next = 1;
    const int leadingNumber = contextNumberOf(fields->getElement(next));
    if (leadingNumber > 0) return kDecodeFailed;
    if (leadingNumber == 0)
        originatorInfo_ = implicitUnwrap<asnSequence>(fields->getElement(next++));
    recipientInfos_ = fields->getElement(next++);
    encryptedContentInfo_ = fields->getElement(next++);
    if (fields->getElementCount() <= 4) return kDecoded;

    const int trailingNumber = contextNumberOf(fields->getElement(next));
    if (trailingNumber == 1) unprotectedAttrs_ = implicitUnwrap<asnSet>(fields->getElement(next));
    return decodeResult(trailingNumber == 1 || trailingNumber == der::kNoContextNumber);
}

OctetArray EnvelopedData::encode() const {
    return encodeSequence({version_.doASNEncoding(), implicitTag(0, originatorInfo_),
                           recipientInfos_, encryptedContentInfo_,
                           implicitTag(1, unprotectedAttrs_)});
}

OctetArray KeyTransRecipientInfo::encode() const {
    return encodeSequence(
        {version_.doASNEncoding(), rid_, algorithm_.encode(), encryptedKey_.doASNEncoding()});
}

void RecipientIdentifier::setValue(const OctetArray& der, Kind kind) {
    identifier_ = der;
    kind_ = kind;
}

OctetArray RecipientIdentifier::encode() const {
    return kind_ == Kind::kSubjectKeyIdentifier ? implicitTag(0, identifier_) : identifier_;
}

}  // namespace vrpki
