#include "asn1/values.h"

namespace vrpki {
namespace {

OctetArray prefixed(uint8_t first, const OctetArray& rest) {
    return OctetArray::join({&first, 1}, {&rest, 1});
}

}  // namespace

void asnBoolean::setBooleanValue(int value) {
    if (value == 0 || value == 1) setValue(prefixed(value ? 0xFF : 0x00, {}));
}

void asnInteger::setIntegerValue(int value) {
    if (value < 0) return;
    const OctetArray magnitude = intToBytes(value);
    setValue(magnitude.bytes()[0] & 0x80 ? prefixed(0, magnitude) : magnitude);
}

void asnBitString::setValue(const OctetArray& bits, int unusedBits) {
    asnObject::setValue(bits.empty() ? bits : prefixed(static_cast<uint8_t>(unusedBits), bits));
}

void asnBitString::setBitStringValue(const uint8_t* bits, int length, int unusedBits) {
    if (bits && length > 0) setValue(OctetArray::borrow(Bytes(bits, length)), unusedBits);
}

OctetArray asnBitString::getBitStringValue() const {
    const OctetArray& content = getValue();
    return content.empty() ? OctetArray() : content.slice(content.bytes().subspan(1));
}

OctetArray asnNull::doASNEncoding() {
    setContent({});
    return encodeTLV();
}

int asnElementList::doASNDecoding(const OctetArray& der) {
    const int result = asnObject::doASNDecoding(der);
    if (result != kDecoded || getElementCount() > 0) return result;
    return getUniversalTag() == der::kSet ? kAsnEmpty : kAsnEmptySequence;
}

OctetArray asnElementList::getElement(int index) const {
    Bytes found;
    for (const der::Element& element : der::Reader(getValue())) {
        if (index-- < 0) break;
        found = element.encoding;
    }
    return getValue().slice(found);
}

int asnTypeValue::doASNDecoding(const OctetArray& der) {
    if (!der.empty()) return decodeTLV(der, TagRule::kAny);
    debugPrint("[asnTypeValue::doASNDecoding] - data is invalid\n");
    return kDecodeFailed;
}

uint8_t asnTypeValue::getTag() const {
    const uint8_t tag = getDecodedTag();
    return (tag & 0xC0) == der::kContext ? tag & (der::kContext | der::kConstructed) : tag;
}

OctetArray encodeInteger(int value) {
    asnInteger integer;
    integer.setIntegerValue(value);
    return integer.doASNEncoding();
}

OctetArray encodeOid(std::string_view text) {
    asnObjectIdentifier identifier;
    return identifier.setOIDValue(text) ? identifier.doASNEncoding() : OctetArray();
}

OctetArray encodeBitString(const OctetArray& bits) {
    return encodeElement(der::kBitString, prefixed(0, bits));
}

OctetArray bitsOf(const OctetArray& der) {
    asnBitString value;
    value.decodeTLV(der);
    return value.getBitStringValue();
}

}  // namespace vrpki
