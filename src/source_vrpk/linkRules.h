#pragma once

#include "source_vrpk/Chain.h"

// How each verifier types the certificates of a link, and which check it gives them.
namespace vrpki::linkRules {

// For CA certificates that the configuration vouches for.

// Strict, with types from the basic constraints and the extended key usage.
CtCertificate::Result byConstraints(const ChainLink& link);

// Validity and signature alone: the government's PKI follows a profile of its own.
CtCertificate::Result ofGovernment(const ChainLink& link);

// Lenient, with types from the names. Where the names say nothing, the last types hold.
class ByNames {
public:
    CtCertificate::Result operator()(const ChainLink& link);

private:
    CertificateTypeCode type_ = CertificateTypeCode::kEndEntity;
    CertificateTypeCode issuerType_ = CertificateTypeCode::kSubordinateCa;
};

// For chains that come from outside, in which each issuer below the root must show that it is a CA.

// Strict; a self-issued certificate is a root and any other an end entity.
CtCertificate::Result bySelfIssuance(const ChainLink& link);

// Strict; the types count up from the end entity, which only user, CA and root can satisfy.
CtCertificate::Result byPosition(const ChainLink& link);

}  // namespace vrpki::linkRules
