#pragma once

#include "support/bytes.h"

namespace vrpki::test {

// A certificate or a CRL taken apart, so that a test can change one thing in it.
class Draft {
public:
    // The places of the fields in a version 3 certificate, and in a version 2 CRL with entries.
    enum Field { kVersion, kSerial, kAlgorithm, kIssuer, kValidity, kSubject, kPublicKeyInfo };
    enum CrlField { kCrlIssuer = 2, kThisUpdate, kNextUpdate, kEntries };

    // The last arcs below 2.5.29.
    enum ExtensionId : uint8_t {
        kSubjectKeyId = 14,
        kKeyUsage = 15,
        kSubjectAltName = 17,
        kIssuerAltName = 18,
        kBasicConstraints = 19,
        kCrlNumber = 20,
        kReasonCode = 21,
        kDeltaCrlIndicator = 27,
        kIssuingPoint = 28,
        kDistributionPoints = 31,
        kPolicies = 32,
        kAuthorityKeyId = 35,
        kPolicyConstraints = 36,
        kExtKeyUsage = 37,
    };

    explicit Draft(Bytes signedObject);

    const Blob& field(int place) const { return fields_.at(place); }
    Draft& set(int place, const Blob& der);  // no bytes leave the field out
    Draft& setValidity(std::string_view notBefore, std::string_view notAfter);

    Draft& setExtension(ExtensionId id, const Blob& value);  // in its old place, or last
    Draft& addExtension(const Blob& der);
    Draft& dropExtension(ExtensionId id) { return replaceExtension(id, {}); }
    Draft& dropExtensions();

    Draft& setSignatureAlgorithm(const Blob& der);

    Blob toBeSigned() const;
    Blob withSignature(const Blob& signature) const;
    Blob withOldSignature() const { return withSignature(signature_); }

private:
    Draft& replaceExtension(ExtensionId id, const Blob& der);

    std::vector<Blob> fields_;
    std::vector<Blob> extensions_;
    uint8_t extensionsTag_ = 0;
    Blob signatureAlgorithm_;
    Blob signature_;
};

// Of a file in tests/data/pki/.
Draft draftOf(const std::string& name);

// A certificate of that file as if renewed with the key pair of the other: its names, the other
// public key.
Blob renewedWithKeyOf(const std::string& name, const std::string& other);

Blob extension(Draft::ExtensionId id, const Blob& value);

// An entry of a CRL, revoked on 2023-01-01 at 00:00 UTC.
Blob crlEntry(std::string_view serialHex, const std::vector<Blob>& extensions = {});
Blob reasonCode(uint8_t reason);

// A UTCTime of twelve digits or a GeneralizedTime of fourteen.
Blob timeValue(std::string_view digits);

// A DistributionPoint and an IssuingDistributionPoint alike.
Blob distributionPoint(std::string_view url);

// A name of the test PKI's shape: c, o, ou and cn, the last in a string of this type.
Blob nameWith(std::string_view commonName, uint8_t stringTag = 0x0C);

}  // namespace vrpki::test
