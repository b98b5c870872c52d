#include "pki/CtCertificateList.h"

#include "asn1/types/distribution.h"
#include "asn1/types/extensions.h"
#include "pki/CtCertificate.h"
#include "pki/ValidityPeriod.h"
#include "pki/revocations.h"
#include "pki/signatures.h"

namespace vrpki {
namespace {

constexpr uint32_t kVersion2 = 1;
constexpr int kLastKnownReason = 10;

// Finds out whether a CRL may speak for a certificate. Each step leaves what later ones need.
class CrlExamination {
public:
    CrlExamination(const DecodedCertificate& certificate, const OctetArray& crl,
                   const DecodedCertificate& ca, std::string_view time)
        : certificate_(certificate), der_(crl), ca_(ca), time_(time) {}

    [[nodiscard]] CrlFault run() {
        using Self = CrlExamination;
        for (const auto step :
             {&Self::readCrl, &Self::readCrlExtensions, &Self::readCertificates,
              &Self::readDistributionPoint, &Self::readCaExtensions, &Self::checkScope,
              &Self::checkCompleteness, &Self::checkCaKeyUsage, &Self::checkSignature}) {
            if (const CrlFault fault = (this->*step)(); fault != CrlFault::kNone) return fault;
        }
        return CrlFault::kNone;
    }

    const OctetArray& revokedCertificates() const { return tbs_.getRevokedCertificates(); }

private:
    CrlFault readCrl();
    CrlFault readCrlExtensions();
    CrlFault readCertificates();
    CrlFault readDistributionPoint();
    CrlFault readCaExtensions();
    CrlFault checkScope();
    CrlFault checkCompleteness();
    CrlFault checkCaKeyUsage();
    CrlFault checkSignature();

    const DecodedCertificate& certificate_;
    const OctetArray& der_;
    const DecodedCertificate& ca_;
    std::string_view time_;

