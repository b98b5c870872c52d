#include "source_vrpk/linkRules.h"

#include "source_vrpk/certificateReaders.h"

namespace vrpki::linkRules {
namespace {

using Result = CtCertificate::Result;
using Type = CertificateTypeCode;

// The extended key usage overrules the type that a certificate would have otherwise.
Type typeByPurpose(const DecodedCertificate& certificate, Type timeStamper, Type otherwise) {
    const std::string purpose = tryToRead(readExtKeyUsage, certificate).value_or("");
    if (contains(purpose, oid::kTimeStamping)) return timeStamper;
    return contains(purpose, oid::kOcspSigning) ? Type::kOcspSignerUnderRoot : otherwise;
}

bool beginsWith(const std::optional<std::string>& dn, const std::optional<std::string>& head) {
    return dn && head && dn->starts_with(*head);
}

Result verifyUnderProvenCa(const ChainLink& link, Type type, Type issuerType) {
    const Result result = link.verifyStrict(type, issuerType);
    if (result != Result::kValid || link.position + 1 >= link.depth) return result;
    return CtCertificate::isCertificationAuthority(link.issuer) ? result
                                                                : Result::kBasicConstraints;
}

}  // namespace

Result byConstraints(const ChainLink& link) {
    if (link.position == link.depth) return link.verifyStrict(Type::kRoot, Type::kRoot);

    const bool isCa = tryToRead(readBasicConstraints, link.subject).has_value();
    const Type type = typeByPurpose(link.subject, Type::kTimeStamperUnderRoot,
                                    isCa ? Type::kSubordinateCa : Type::kEndEntity);
    const auto constraints = tryToRead(readBasicConstraints, link.issuer);
    const bool signsCas = constraints && !contains(*constraints, "Path Length Constraint = 0");
    return link.verifyStrict(type, signsCas ? Type::kRoot : Type::kSubordinateCa);
}

Result ofGovernment(const ChainLink& link) {
    return CtCertificate::verifyValidityAndSignature(link.subject, link.issuer, link.time);
}

Result ByNames::operator()(const ChainLink& link) {
    const auto verify = [&](Type type, Type issuerType) {
        return CtCertificate::verifyCertificateLenient(link.subject, type, link.issuer, issuerType,
                                                       link.time);
    };
    if (link.position == link.depth) return verify(Type::kRoot, Type::kRoot);

    const auto issuerName = tryToRead(readSubjectDn, link.issuer);
    if (beginsWith(tryToRead(readIssuerDn, link.subject), issuerName)) {
        type_ = Type::kEndEntity;
        issuerType_ = Type::kSubordinateCa;
    } else if (beginsWith(issuerName, tryToRead(readIssuerDn, link.issuer))) {
        issuerType_ = Type::kRoot;
    }
    type_ = typeByPurpose(link.subject, Type::kTimeStamperUnderCa, type_);
    return verify(type_, issuerType_);
}

Result bySelfIssuance(const ChainLink& link) {
    if (beginsWith(tryToRead(readIssuerDn, link.subject), tryToRead(readSubjectDn, link.subject))) {
        return verifyUnderProvenCa(link, Type::kRoot, Type::kRoot);
    }
    return verifyUnderProvenCa(link, Type::kEndEntity, Type::kSubordinateCa);
}

Result byPosition(const ChainLink& link) {
    const auto typeAt = [](size_t position) { return static_cast<Type>(position + 1); };
    return verifyUnderProvenCa(link, typeAt(link.position),
                               typeAt(std::min(link.position + 1, link.depth)));
}

}  // namespace vrpki::linkRules
