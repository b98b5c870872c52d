#include "asn1/types/extensions.h"

namespace vrpki {

int Extension::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields || !decodeInto(extnID_, fields->getElement(0))) return kDecodeFailed;
    const bool hasCritical = fields->getElementCount() == 3;
    if (hasCritical && !decodeInto(critical_, fields->getElement(1))) return kDecodeFailed;
    decodeInto(extnValue_, fields->getElement(hasCritical ? 2 : 1));
    return kDecoded;
}

uint8_t KeyUsage::getFirstByte() const {
    const OctetArray bits = getValue();
    return bits.empty() ? 0 : bits.bytes()[0];
}

KeyUsage::Kind KeyUsage::getUsageKind() const {
    switch (getFirstByte()) {
        case kDigitalSignature | kNonRepudiation: return Kind::kSignatureAndNonRepudiation;
        case kKeyCertSign | kCrlSign: return Kind::kCertAndCrlSign;
        case kKeyEncipherment: return Kind::kKeyEncipherment;
        case kDigitalSignature: return Kind::kSignature;
        case kDigitalSignature | kKeyEncipherment: return Kind::kSignatureAndKeyEncipherment;
        default: return Kind::kOther;
    }
}

int BasicConstraints::decode(const OctetArray& der) {
    asnSequence fields;
    const int result = fields.doASNDecoding(der);
    if (result == kAsnEmptySequence) return result;
    if (result != kDecoded || !decodeInto(cA_, fields.getElement(0))) return kDecodeFailed;
    if (fields.getElementCount() != 2) return kDecoded;
    pathLenConstraint_ = decodeAs<asnInteger>(fields.getElement(1));
    return decodeResult(hasPathLenConstraint());
}

int PolicyConstraints::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    for (const OctetArray& field : fields->elements()) {
        switch (contextNumberOf(field)) {
            case 0: requireExplicitPolicy_ = decodeAs<SkipCerts>(field); break;
            case 1: inhibitPolicyMapping_ = decodeAs<SkipCerts>(field); break;
            default: break;
        }
    }
    return kDecoded;
}

int ExtKeyUsageSyntax::decode(const OctetArray& der) {
    const auto list = decodeSequence(der, 1, kX509Capacity);
    if (!list) return kDecodeFailed;
    for (const OctetArray& element : list->elements()) {
        if (!decodeInto(purposes_.emplace_back(), element)) return kDecodeFailed;
    }
    return kDecoded;
}

std::string ExtKeyUsageSyntax::getKeyPurposeId(int index) const {
    return index >= 0 && index < getCount() ? purposes_[index].getOIDValue() : std::string();
}

int AuthorityKeyIdentifier::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    for (const OctetArray& field : fields->elements()) {
        switch (contextNumberOf(field)) {
            case 0: keyIdentifier_ = decodeAs<KeyIdentifier>(field); break;
            case 1: authorityCertIssuer_ = implicitUnwrap<asnSequence>(field); break;
            case 2: authorityCertSerialNumber_ = decodeAs<CertificateSerialNumber>(field); break;
            default: break;
        }
    }
    return kDecoded;
}

}  // namespace vrpki
