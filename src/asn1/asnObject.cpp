#include "asn1/asnObject.h"

namespace vrpki {
namespace {

bool isKnownTag(uint8_t tag) {
    switch (tag) {
        case der::kBoolean:
        case der::kInteger:
        case der::kBitString:
        case der::kOctetString:
        case der::kNull:
        case der::kObjectIdentifier:
        case der::kEnumerated:
        case der::kUtf8String:
        case der::kPrintableString:
        case der::kT61String:
        case der::kIa5String:
        case der::kUtcTime:
        case der::kGeneralizedTime:
        case der::kBmpString:
        case der::kSequence:
        case der::kSet: return true;
        default: return tag >= der::kContext;
    }
}

}  // namespace

void asnObject::setTagging(asnTagMode mode, int number) {
    tagMode_ = mode;
    contextNumber_ = number;
}

void asnObject::resolveTagging(asnTagMode mode) {
    if (mode != asnTagMode::kImplicit && mode != asnTagMode::kExplicit) return;
    const int number = contextNumber_;
    if (mode == asnTagMode::kExplicit) decodeTLV(content_);
    setTagging(mode, number);
}

void asnObject::setValue(const OctetArray& value) {
    if (!value.empty() || value.isOversized()) content_ = value;
}

void asnObject::setValueBytes(const uint8_t* bytes, int length) {
    if (bytes && length > 0) content_.setData(bytes, length);
}

OctetArray asnObject::encodeTLV() const {
    switch (tagMode_) {
        case asnTagMode::kImplicit: return implicitTag(contextNumber_, encodeUniversalTLV());
        case asnTagMode::kExplicit: return explicitTag(contextNumber_, encodeUniversalTLV());
        default: return encodeUniversalTLV();
    }
}

int asnObject::decodeTLV(const OctetArray& der) {
    return decodeTLV(der, TagRule::kOwnOrContext);
}

int asnObject::decodeTLV(const OctetArray& der, TagRule rule) {
    if (der.empty()) return kAsnEmpty;
    const auto element = der::read(der);
    if (!element) return kAsnBadLength;

    decodedTag_ = element->tag;
    if (rule == TagRule::kOwnOrContext && decodedTag_ != universalTag_ &&
        decodedTag_ < der::kContext) {
        return kAsnBadTag;
    }
    if (element->encoding.size() != der.size()) return kAsnBadLength;

    content_ = der.slice(element->content);
    classifyTag(decodedTag_);
    return kDecoded;
}

void asnObject::classifyTag(uint8_t tag) {
    if (tag >= der::kBoolean && tag <= der::kSet) {
        setTagging(asnTagMode::kUntagged, der::kNoContextNumber);
    } else if (const int number = der::contextNumber(tag); number != der::kNoContextNumber) {
        setTagging(asnTagMode::kUnresolved, number);
    }
}

int asnObject::getElementCount() const {
    int count = 0;
    der::Reader reader(content_);
    for (const der::Element& element : reader) {
        if (!isKnownTag(element.tag)) return 0;
        ++count;
    }
    return reader.atEnd() ? count : 0;
}

int asnObject::addElement(const OctetArray& element) {
    if (element.isOversized()) content_ = element;
    if (!element.empty()) content_.extend(element);
    return 0;
}

OctetArray asnObject::intToBytes(uint32_t value) {
    std::array<uint8_t, sizeof value> word{};
    storeBigEndian(word.data(), value);
    Bytes minimal = word;
    while (minimal.size() > 1 && minimal.front() == 0) minimal = minimal.subspan(1);
    return OctetArray(minimal);
}

uint32_t asnObject::bytesToInt(Bytes bytes) {
    uint32_t value = 0;
    for (const uint8_t byte : bytes) value = value << 8 | byte;
    return value;
}

}  // namespace vrpki
