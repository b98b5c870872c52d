#pragma once

#include <vector>

#include "asn1/types/common.h"
#include "asn1/types/names.h"

// The extension list, and the extensions about keys and constraints (RFC 5280).
namespace vrpki {

class SkipCerts : public asnInteger {};
class KeyPurposeId : public asnObjectIdentifier {};
class KeyIdentifier : public asnOctetString {};
class SubjectKeyIdentifier : public KeyIdentifier {};
class SubjectAltName : public GeneralNames {};

// Extension ::= SEQUENCE {
//     extnID OBJECT IDENTIFIER, critical BOOLEAN DEFAULT FALSE, extnValue OCTET STRING }
class Extension {
public:
    int decode(const OctetArray& der);

    std::string getExtnID() const { return extnID_.getOIDValue(); }
    bool getCritical() const { return critical_.getBooleanValue(); }

    // The DER of the extension's own type; empty when extnValue is no OCTET STRING.
    const OctetArray& getExtnValue() const { return extnValue_.getValue(); }

private:
    asnObjectIdentifier extnID_;
    asnBoolean critical_;
    asnOctetString extnValue_;
};

class Extensions : public SequenceOf<kX509Capacity> {
public:
    using Collection::Collection;
};

// KeyUsage ::= BIT STRING { digitalSignature (0), ..., decipherOnly (8) }
class KeyUsage {
public:
    // The bits of the first byte.
    static constexpr uint8_t kDigitalSignature = 0x80;
    static constexpr uint8_t kNonRepudiation = 0x40;
    static constexpr uint8_t kKeyEncipherment = 0x20;
    static constexpr uint8_t kKeyCertSign = 0x04;
    static constexpr uint8_t kCrlSign = 0x02;

    // Each kind but the last is exactly one pattern of the first byte.
    enum class Kind {
        kSignatureAndNonRepudiation = 1,
        kCertAndCrlSign = 2,
        kKeyEncipherment = 3,
        kSignature = 4,
        kSignatureAndKeyEncipherment = 5,
        kOther = 6,
    };

    int decode(const OctetArray& der) { return decodeResult(decodeInto(bits_, der)); }

    OctetArray getValue() const { return bits_.getBitStringValue(); }
    uint8_t getFirstByte() const;  // 0 when there are no bits
    Kind getUsageKind() const;

private:
    asnBitString bits_;
};

// BasicConstraints ::= SEQUENCE { cA BOOLEAN DEFAULT FALSE, pathLenConstraint INTEGER OPTIONAL }
class BasicConstraints {
public:
    // kAsnEmptySequence for the usual end-entity value, after which the object reads as no CA.
    int decode(const OctetArray& der);

    bool getCA() const { return cA_.getBooleanValue(); }
    bool hasPathLenConstraint() const { return pathLenConstraint_.has_value(); }
    uint32_t getPathLenConstraint() const {
        return pathLenConstraint_ ? pathLenConstraint_->getIntegerValue() : 0;
    }

private:
    asnBoolean cA_;
    std::optional<asnInteger> pathLenConstraint_;
};

// PolicyConstraints ::= SEQUENCE {
//     requireExplicitPolicy [0] SkipCerts OPTIONAL, inhibitPolicyMapping [1] SkipCerts OPTIONAL }
class PolicyConstraints {
public:
    static constexpr int kAbsent = -1;

    int decode(const OctetArray& der);

    int getRequireExplicitPolicy() const { return countOf(requireExplicitPolicy_); }
    int getInhibitPolicyMapping() const { return countOf(inhibitPolicyMapping_); }

private:
    static int countOf(const std::optional<SkipCerts>& field) {
        return field ? static_cast<int>(field->getIntegerValue()) : kAbsent;
    }

    std::optional<SkipCerts> requireExplicitPolicy_;
    std::optional<SkipCerts> inhibitPolicyMapping_;
};

// ExtKeyUsageSyntax ::= SEQUENCE OF KeyPurposeId
class ExtKeyUsageSyntax {
public:
    int decode(const OctetArray& der);

    int getCount() const { return static_cast<int>(purposes_.size()); }
    std::string getKeyPurposeId(int index) const;  // empty outside the count

private:
    std::vector<KeyPurposeId> purposes_;
};

// AuthorityKeyIdentifier ::= SEQUENCE {
//     keyIdentifier [0] KeyIdentifier OPTIONAL, authorityCertIssuer [1] GeneralNames OPTIONAL,
//     authorityCertSerialNumber [2] CertificateSerialNumber OPTIONAL }
class AuthorityKeyIdentifier {
public:
    int decode(const OctetArray& der);

    bool hasKeyIdentifier() const { return keyIdentifier_.has_value(); }
    OctetArray getKeyIdentifier() const { return valueOf(keyIdentifier_); }
    bool hasAuthorityCertIssuer() const { return !authorityCertIssuer_.empty(); }
    const OctetArray& getAuthorityCertIssuer() const { return authorityCertIssuer_; }
    bool hasAuthorityCertSerialNumber() const { return authorityCertSerialNumber_.has_value(); }
    OctetArray getAuthorityCertSerialNumber() const { return valueOf(authorityCertSerialNumber_); }

private:
    std::optional<KeyIdentifier> keyIdentifier_;
    OctetArray authorityCertIssuer_;
    std::optional<CertificateSerialNumber> authorityCertSerialNumber_;
};

}  // namespace vrpki
