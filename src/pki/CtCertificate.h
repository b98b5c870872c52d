#pragma once

#include "pki/certificates.h"

namespace vrpki {

// What a certificate is taken for. The type decides which issuer, key usage and basic constraints
// it must have; any other number goes with every issuer and with no key usage.
enum class CertificateTypeCode {
    kEndEntity = 1,  // under a subordinate CA, with any key usage
    kSubordinateCa = 2,
    kRoot = 3,
    kOcspSignerUnderRoot = 4,
    kTimeStamperUnderCa = 5,
    kTimeStamperUnderRoot = 6,
    kKeyEncipherment = 7,
};

// Checks one link of a chain: a certificate against its issuer, which for a root is the root
// itself. Only the certificate's own validity counts; the issuer's belongs to the next link.
// The time is Korean time in twelve or fourteen digits.
class CtCertificate {
public:
    enum class [[nodiscard]] Result{
        kValid = 0,
        kTypeMismatch = -60101,
        kCertificateUnreadable = -60102,
        kTbsCertificateUnreadable = -60103,
        kWrongVersion = -60104,
        kOutsideValidity = -60105,
        kNoExtensions = -60106,
        kAuthorityKeyIdentifier = -60107,
        kSubjectKeyIdentifier = -60108,
        kKeyUsage = -60109,
        kIssuerKeyUsage = -60110,
        kBasicConstraints = -60111,
        kSignature = -60112,
        kExtensionsUnreadable = -60113,
    };

    static Result verifyCertificateStrict(const DecodedCertificate& certificate,
                                          CertificateTypeCode type,
                                          const DecodedCertificate& issuer,
                                          CertificateTypeCode issuerType, std::string_view time);

    // Takes any version and any key usage, and under an issuer without extensions looks at none.
    static Result verifyCertificateLenient(const DecodedCertificate& certificate,
                                           CertificateTypeCode type,
                                           const DecodedCertificate& issuer,
                                           CertificateTypeCode issuerType, std::string_view time);

    // The least that makes a link, for certificates that follow the rules of another PKI.
    static Result verifyValidityAndSignature(const DecodedCertificate& certificate,
                                             const DecodedCertificate& issuer,
                                             std::string_view time);

    [[nodiscard]] static bool isSignedBy(const DecodedCertificate& certificate,
                                         const DecodedCertificate& issuer);

    // Whether basicConstraints or keyUsage make it a CA, and neither says otherwise. One that does
    // not decode, or that comes twice, says both.
    [[nodiscard]] static bool isCertificationAuthority(const DecodedCertificate& certificate);

    // Whether basicConstraints says cA or keyUsage keyCertSign, whatever the other says; so also
    // whether either does not decode or comes twice.
    [[nodiscard]] static bool showsSignOfAuthority(const DecodedCertificate& certificate);
};

}  // namespace vrpki
