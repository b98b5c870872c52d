#pragma once

#include "asn1/asnObject.h"

// The universal types, but for the character strings (strings.h) and the times (times.h).
namespace vrpki {

class asnBoolean : public asnUniversal<der::kBoolean> {
public:
    void setBooleanValue(int value);  // anything but 0 and 1 changes nothing
    bool getBooleanValue() const { return !getValue().empty() && getValue().bytes()[0] != 0; }
};

// Big numbers go in and out as content bytes, through setValue and getValue.
class asnInteger : public asnUniversal<der::kInteger> {
public:
    void setIntegerValue(int value);  // a negative value changes nothing
    uint32_t getIntegerValue() const { return bytesToInt(getValue()); }  // unsigned, modulo 2^32
};

class asnEnumerated : public asnInteger {
public:
    asnEnumerated() { setUniversalTag(der::kEnumerated); }
};

class asnBitString : public asnUniversal<der::kBitString> {
public:
    // Empty bits change nothing.
    void setValue(const OctetArray& bits, int unusedBits);
    void setBitStringValue(const uint8_t* bits, int length, int unusedBits);

    OctetArray getBitStringValue() const;
    int getUnusedBits() const { return getValue().empty() ? 0 : getValue().bytes()[0]; }
};

class asnOctetString : public asnUniversal<der::kOctetString> {};

class asnNull : public asnUniversal<der::kNull> {
public:
    OctetArray doASNEncoding();
};

class asnObjectIdentifier : public asnUniversal<der::kObjectIdentifier> {
public:
    // What an identifier reads as when it is beyond this class: a first subidentifier of several
    // bytes, an arc of 2^31 or more, or a text of more than 29 characters.
    static constexpr std::string_view kUnreadable = "ERROR";

    // Dotted text of 2 to 10 arcs below 2^31 and at most 63 characters. Any other changes nothing
    // and gives false.
    bool setOIDValue(std::string_view text);

    std::string getOIDValue() const;
    OctetArray getOIDText() const { return OctetArray(getOIDValue()); }
};

// What SEQUENCE and SET share: a content that is a list of elements.
class asnElementList : public asnObject {
public:
    // As asnObject's, but a list whose element count is 0 fails, with its content taken.
    int doASNDecoding(const OctetArray& der);

    // An index beyond the list gives the last element. Each call walks from the start, so a loop
    // uses elements() instead.
    OctetArray getElement(int index) const;

    class Iterator {
    public:
        explicit Iterator(const OctetArray& content)
            : content_(&content), reader_(content), element_(reader_.next()) {}

        OctetArray operator*() const { return content_->slice(element_->encoding); }
        void operator++() { element_ = reader_.next(); }
        bool operator==(std::default_sentinel_t) const { return !element_; }

    private:
        const OctetArray* content_;
        der::Reader reader_;
        std::optional<der::Element> element_;
    };

    struct Elements {
        Iterator begin() const { return Iterator(content); }
        static std::default_sentinel_t end() { return {}; }

        OctetArray content;
    };

    // The encodings of all elements, in one pass.
    Elements elements() const { return {getValue()}; }

protected:
    using asnObject::asnObject;
};

class asnSequence : public asnElementList {
public:
    asnSequence() : asnElementList(der::kSequence) {}
};

class asnSet : public asnElementList {
public:
    asnSet() : asnElementList(der::kSet) {}
};

// ANY. It has no universal tag until setUniversalTag gives it one.
class asnTypeValue : public asnObject {
public:
    int doASNDecoding(const OctetArray& der);

    // The decoded tag; of a context tag only the class and the constructed bit.
    uint8_t getTag() const;
};

// The encodings of single values.
OctetArray encodeInteger(int value);
OctetArray encodeOid(std::string_view text);  // empty when setOIDValue refuses the text

OctetArray encodeBitString(const OctetArray& bits);  // of whole bytes

inline OctetArray encodeOctetString(const OctetArray& value) {
    return encodeElement(der::kOctetString, value);
}

inline OctetArray encodeNull() {
    static constexpr uint8_t kEncoding[] = {der::kNull, 0};
    return OctetArray::borrow(kEncoding);
}

// The bits of a BIT STRING's encoding; empty for anything else.
OctetArray bitsOf(const OctetArray& der);

}  // namespace vrpki
