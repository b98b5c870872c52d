#pragma once

#include "asn1/asnObject.h"

// Times travel in UTC and are shown as Korean time, in a text of twelve digits (YYMMDDhhmmss) or
// fourteen (YYYYMMDDhhmmss). The machine's own zone plays no part.
namespace vrpki {

inline constexpr size_t kShortTimeDigits = 12;
inline constexpr size_t kLongTimeDigits = 14;

// The fields of a text of twelve or fourteen digits that names a real moment.
// A two-digit year below 50 is 20YY, any other 19YY.
std::optional<std::tm> parseTimeText(std::string_view digits);

// The year in full, then two digits for each other field.
std::string longTimeText(const std::tm& fields);

// The Korean time of a count of seconds since 1970, as a long text.
std::string koreanTimeText(int64_t time);

// In both classes, what follows the digits is ignored, and a content that names no moment gives an
// empty text.

class asnUTCTime : public asnUniversal<der::kUtcTime> {
public:
    std::string getUTCTimeValue() const { return getLongTimeText().erase(0, 2); }  // twelve digits
    OctetArray getTimeText() const { return OctetArray(getUTCTimeValue()); }

    // With the century, which twelve digits lose where Korea has already entered 2050.
    std::string getLongTimeText() const;
};

class asnGeneralizedTime : public asnUniversal<der::kGeneralizedTime> {
public:
    OctetArray getTimeText() const;  // fourteen digits

    // The digits are stored as they are, with a 'Z' after them; none change nothing.
    void setValue(const OctetArray& digits);
    void setTimeValue(std::string_view digits) { setValue(OctetArray::borrow(asBytes(digits))); }
    void setCurrentTime();
};

}  // namespace vrpki
