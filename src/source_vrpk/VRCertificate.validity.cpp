// Whether a certificate or a CRL is in date.

#include <cstring>

#include "asn1/times.h"
#include "pki/ValidityPeriod.h"
#include "platform/clock.h"
#include "source_vrpk/VRUtil.h"
#include "source_vrpk/validity.h"
#include "text/ascii.h"
#include "text/format.h"

namespace vrpki {
namespace {

uint32_t checkPeriod(CoreCall& call, const std::optional<ValidityPeriod>& period,
                     const Error& notYetValid, const Error& expired) {
    if (!period) return call.fail(errors::kDecodingFailed);
    const std::string now = presentKoreanTime();
    if (period->start > now) {
        return call.fail(notYetValid.code, format(notYetValid.message, displayTime(period->start),
                                                  displayTime(period->end), displayTime(now)));
    }
    if (period->end >= now) return kOk;
    return call.fail(expired.code,
                     format(expired.message, displayTime(period->end), displayTime(now)));
}

std::optional<ValidityPeriod> periodOfCrl(const OctetArray& crl) {
    const auto tbs = tbsCertListOf(crl);
    if (!tbs) return {};
    return ValidityPeriod::between(tbs->getThisUpdate(), tbs->getNextUpdate());
}

}  // namespace

std::string presentKoreanTime() {
    return koreanTimeText(platform::currentTime());
}

uint32_t checkValidity(CoreCall& call, const DecodedCertificate& certificate) {
    return checkPeriod(call, ValidityPeriod::ofValidity(certificate.tbs().getValidity()),
                       errors::kCertificateNotYetValid, errors::kCertificateExpired);
}

uint32_t checkCrlValidity(CoreCall& call, const OctetArray& crl) {
    return checkPeriod(call, periodOfCrl(crl), errors::kCrlNotYetValid, errors::kCrlExpired);
}

}  // namespace vrpki

using namespace vrpki;

uint32_t VRPK_ChkCertValidity(ApiContext** handle, const uint8_t* der, uint32_t length,
                              uint32_t periodOf) {
    return coreCall(handle, [&](CoreCall& call) {
        if (anyNull(der)) return call.fail(errors::kInvalidParameter);
        const OctetArray bytes = input(der, length);
        return periodOf == VRPK_PERIOD_OF_CERT ? checkValidity(call, DecodedCertificate(bytes))
                                               : checkCrlValidity(call, bytes);
    });
}

int32_t VRPK_StrTime2Timet(const char* text, int64_t* seconds) {
    if (anyNull(text, seconds) || std::strlen(text) != kLongTimeDigits) return -1;
    const auto field = [digits = std::string_view(text)](size_t position, size_t size) {
        return leadingNumber(digits.substr(position, size));
    };
    std::tm local{};
    local.tm_year = field(0, 4) - 1900;
    local.tm_mon = field(4, 2) - 1;
    local.tm_mday = field(6, 2);
    local.tm_hour = field(8, 2);
    local.tm_min = field(10, 2);
    local.tm_sec = field(12, 2);
    *seconds = asnObject::makeTime(local);
    return 0;
}
