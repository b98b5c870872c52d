#pragma once

#include "asn1/strings.h"
#include "asn1/types/structure.h"

// What the messages of CMP (RFC 2510) share. All are structure classes; the client encodes only
// requests and decodes only replies.
namespace vrpki {

using CmpList = SequenceOf<20>;

// Fields that are tagged [0], [1] and so on, each with the unwrap that reads it.
struct TaggedField {
    OctetArray& der;
    OctetArray (*unwrap)(const OctetArray& element);
};

// Reads at most `count` elements, from the index `first` on, into the fields that their tags name.
// Each must hold elements of its own; one that names no field is skipped.
[[nodiscard]] bool decodeTaggedFields(const asnSequence& sequence, int first, int count,
                                      std::initializer_list<TaggedField> fields);

// Unlike getElement, empty beyond the last element.
inline OctetArray elementAt(const asnSequence& sequence, int index) {
    return index < sequence.getElementCount() ? sequence.getElement(index) : OctetArray();
}

// The elements from the index `first` on.
asnElementList::Elements elementsFrom(const asnSequence& sequence, int first);

// Whether a field that stays DER is absent or can be read as a Type.
template <class Type>
bool isAbsentOr(const OctetArray& der) {
    return der.empty() || decodeAs<Type>(der);
}

// PKIFreeText ::= SEQUENCE OF UTF8String
class stPKIFreeText {
public:
    int decode(const OctetArray& der) { return strings_.decode(der); }
    int decodeWithConversion(const OctetArray& der);  // the texts are then given in CP949

    // Empty for an element that is no UTF8String.
    OctetArray getText(int index) const;

private:
    CmpList strings_;
    bool converts_ = false;
};

// PKIStatusInfo ::= SEQUENCE {
//     status PKIStatus, statusString PKIFreeText OPTIONAL, failInfo PKIFailureInfo OPTIONAL }
class stPKIStatusInfo {
public:
    int decode(const OctetArray& der);

    // Neither holds for a status that is no INTEGER. Even grantedWithMods counts as a refusal.
    [[nodiscard]] bool isGranted() const;
    bool isRefused() const { return decodeAs<asnInteger>(status_) && !isGranted(); }

    const OctetArray& getStatus() const { return status_; }
    bool hasStatusString() const { return !statusString_.empty(); }
    const OctetArray& getStatusString() const { return statusString_; }
    bool hasFailInfo() const { return !failInfo_.empty(); }

private:
    OctetArray status_;
    OctetArray statusString_;
    OctetArray failInfo_;
};

class PKIStatusInfos : public CmpList {};

}  // namespace vrpki
