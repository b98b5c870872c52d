#include "asn1/encoding.h"

namespace vrpki {

OctetArray encodeElement(uint8_t tag, std::span<const OctetArray> parts) {
    size_t length = 0;
    for (const OctetArray& part : parts) {
        length += part.size();
        if (part.isOversized() || length >= der::kLengthLimit) return OctetArray::oversized();
    }
    return OctetArray::join(der::Header(tag, length).bytes(), parts);
}

OctetArray implicitTag(int number, const OctetArray& encoding) {
    if (encoding.empty()) return encoding;
    const bool constructed = der::tagOf(encoding) & der::kConstructed;
    return encodeElement(constructed ? der::constructedTag(number) : der::primitiveTag(number),
                         contentOf(encoding));
}

OctetArray explicitTag(int number, const OctetArray& encoding) {
    return encoding.empty() ? encoding : encodeElement(der::constructedTag(number), encoding);
}

OctetArray contentOf(const OctetArray& encoding) {
    const auto element = der::readExactly(encoding);
    return element ? encoding.slice(element->content) : OctetArray();
}

}  // namespace vrpki
