#pragma once

#include <climits>

#include "asn1/values.h"

// What all structure classes are built from.
//
// A structure class holds the fields of one ASN.1 type. decode() fills a fresh object and returns
// kDecoded or kDecodeFailed; after a failure the object is of no use. encode() exists where the
// library writes the type. A field of a universal type is read and set as its value, an identifier
// as dotted text; any other field stays DER, tag and length included, until someone needs its
// inside, and is empty when absent.
namespace vrpki {

constexpr int decodeResult(bool decoded) {
    return decoded ? kDecoded : kDecodeFailed;
}

// Decodes into a value, a structure or a field that stays DER; false when that fails.
template <class Type>
bool decodeInto(Type& object, const OctetArray& der) {
    if constexpr (std::is_same_v<Type, OctetArray>) {
        object = der;
        return true;
    } else if constexpr (std::is_base_of_v<asnObject, Type>) {
        return object.doASNDecoding(der) == kDecoded;
    } else {
        return object.decode(der) == kDecoded;
    }
}

template <class Type>
[[nodiscard]] std::optional<Type> decodeAs(const OctetArray& der) {
    std::optional<Type> object(std::in_place);
    if (!decodeInto(*object, der)) object.reset();
    return object;
}

// A SEQUENCE of `least` to `most` elements.
[[nodiscard]] inline std::optional<asnSequence> decodeSequence(const OctetArray& der, int least = 1,
                                                               int most = INT_MAX) {
    std::optional<asnSequence> sequence(std::in_place);
    const int count = sequence->decodeTLV(der) == kDecoded ? sequence->getElementCount() : 0;
    if (count == 0 || count < least || count > most) sequence.reset();
    return sequence;
}

// A SEQUENCE of exactly these fields.
template <class... Fields>
int decodeFields(const OctetArray& der, Fields&... fields) {
    const auto sequence = decodeSequence(der, sizeof...(fields), sizeof...(fields));
    int index = 0;
    return decodeResult(sequence && (decodeInto(fields, sequence->getElement(index++)) && ...));
}

// The same, but a field that does not decode merely stays empty.
template <class... Fields>
int decodeLeniently(const OctetArray& der, Fields&... fields) {
    const auto sequence = decodeSequence(der, sizeof...(fields), sizeof...(fields));
    int index = 0;
    if (sequence) (decodeInto(fields, sequence->getElement(index++)), ...);
    return decodeResult(sequence.has_value());
}

// The content of an OPTIONAL value; empty when it is absent.
template <class Value>
OctetArray valueOf(const std::optional<Value>& field) {
    return field ? field->getValue() : OctetArray();
}

// The n of an element tagged [n]; der::kNoContextNumber for any other.
inline int contextNumberOf(const OctetArray& element) {
    return der::contextNumber(der::tagOf(element));
}

namespace detail {

template <class Value>
OctetArray unwrap(const OctetArray& element, asnTagMode mode) {
    Value value;
    value.decodeTLV(element);
    value.resolveTagging(mode);
    return value.encodeUniversalTLV();
}

}  // namespace detail

// The element's content under the universal tag of Value.
template <class Value>
OctetArray implicitUnwrap(const OctetArray& element) {
    return detail::unwrap<Value>(element, asnTagMode::kImplicit);
}

// The same, but where that content is one Value or one context-tagged element, the content of that.
template <class Value>
OctetArray explicitUnwrap(const OctetArray& element) {
    return detail::unwrap<Value>(element, asnTagMode::kExplicit);
}

// SEQUENCE OF or SET OF, of at most Capacity elements, which stay DER and keep their order.
// Empty, it encodes but does not decode.
template <class List, int Capacity>
class Collection {
public:
    Collection() = default;
    explicit Collection(const OctetArray& der) { decode(der); }

    int decode(const OctetArray& der) {
        List list;
        const int count = list.decodeTLV(der) == kDecoded ? list.getElementCount() : 0;
        if (count == 0 || count > Capacity) return kDecodeFailed;
        list_ = std::move(list);
        count_ = count;
        return kDecoded;
    }

    OctetArray encode() const { return list_.encodeUniversalTLV(); }

    // False, and nothing is stored, when the collection is full.
    bool addElement(const OctetArray& element) {
        if (count_ == Capacity) return false;
        list_.addElement(element);
        ++count_;
        return true;
    }

    int getCount() const { return count_; }

    // Empty outside the count.
    OctetArray getElement(int index) const {
        return index < count_ ? list_.getElement(index) : OctetArray();
    }

    asnElementList::Iterator begin() const { return asnElementList::Iterator(list_.getValue()); }
    static std::default_sentinel_t end() { return {}; }

private:
    List list_;
    int count_ = 0;
};

inline constexpr int kX509Capacity = 20;
inline constexpr int kPkcsCapacity = 10;

template <int Capacity>
using SequenceOf = Collection<asnSequence, Capacity>;

template <int Capacity>
using SetOf = Collection<asnSet, Capacity>;

// SEQUENCE { OBJECT IDENTIFIER, ANY }, the shape of many types; each names the fields in its own
// way. Further elements are ignored, and a missing value reads as the identifier's own DER.
class TypeAndValue {
public:
    int decode(const OctetArray& der) {
        const auto fields = decodeSequence(der);
        if (!fields || !decodeInto(type_, fields->getElement(0))) return kDecodeFailed;
        value_ = fields->getElement(1);
        return kDecoded;
    }

    OctetArray encode() const { return encodeSequence({type_.doASNEncoding(), value_}); }

protected:
    asnObjectIdentifier type_;
    OctetArray value_;
};

}  // namespace vrpki
