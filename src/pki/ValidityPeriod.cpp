/*
 * Turns a pair of encoded UTCTimes into fourteen-digit texts and tests whether a time lies between
 * them. An unreadable time becomes an empty text, for which between returns nothing.
 */
#include "pki/ValidityPeriod.h"

#include "asn1/times.h"
#include "asn1/types/certificate.h"

namespace vrpki {
namespace {

std::string momentOf(const OctetArray& der) {
    const auto time = decodeAs<asnUTCTime>(der);
    return time ? time->getLongTimeText() : std::string();
}

}  // namespace

std::optional<ValidityPeriod> ValidityPeriod::between(const OctetArray& start,
                                                      const OctetArray& end) {
    ValidityPeriod period{momentOf(start), momentOf(end)};
    if (period.start.empty() || period.end.empty()) return {};
    return period;
}

std::optional<ValidityPeriod> ValidityPeriod::ofValidity(const OctetArray& validity) {
    const auto times = decodeAs<Validity>(validity);
    if (!times) return {};
    return between(times->getNotBefore(), times->getNotAfter());
}

bool ValidityPeriod::contains(std::string_view time) const {
    // Both sides need fourteen digits, or the text comparison would not follow time. With an end
    // of 20250101000000, "250101000000" is already outside. No zone is converted, so the caller
    // passes Korean time.
    const std::string moment = NormalizeTimeText(time);
    return start <= moment && moment < end;
}

std::string NormalizeTimeText(std::string_view time) {
    if (time.size() > kShortTimeDigits) return std::string(time);
    // The comparison is by text: "491231235959" sorts below "50" and gets "20", while
    // "500101000000" sorts above it, being longer, and gets "19".
    return std::string(time < "50" ? "20" : "19").append(time);
}

}  // namespace vrpki
