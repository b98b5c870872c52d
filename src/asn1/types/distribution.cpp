#include "asn1/types/distribution.h"

namespace vrpki {

int DistributionPoint::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    for (const OctetArray& field : fields->elements()) {
        switch (contextNumberOf(field)) {
            case 0: {
                const auto wrapper = decodeSequence(field);
                if (!wrapper) return kDecodeFailed;
                distributionPoint_ = wrapper->getElement(0);
                break;
            }
            case 1: reasons_ = field; break;
            case 2: cRLIssuer_ = explicitUnwrap<asnSequence>(field); break;
            default: break;
        }
    }
    return kDecoded;
}

void ReasonFlags::setReason(int reason) {
    constexpr int kLastReason = 8;
    if (reason >= 0 && reason <= kLastReason) reason_ = reason;
}

OctetArray ReasonFlags::encode() const {
    asnBitString flags;
    if (reason_) {
        const int bit = *reason_ % 8;
        std::array<uint8_t, 2> bytes{};
        bytes[*reason_ / 8] = static_cast<uint8_t>(0x80 >> bit);
        flags.setBitStringValue(bytes.data(), *reason_ / 8 + 1, 7 - bit);
    }
    return flags.doASNEncoding();
}

int DistributionPointName::decode(const OctetArray& der) {
    if (!der::readExactly(der)) return kDecodeFailed;
    switch (contextNumberOf(der)) {
        case 0:
            value_ = explicitUnwrap<asnSequence>(der);
            kind_ = Kind::kFullName;
            return kDecoded;
        case 1:
            value_ = explicitUnwrap<asnSet>(der);
            kind_ = Kind::kNameRelativeToCrlIssuer;
            return kDecoded;
        default: return kDecodeFailed;
    }
}

// The numbers rise from field to field, which also keeps out an element without one.
int issuingDistributionPoint::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    int last = der::kNoContextNumber;
    for (const OctetArray& field : fields->elements()) {
        const int number = contextNumberOf(field);
        if (number <= last) return kDecodeFailed;
        last = number;
        switch (number) {
            case 0: distributionPoint_ = contentOf(field); break;
            case 3: hasOnlySomeReasons_ = true; break;
            case kUserCerts:
            case kCaCerts:
            case kIndirect:
            case kAttributeCerts: {
                asnBoolean& flag = flags_[number];
                if (!decodeInto(flag, explicitUnwrap<asnBoolean>(field)) ||
                    flag.getValue().size() != 1) {
                    return kDecodeFailed;
                }
                break;
            }
            default: return kDecodeFailed;
        }
    }
    return kDecoded;
}

}  // namespace vrpki