    CertificateList crl_;
    TBSCertList tbs_;
    issuingDistributionPoint issuingPoint_;
    bool isDelta_ = false;
    DistributionPoint point_;
};

CrlFault CrlExamination::readCrl() {
    if (!decodeInto(crl_, der_)) return CrlFault::kCrlUnreadable;
    if (!decodeInto(tbs_, crl_.getTbsCertList())) return CrlFault::kTbsCertListUnreadable;
    if (tbs_.getVersion() != kVersion2) return CrlFault::kWrongVersion;

    const auto period = ValidityPeriod::between(tbs_.getThisUpdate(), tbs_.getNextUpdate());
    if (!period) return CrlFault::kTimesUnreadable;
    return period->contains(time_) ? CrlFault::kNone : CrlFault::kOutsideUpdatePeriod;
}

// Its critical extensions must be understood. The signature shows which key signed the CRL, all
// that an authorityKeyIdentifier tells, and a delta CRL is refused as incomplete; but a CRL number
// asks to put CRLs in order, which a check of one CRL cannot do.
CrlFault CrlExamination::readCrlExtensions() {
    if (tbs_.getCrlExtensions().empty()) return CrlFault::kNone;
    const ExtensionList extensions(tbs_.getCrlExtensions());
    if (!extensions.ok()) return CrlFault::kExtensionsUnreadable;
    for (const auto& [id, value] : extensions) {
        if (id == oid::kIssuingDistributionPoint && !decodeInto(issuingPoint_, value)) {
            return CrlFault::kIssuingPointUnreadable;
        }
    }
    isDelta_ = extensions.first(oid::kDeltaCrlIndicator) != nullptr;
    const bool understood = !extensions.hasCriticalOtherThan(
        {oid::kIssuingDistributionPoint, oid::kAuthorityKeyIdentifier, oid::kDeltaCrlIndicator});
    return understood ? CrlFault::kNone : CrlFault::kUnknownCriticalExtension;
}

CrlFault CrlExamination::readCertificates() {
    using Fault = DecodedCertificate::Fault;
    if (certificate_.fault() == Fault::kCertificate || ca_.fault() == Fault::kCertificate) {
        return CrlFault::kCertificateUnreadable;
    }
    if (!decodeSequence(certificate_.certificate().getTbsCertificate())) {
        return CrlFault::kTbsCertificateNoSequence;
    }
    if (!certificate_.ok() || !ca_.ok()) return CrlFault::kTbsCertificateUnreadable;
    return certificate_.tbs().hasExtensions() ? CrlFault::kNone : CrlFault::kNoExtensions;
}

CrlFault CrlExamination::readDistributionPoint() {
    if (!certificate_.extensions().ok()) return CrlFault::kExtensionsUnreadable;
    for (const auto& [id, value] : certificate_.extensions()) {
        if (id != oid::kCrlDistributionPoints) continue;
        const auto points = decodeAs<CRLDistributionPoints>(value);
        if (!points) return CrlFault::kExtensionsUnreadable;
        if (points->getCount() > 1) return CrlFault::kSeveralDistributionPoints;
        if (!decodeInto(point_, points->getElement(0))) return CrlFault::kExtensionsUnreadable;
        if (!point_.hasDistributionPoint()) return CrlFault::kUnnamedDistributionPoint;
    }
    return CrlFault::kNone;
}

// A list that does not decode counts as empty; a damaged extension in a list does not.
CrlFault CrlExamination::readCaExtensions() {
    if (!ca_.tbs().hasExtensions()) return CrlFault::kCaWithoutExtensions;
    const bool damaged = ca_.extensions().fault() == ExtensionList::Fault::kExtension;
    return damaged ? CrlFault::kExtensionsUnreadable : CrlFault::kNone;
}

// A CA may split its revocations over many CRLs, of which only one can list this certificate.
CrlFault CrlExamination::checkScope() {
    if (point_.hasCRLIssuer() && !startsWith(tbs_.getIssuer(), certificate_.tbs().getIssuer())) {
        return CrlFault::kOtherIssuer;
    }
    if (issuingPoint_.hasDistributionPoint() &&
        !startsWith(issuingPoint_.getDistributionPoint(), point_.getDistributionPoint())) {
        return CrlFault::kOtherDistributionPoint;
    }
    return CrlFault::kNone;
}

// Only a CRL that would list the certificate if it were revoked can tell that it is not. The lookup
// goes by serial number alone, so it cannot tell the entries of an indirect CRL apart by issuer. A
// CRL of users' certificates covers one with no sign of a CA, a CRL of CAs' one that is a CA by
// every sign; a certificate with signs of both kinds, as one whose basicConstraints does not decode
// has, is covered only by a CRL of every kind.
CrlFault CrlExamination::checkCompleteness() {
    if (isDelta_) return CrlFault::kDeltaCrl;
    if (issuingPoint_.getIndirectCRL()) return CrlFault::kIndirectCrl;
    if (issuingPoint_.hasOnlySomeReasons()) return CrlFault::kOnlySomeReasons;
    constexpr CrlFault kOtherKind = CrlFault::kOtherKindOfCertificate;
    if (issuingPoint_.getOnlyContainsAttributeCerts()) return kOtherKind;
    if (issuingPoint_.getOnlyContainsUserCerts() &&
        CtCertificate::showsSignOfAuthority(certificate_)) {
        return kOtherKind;
    }
    if (issuingPoint_.getOnlyContainsCACerts() &&
        !CtCertificate::isCertificationAuthority(certificate_)) {
        return kOtherKind;
    }
    return CrlFault::kNone;
}

CrlFault CrlExamination::checkCaKeyUsage() {
    const OctetArray* value = ca_.extensions().last(oid::kKeyUsage);
    if (!value) return CrlFault::kNone;
    const auto usage = decodeAs<KeyUsage>(*value);
    if (!usage) return CrlFault::kCaKeyUsageUnreadable;
    const bool signsCrls = usage->getUsageKind() == KeyUsage::Kind::kCertAndCrlSign;
    return signsCrls ? CrlFault::kNone : CrlFault::kCaKeyUsage;
}

// The CRL's signatureAlgorithm names the hash; the identifier inside the signature is not compared.
CrlFault CrlExamination::checkSignature() {
    const auto hash = hashOfSignatureOid(crl_.getSignatureAlgorithm(),
                                         {hashes::kSha1, hashes::kSha256}, OidMatch::kWhole);
    if (!hash) return CrlFault::kSignatureAlgorithm;

    using Fault = SignedDigest::Fault;
    const SignedDigest opened =
        openSignature(ca_.publicKey().value_or(OctetArray()), crl_.getSignatureValue());
    switch (opened.fault) {
        case Fault::kNoRsaPublicKey: return CrlFault::kCaKeyUnreadable;
        case Fault::kKeySize:
            return hash->id == CryptoAlgorithmId::kSha1 ? CrlFault::kNothingRecovered
                                                        : CrlFault::kNoDigestInfo;
        case Fault::kRsaFailed: return CrlFault::kRsaFailed;
        case Fault::kEmptyBlock: return CrlFault::kNothingRecovered;
        case Fault::kNoDigestInfo: return CrlFault::kNoDigestInfo;
        case Fault::kNone: break;
    }
    const bool genuine = opened.matches(digestOf(hash->id, crl_.getTbsCertList()));
    return genuine ? CrlFault::kNone : CrlFault::kWrongDigest;
}

}  // namespace

int CtCertificateList::checkCertificateAgainstCrl(const DecodedCertificate& certificate,
                                                  const OctetArray& crl,
                                                  const DecodedCertificate& ca,
                                                  std::string_view time, int& reason) {
    revocationDate_.clear();
    CrlExamination examination(certificate, crl, ca, time);
    if (const CrlFault fault = examination.run(); fault != CrlFault::kNone) {
        return static_cast<int>(fault);
    }

    // A CRL that revokes nothing leaves the list out; an empty one is malformed.
    const OctetArray& entries = examination.revokedCertificates();
    const bool malformed = !entries.empty() && contentOf(entries).empty();
    const Revocation revocation = findRevocation(entries, certificate.tbs().getSerialNumber());
    if (malformed || revocation.status == Revocation::Status::kUnreadable) {
        return static_cast<int>(CrlFault::kEntriesUnreadable);
    }
    if (revocation.status == Revocation::Status::kNotListed) return kNotRevoked;

    revocationDate_ = revocation.date;
    reason = revocation.reason > kLastKnownReason ? Revocation::kUnspecified : revocation.reason;
    return reason;
}

}  // namespace vrpki
