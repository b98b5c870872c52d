#pragma once

#include "pki/certificates.h"

namespace vrpki {

// Why a CRL could not answer for a certificate.
enum class CrlFault {
    kNone = 0,
    kTbsCertificateNoSequence = -1,
    kWrongVersion = -60104,  // the number that a certificate's version gets too
    kCrlUnreadable = -60202,
    kTbsCertListUnreadable = -60203,
    kOutsideUpdatePeriod = -60205,
    kExtensionsUnreadable = -60207,
    kIssuingPointUnreadable = -60208,
    kCertificateUnreadable = -60209,
    kTbsCertificateUnreadable = -60210,
    kNoExtensions = -60211,
    kSeveralDistributionPoints = -60212,
    kUnnamedDistributionPoint = -60213,
    kCaWithoutExtensions = -60214,
    kOtherIssuer = -60215,
    kOtherDistributionPoint = -60216,
    kCaKeyUsage = -60217,
    kNothingRecovered = -60218,
    kSignatureAlgorithm = -60219,
    kNoDigestInfo = -60220,
    kWrongDigest = -60221,
    kDeltaCrl = -60222,
    kOtherKindOfCertificate = -60223,
    kOnlySomeReasons = -60224,
    kIndirectCrl = -60225,
    kEntriesUnreadable = -60226,
    kUnknownCriticalExtension = -60227,
    kRsaFailed = -60229,
    kTimesUnreadable = -60230,
    kCaKeyUsageUnreadable = -60231,
    kCaKeyUnreadable = -60232,
};

// Looks a certificate up in a CRL, once the CRL has proved to be its CA's, in date, meant for it
// and complete for it.
class CtCertificateList {
public:
    static constexpr int kNotRevoked = 0;

    // Returns kNotRevoked; or the reason of the revocation, -1 (unspecified) or 1 to 10, which is
    // also written to `reason`; or a CrlFault. The time is Korean time in twelve or fourteen
    // digits.
    [[nodiscard]] int checkCertificateAgainstCrl(const DecodedCertificate& certificate,
                                                 const OctetArray& crl,
                                                 const DecodedCertificate& ca,
                                                 std::string_view time, int& reason);

    // The DER of a Time; empty unless the last check found the certificate listed.
    const OctetArray& getRevocationDate() const { return revocationDate_; }

private:
    OctetArray revocationDate_;
};

}  // namespace vrpki
