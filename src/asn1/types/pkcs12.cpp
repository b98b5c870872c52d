#include "asn1/types/pkcs12.h"

namespace vrpki {

int PFX::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    decodeInto(version_, fields->getElement(0));
    authSafe_ = fields->getElement(1);
    if (fields->getElementCount() == 3) macData_ = fields->getElement(2);
    return kDecoded;
}

OctetArray PFX::encode() const {
    return encodeSequence({version_.doASNEncoding(), authSafe_, macData_});
}

int MacData::decode(const OctetArray& der) {
    if (decodeLeniently(der, mac_, macSalt_, iterations_) == kDecoded) return kDecoded;
    setIterations(1);
    return decodeLeniently(der, mac_, macSalt_);
}

OctetArray MacData::encode() const {
    return encodeSequence({mac_, macSalt_.doASNEncoding(), iterations_.doASNEncoding()});
}

int SafeBag::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields || !decodeInto(bagId_, fields->getElement(0)) ||
        !decodeSequence(fields->getElement(1))) {
        return kDecodeFailed;
    }
    bagValue_ = explicitUnwrap<asnSequence>(fields->getElement(1));
    if (fields->getElementCount() == 3) bagAttributes_ = fields->getElement(2);
    return kDecoded;
}

OctetArray SafeBag::encode() const {
    return encodeSequence({bagId_.doASNEncoding(), explicitTag(0, bagValue_), bagAttributes_});
}

int CertBag::decode(const OctetArray& der) {
    asnOctetString wrapper;
    const int result = decodeFields(der, certId_, wrapper);
    certValue_ = wrapper.getValue();
    return result;
}

OctetArray CertBag::encode() const {
    return encodeSequence({certId_.doASNEncoding(), explicitTag(0, certValue_)});
}

int PKCS12Attribute::decode(const OctetArray& der) {
    return decodeResult(TypeAndValue::decode(der) == kDecoded || decodeSequence(der));
}

}  // namespace vrpki
