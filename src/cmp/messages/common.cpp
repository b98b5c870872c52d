#include "cmp/messages/common.h"

namespace vrpki {

bool decodeTaggedFields(const asnSequence& sequence, int first, int count,
                        std::initializer_list<TaggedField> fields) {
    for (const OctetArray& element : elementsFrom(sequence, first)) {
        if (count-- == 0) break;
        if (!decodeSequence(element)) return false;
        const int number = contextNumberOf(element);
        if (number < 0 || number >= std::ssize(fields)) continue;
        const TaggedField& field = std::data(fields)[number];
        field.der = field.unwrap(element);
    }
    return true;
}

asnElementList::Elements elementsFrom(const asnSequence& sequence, int first) {
    Bytes rest = sequence.getValue();
    for (const der::Element& element : der::Reader(rest)) {
        if (first-- == 0) break;
        rest = rest.subspan(element.encoding.size());
    }
    return {sequence.getValue().slice(rest)};
}

int stPKIFreeText::decodeWithConversion(const OctetArray& der) {
    converts_ = true;
    return decode(der);
}

OctetArray stPKIFreeText::getText(int index) const {
    asnUTF8String text;
    const OctetArray element = strings_.getElement(index);
    converts_ ? text.decodeToCP949(element) : text.doASNDecoding(element);
    return text.getValue();
}

int stPKIStatusInfo::decode(const OctetArray& der) {
    const auto fields = decodeSequence(der);
    if (!fields) return kDecodeFailed;
    status_ = fields->getElement(0);
    for (const OctetArray& field : elementsFrom(*fields, 1)) {
        if (der::tagOf(field) == der::kSequence) statusString_ = field;
        if (der::tagOf(field) == der::kBitString) failInfo_ = field;
    }
    return kDecoded;
}

// Not by getIntegerValue, to which an empty INTEGER and 2^32 are zero too.
bool stPKIStatusInfo::isGranted() const {
    const OctetArray status = valueOf(decodeAs<asnInteger>(status_));
    return !status.empty() && std::ranges::all_of(status.bytes(), std::logical_not());
}

}  // namespace vrpki
