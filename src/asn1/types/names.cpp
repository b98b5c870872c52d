#include "asn1/types/names.h"

#include "asn1/strings.h"

namespace vrpki {
namespace {

// By tag number. Only the directoryName is tagged explicitly.
constexpr std::array kUnwraps = {
    implicitUnwrap<asnSequence>,         implicitUnwrap<asnIA5String>,
    implicitUnwrap<asnIA5String>,        implicitUnwrap<asnSequence>,
    explicitUnwrap<asnSequence>,         implicitUnwrap<asnSequence>,
    implicitUnwrap<asnIA5String>,        implicitUnwrap<asnOctetString>,
    implicitUnwrap<asnObjectIdentifier>,
};

}  // namespace

int GeneralName::decode(const OctetArray& der) {
    const int number = contextNumberOf(der);
    if (number < 0 || number >= std::ssize(kUnwraps) || !der::readExactly(der))
        return kDecodeFailed;
    setValue(kUnwraps[number](der), static_cast<Kind>(number + 1));
    return kDecoded;
}

OctetArray GeneralName::encode() const {
    if (kind_ == Kind::kNone) return value_;
    const int number = static_cast<int>(kind_) - 1;
    return kind_ == Kind::kDirectoryName ? explicitTag(number, value_)
                                         : implicitTag(number, value_);
}

void GeneralName::setValue(const OctetArray& der, Kind kind) {
    value_ = der;
    kind_ = kind;
}

}  // namespace vrpki
