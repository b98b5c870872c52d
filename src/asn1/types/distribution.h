#pragma once

#include <array>

#include "asn1/types/structure.h"

// The extensions that say where CRLs and issuers are to be found (RFC 5280).
namespace vrpki {

// DistributionPoint ::= SEQUENCE {
//     distributionPoint [0] DistributionPointName OPTIONAL, reasons [1] ReasonFlags OPTIONAL,
//     cRLIssuer [2] GeneralNames OPTIONAL }
class DistributionPoint {
public:
    int decode(const OctetArray& der);

    bool hasDistributionPoint() const { return !distributionPoint_.empty(); }
    const OctetArray& getDistributionPoint() const { return distributionPoint_; }
    bool hasReasons() const { return !reasons_.empty(); }
    const OctetArray& getReasons() const { return reasons_; }  // still tagged [1]

    // A single name comes as its bare content under a SEQUENCE tag.
    bool hasCRLIssuer() const { return !cRLIssuer_.empty(); }
    const OctetArray& getCRLIssuer() const { return cRLIssuer_; }

private:
    OctetArray distributionPoint_;
    OctetArray reasons_;
    OctetArray cRLIssuer_;
};

class CRLDistributionPoints : public SequenceOf<kX509Capacity> {};

// ReasonFlags ::= BIT STRING { unused (0), keyCompromise (1), ..., aACompromise (8) }
// Only ever with a single bit.
class ReasonFlags {
public:
    void setReason(int reason);  // a number outside 0 to 8 changes nothing
    int getReason() const { return reason_.value_or(0); }
    OctetArray encode() const;

private:
    std::optional<int> reason_;
};

// DistributionPointName ::= CHOICE {
//     fullName [0] GeneralNames, nameRelativeToCRLIssuer [1] RelativeDistinguishedName }
class DistributionPointName {
public:
    enum class Kind { kNone, kFullName, kNameRelativeToCrlIssuer };

    int decode(const OctetArray& der);

    Kind getChoice() const { return kind_; }

    // A fullName of several names is a GeneralNames. One of a single name is that name's bare
    // content, a URI for instance, under a SEQUENCE tag.
    const OctetArray& getValue() const { return value_; }

private:
    OctetArray value_;
    Kind kind_ = Kind::kNone;
};

// IssuingDistributionPoint ::= SEQUENCE {
//     distributionPoint [0] DistributionPointName OPTIONAL,
//     onlyContainsUserCerts [1] BOOLEAN DEFAULT FALSE,
//     onlyContainsCACerts [2] BOOLEAN DEFAULT FALSE,
//     onlySomeReasons [3] ReasonFlags OPTIONAL,
//     indirectCRL [4] BOOLEAN DEFAULT FALSE,
//     onlyContainsAttributeCerts [5] BOOLEAN DEFAULT FALSE }
class issuingDistributionPoint {
public:
    // Fails on a flag that is not one byte, which must not pass for FALSE; and on a field twice,
    // out of order, or of a number that the type does not have. The extension limits what a CRL
    // covers, so a scope that cannot be read whole is none.
    int decode(const OctetArray& der);

    bool hasDistributionPoint() const { return distributionPoint_.has_value(); }
    OctetArray getDistributionPoint() const { return distributionPoint_.value_or(OctetArray()); }
    bool getOnlyContainsUserCerts() const { return flags_[kUserCerts].getBooleanValue(); }
    bool getOnlyContainsCACerts() const { return flags_[kCaCerts].getBooleanValue(); }
    bool hasOnlySomeReasons() const { return hasOnlySomeReasons_; }
    bool getIndirectCRL() const { return flags_[kIndirect].getBooleanValue(); }
    bool getOnlyContainsAttributeCerts() const { return flags_[kAttributeCerts].getBooleanValue(); }

private:
    // The flags by their context numbers; 0 and 3 are no flags.
    enum Flag { kUserCerts = 1, kCaCerts = 2, kIndirect = 4, kAttributeCerts = 5 };

    std::optional<OctetArray> distributionPoint_;
    std::array<asnBoolean, kAttributeCerts + 1> flags_;
    bool hasOnlySomeReasons_ = false;
};

// AccessDescription ::= SEQUENCE { accessMethod OBJECT IDENTIFIER, accessLocation GeneralName }
class AccessDescription : public TypeAndValue {
public:
    std::string getAccessMethod() const { return type_.getOIDValue(); }
    const OctetArray& getAccessLocation() const { return value_; }
};

class AuthorityInfoAccessSyntax : public SequenceOf<kX509Capacity> {};

}  // namespace vrpki
