#pragma once

#include "asn1/OctetArray.h"
#include "asn1/der.h"

// Encodings made of other encodings. An empty part is an absent member and adds nothing.
namespace vrpki {

// The parts under one tag; OctetArray::oversized() when they reach der::kLengthLimit.
OctetArray encodeElement(uint8_t tag, std::span<const OctetArray> parts);

inline OctetArray encodeElement(uint8_t tag, const OctetArray& content) {
    return encodeElement(tag, {&content, 1});
}

inline OctetArray encodeSequence(std::initializer_list<OctetArray> members) {
    return encodeElement(der::kSequence, members);
}

// In the order given: nothing here sorts a SET.
inline OctetArray encodeSet(std::initializer_list<OctetArray> members) {
    return encodeElement(der::kSet, members);
}

// An encoding as [number] IMPLICIT and as [number] EXPLICIT; an absent one stays absent.
OctetArray implicitTag(int number, const OctetArray& encoding);
OctetArray explicitTag(int number, const OctetArray& encoding);

// The content of one whole element, whatever its tag; empty for anything else.
OctetArray contentOf(const OctetArray& encoding);

}  // namespace vrpki
