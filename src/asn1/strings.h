#pragma once

#include "asn1/asnObject.h"

// The character strings. Callers are given CP949, so the two that carry Unicode can convert.
namespace vrpki {

class asnUTF8String : public asnUniversal<der::kUtf8String> {
public:
    int doASNDecoding(const OctetArray& der) { return der.empty() ? kDecoded : decodeTLV(der); }

    // Decodes the input if it can, then converts the content in place; returns 0.
    // Each byte of a character other than ASCII, Hangul and a few wide forms becomes '?'.
    int decodeToCP949(const OctetArray& der);
};

class asnPrintableString : public asnUniversal<der::kPrintableString> {
public:
    // A text with a character outside the type's set, or of more than 127, changes nothing.
    void setPrintableStringValue(std::string_view text);
};

class asnT61String : public asnUniversal<der::kT61String> {};

class asnIA5String : public asnUniversal<der::kIa5String> {};

class asnBMPString : public asnUniversal<der::kBmpString> {
public:
    // As asnUTF8String's; each character other than ASCII and Hangul becomes '?'.
    int decodeToCP949(const OctetArray& der);

    std::string getBMPStringValue() const { return getStringValue(); }
};

}  // namespace vrpki
