#pragma once

#include "asn1/types/structure.h"

// The certificate policies extension (RFC 5280).
namespace vrpki {

class CertPolicyId : public asnObjectIdentifier {};
class certificatePolicies : public SequenceOf<kX509Capacity> {};
class PolicyQualifierInfos : public SequenceOf<kX509Capacity> {};

// PolicyInformation ::= SEQUENCE {
//     policyIdentifier CertPolicyId, policyQualifiers SEQUENCE OF PolicyQualifierInfo OPTIONAL }
class PolicyInformation {
public:
    int decode(const OctetArray& der);

    std::string getPolicyIdentifier() const { return policyIdentifier_.getOIDValue(); }
    bool hasPolicyQualifiers() const { return !policyQualifiers_.empty(); }
    const OctetArray& getPolicyQualifiers() const { return policyQualifiers_; }

private:
    CertPolicyId policyIdentifier_;
    OctetArray policyQualifiers_;
};

// PolicyQualifierInfo ::= SEQUENCE { policyQualifierId OBJECT IDENTIFIER, qualifier ANY }
class PolicyQualifierInfo : public TypeAndValue {
public:
    std::string getPolicyQualifierId() const { return type_.getOIDValue(); }
    const OctetArray& getQualifier() const { return value_; }
};

// UserNotice ::= SEQUENCE { noticeRef NoticeReference OPTIONAL, explicitText DisplayText OPTIONAL }
// Only an IA5String or a UTF8String is kept as the text.
class UserNotice {
public:
    int decode(const OctetArray& der);

    bool hasNoticeRef() const { return !noticeRef_.empty(); }
    const OctetArray& getNoticeRef() const { return noticeRef_; }
    bool hasExplicitText() const { return !explicitText_.empty(); }
    const OctetArray& getExplicitText() const { return explicitText_; }

private:
    OctetArray noticeRef_;
    OctetArray explicitText_;
};

}  // namespace vrpki
