#pragma once

#include <optional>
#include <string>

#include "asn1/OctetArray.h"

namespace vrpki {

// The validity of a certificate or the life of a CRL. Both ends are Korean time in fourteen digits,
// and such texts compare as their moments do.
struct ValidityPeriod {
    // Nothing unless both ends are a UTCTime that names a moment.
    static std::optional<ValidityPeriod> between(const OctetArray& start, const OctetArray& end);
    static std::optional<ValidityPeriod> ofValidity(const OctetArray& validity);

    // The start belongs to the period and the end does not. The time has 12 or 14 digits.
    [[nodiscard]] bool contains(std::string_view time) const;

    std::string start;
    std::string end;
};

// Puts the century before a text that has none: "20" for a year below 50, else "19".
std::string NormalizeTimeText(std::string_view time);

}  // namespace vrpki
