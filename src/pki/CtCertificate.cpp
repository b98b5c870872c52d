/*
 * Judges one certificate against its issuer: type pairing, readability, version, validity,
 * extensions and last the RSA signature, stopping at the first fault. The three verify entry
 * points each build a Link that differs only in its Rules and types, and Link::verify runs the
 * same sequence for them all. The extension checks walk the certificate's list and hand each value
 * to a helper that decodes it and compares it with the certificate, the issuer or the claimed
 * type. The two questions about authority are answered apart from this, from one pair of flags
 * gathered out of basicConstraints and keyUsage.
 */
#include "pki/CtCertificate.h"

#include "asn1/types/extensions.h"
#include "pki/ValidityPeriod.h"
#include "pki/signatures.h"

namespace vrpki {
namespace {

using Result = CtCertificate::Result;
using Type = CertificateTypeCode;

// X.509 numbers its versions from zero, so version 1 is encoded as 0 and version 3 as 2.
constexpr uint32_t kVersion1 = 0;
constexpr uint32_t kVersion3 = 2;

// A root is paired with a root, since it is its own issuer. A subordinate CA needs a root too, so
// no subordinate CA can stand under another, and an end entity is at most two links below the
// root.
bool CheckCertTypePairing(Type type, Type issuerType) {
    switch (type) {
        case Type::kEndEntity:
        case Type::kTimeStamperUnderCa: return issuerType == Type::kSubordinateCa;
        case Type::kSubordinateCa:
        case Type::kRoot:
        case Type::kOcspSignerUnderRoot:
        case Type::kTimeStamperUnderRoot: return issuerType == Type::kRoot;
        default: return true;
    }
}

bool CheckValidity(const OctetArray& validity, std::string_view time) {
    const auto period = ValidityPeriod::ofValidity(validity);
    // A validity that does not decode counts as one that does not contain the time, so the link
    // ends in kOutsideValidity and not in a fault of its own.
    return period && period->contains(time);
}

OctetArray keyOf(const DecodedCertificate& certificate) {
    return certificate.publicKey().value_or(OctetArray());
}

// Empty for a certificate without a key.
OctetArray keyDigestOf(const DecodedCertificate& certificate) {
    return digestOf(CryptoAlgorithmId::kSha1, keyOf(certificate));
}

OctetArray lastNameOf(const OctetArray& generalNames) {
    const auto names = decodeAs<GeneralNames>(generalNames);
    if (!names) return {};
    const auto name = decodeAs<GeneralName>(names->getElement(names->getCount() - 1));
    return name ? name->getValue() : OctetArray();
}

bool CheckAuthorityKeyIdentifier(const OctetArray& value, const DecodedCertificate& issuer) {
    const auto identifier = decodeAs<AuthorityKeyIdentifier>(value);
    const OctetArray digest = keyDigestOf(issuer);
    if (!identifier || digest.empty()) return false;
    // All 20 bytes of the SHA-1 digest must open the identifier. One cut short to 8 bytes fails
    // here, though CheckSubjectKeyIdentifier would take it.
    if (!startsWith(identifier->getKeyIdentifier(), digest)) return false;

    if (!identifier->hasAuthorityCertIssuer()) return true;
    // X.509 points to the issuer's certificate by who issued it and by its serial number, so the
    // name is compared with the issuer's own issuer field, not its subject. For an end entity
    // under a subordinate CA, that is the name of the root.
    if (!startsWith(lastNameOf(identifier->getAuthorityCertIssuer()), issuer.tbs().getIssuer())) {
        return false;
    }
    return !identifier->hasAuthorityCertSerialNumber() ||
           startsWith(identifier->getAuthorityCertSerialNumber(), issuer.tbs().getSerialNumber());
}

// The identifier may be the digest of the key cut short.
bool CheckSubjectKeyIdentifier(const OctetArray& value, const DecodedCertificate& certificate) {
    const auto identifier = decodeAs<SubjectKeyIdentifier>(value);
    const OctetArray digest = keyDigestOf(certificate);
    return identifier && !digest.empty() && startsWith(digest, identifier->getValue());
}

// Serves for the issuer's keyUsage as well, then with the issuer's type. The value must decode and
// have content before the type is looked at, so even an end entity, which may have any kind, needs
// a readable one.
bool CheckKeyUsageForType(Type type, const OctetArray& value) {
    using Kind = KeyUsage::Kind;
    const auto usage = decodeAs<KeyUsage>(value);
    if (!usage || usage->getValue().empty()) return false;

    const Kind kind = usage->getUsageKind();
    switch (type) {
        // Key-management certificates get this type too, and in some chains the CAs.
        case Type::kEndEntity: return true;
        case Type::kSubordinateCa:
        case Type::kRoot: return kind == Kind::kCertAndCrlSign;
        case Type::kOcspSignerUnderRoot:
        case Type::kTimeStamperUnderRoot: return kind == Kind::kSignatureAndNonRepudiation;
        case Type::kTimeStamperUnderCa: return kind == Kind::kSignatureAndKeyEncipherment;
        case Type::kKeyEncipherment: return kind == Kind::kKeyEncipherment;
        default: return false;
    }
}

// Only the two CA types ask anything of the extension.
bool CheckBasicConstraintsForType(Type type, const OctetArray& value) {
    if (type != Type::kSubordinateCa && type != Type::kRoot) return true;
    const auto constraints = decodeAs<BasicConstraints>(value);
    if (!constraints || !constraints->getCA()) return false;
    const uint32_t pathLength = constraints->getPathLenConstraint();
    // A subordinate CA must have path length 0, which lets no further CA follow it. A root may
    // have any length up to 2147483647; the value is unsigned, so 4294967295 is refused.
    return type == Type::kRoot ? pathLength <= INT32_MAX : pathLength == 0;
}

// The signature itself names the hash; a certificate's signatureAlgorithm is not consulted. An
// identifier that only begins as the hash's would leave its further arcs free, room to forge a
// signature under a small exponent.
bool VerifyRsaSignature(const OctetArray& data, const OctetArray& publicKey,
                        const OctetArray& signature) {
    return signs(openSignature(publicKey, signature), data, {hashes::kSha1, hashes::kSha256},
                 OidMatch::kWhole);
}

// Which of the rules beyond validity and signature apply to a link.
enum class Rules { kStrict, kLenient, kNone };

// Holds both certificates by reference, so it must not outlive them; the entry points build it and
// verify in one expression. Types left at their default are zero, which is none of the enumerators
// and which CheckCertTypePairing lets pass.
struct Link {
    Result verify(std::string_view time) const;

    const DecodedCertificate& certificate;
    const DecodedCertificate& issuer;
    Rules rules;
    Type type{};
    Type issuerType{};

private:
    bool examinesExtensions() const;
    Result checkExtensions() const;
    Result checkExtension(const ExtensionList::Entry& extension) const;
    Result checkKeyUsages(const OctetArray& value) const;
};

Result Link::verify(std::string_view time) const {
    using Fault = DecodedCertificate::Fault;
    if (!CheckCertTypePairing(type, issuerType)) return Result::kTypeMismatch;
    if (certificate.fault() == Fault::kCertificate || issuer.fault() == Fault::kCertificate) {
        return Result::kCertificateUnreadable;
    }
    if (!certificate.ok()) return Result::kTbsCertificateUnreadable;

    const TBSCertificate& tbs = certificate.tbs();
    // Only the strict rules insist on version 3 and, below, on an extension list. The lenient ones
    // leave both open, so checkExtensions has to cope with a certificate that has neither.
    if (rules == Rules::kStrict && tbs.getVersion() != kVersion3) return Result::kWrongVersion;
    if (!CheckValidity(tbs.getValidity(), time)) return Result::kOutsideValidity;
    if (rules == Rules::kStrict && !tbs.hasExtensions()) return Result::kNoExtensions;
    if (const Result result = checkExtensions(); result != Result::kValid) return result;
    // The signature comes last, so kSignature means that every check before it has passed.
    return CtCertificate::isSignedBy(certificate, issuer) ? Result::kValid : Result::kSignature;
}

// Under the lenient rules the issuer decides, not the certificate: an issuer of version 1 turns
// the checks off even for a certificate that has extensions.
bool Link::examinesExtensions() const {
    if (rules != Rules::kLenient) return rules == Rules::kStrict;
    return issuer.tbs().getVersion() != kVersion1 && issuer.tbs().hasExtensions();
}

// In the certificate's own order, so the first extension at fault decides the result; but only once
// every extension could be read.
Result Link::checkExtensions() const {
    if (!examinesExtensions()) return Result::kValid;
    // The issuer's list is needed too, because checkKeyUsages looks up a keyUsage there; in an
    // unreadable list, a missing one could not be told from a damaged one.
    if (!issuer.extensions().ok()) return Result::kExtensionsUnreadable;
    // Only the lenient rules can get a version 1 certificate this far, since the strict ones have
    // already refused it.
    if (certificate.tbs().getVersion() == kVersion1 && !certificate.tbs().hasExtensions()) {
        return Result::kValid;
    }
    if (!certificate.extensions().ok()) return Result::kExtensionsUnreadable;
    for (const ExtensionList::Entry& extension : certificate.extensions()) {
        if (const Result result = checkExtension(extension); result != Result::kValid)
            return result;
    }
    return Result::kValid;
}

Result Link::checkExtension(const ExtensionList::Entry& extension) const {
    const auto& [id, value] = extension;
    // The strict rules spare only a root itself, the lenient ones whatever a root has issued. For
    // a subordinate CA under a root, the authorityKeyIdentifier is thus checked when strict and
    // skipped when lenient.
    const bool exemptAsRoot = (rules == Rules::kStrict ? type : issuerType) == Type::kRoot;
    if (id == oid::kAuthorityKeyIdentifier && !exemptAsRoot &&
        !CheckAuthorityKeyIdentifier(value, issuer)) {
        return Result::kAuthorityKeyIdentifier;
    }
    if (id == oid::kSubjectKeyIdentifier && !CheckSubjectKeyIdentifier(value, certificate)) {
        return Result::kSubjectKeyIdentifier;
    }
    if (id == oid::kBasicConstraints && !CheckBasicConstraintsForType(type, value)) {
        return Result::kBasicConstraints;
    }
    return id == oid::kKeyUsage && rules == Rules::kStrict ? checkKeyUsages(value) : Result::kValid;
}

Result Link::checkKeyUsages(const OctetArray& value) const {
    if (!CheckKeyUsageForType(type, value)) return Result::kKeyUsage;
    // The issuer is judged by its own type, and by its last keyUsage if it has several. An issuer
    // without the extension passes, so kIssuerKeyUsage means one that is there but unreadable or
    // unfit.
    const OctetArray* issuerUsage = issuer.extensions().last(oid::kKeyUsage);
    if (issuerUsage && !CheckKeyUsageForType(issuerType, *issuerUsage)) {
        return Result::kIssuerKeyUsage;
    }
    return Result::kValid;
}

// What basicConstraints and keyUsage say of being a CA, each that is present yes or no. One that
// does not decode, or that comes twice, might say either, so it says both.
struct AuthoritySigns {
    bool yes = false, no = false;
};

// Nothing for a value that does not decode. The empty SEQUENCE is a user's usual value.
std::optional<bool> saysAuthority(oid::Text id, const OctetArray& value) {
    if (id == oid::kKeyUsage) {
        const auto usage = decodeAs<KeyUsage>(value);
        if (!usage) return {};
        return (usage->getFirstByte() & KeyUsage::kKeyCertSign) != 0;
    }
    BasicConstraints constraints;
    const int result = constraints.decode(value);
    // The empty SEQUENCE has a result code of its own and must be tested before kDecoded.
    // Otherwise a user's usual value would count as unreadable, and so as a sign of authority.
    if (result == kAsnEmptySequence) return false;
    if (result != kDecoded) return {};
    return constraints.getCA();
}

// An absent extension sets neither flag. With cA true and a keyUsage that lacks keyCertSign, both
// flags end up set; with neither extension present, both stay false.
AuthoritySigns authoritySignsOf(const DecodedCertificate& certificate) {
    const ExtensionList& extensions = certificate.extensions();
    AuthoritySigns signs;
    for (const oid::Text id : {oid::kBasicConstraints, oid::kKeyUsage}) {
        const OctetArray* value = extensions.first(id);
        if (!value) continue;
        // Compares addresses, not contents: first and last are the same entry only if the
        // extension comes once.
        const auto says = value == extensions.last(id) ? saysAuthority(id, *value) : std::nullopt;
        signs.yes |= !says || *says;
        signs.no |= !says || !*says;
    }
    return signs;
}

}  // namespace

Result CtCertificate::verifyCertificateStrict(const DecodedCertificate& certificate, Type type,
                                              const DecodedCertificate& issuer, Type issuerType,
                                              std::string_view time) {
    return Link{certificate, issuer, Rules::kStrict, type, issuerType}.verify(time);
}

Result CtCertificate::verifyCertificateLenient(const DecodedCertificate& certificate, Type type,
                                               const DecodedCertificate& issuer, Type issuerType,
                                               std::string_view time) {
    return Link{certificate, issuer, Rules::kLenient, type, issuerType}.verify(time);
}

Result CtCertificate::verifyValidityAndSignature(const DecodedCertificate& certificate,
                                                 const DecodedCertificate& issuer,
                                                 std::string_view time) {
    return Link{certificate, issuer, Rules::kNone}.verify(time);
}

bool CtCertificate::isSignedBy(const DecodedCertificate& certificate,
                               const DecodedCertificate& issuer) {
    const Certificate& parts = certificate.certificate();
    return VerifyRsaSignature(parts.getTbsCertificate(), keyOf(issuer), parts.getSignatureValue());
}

bool CtCertificate::isCertificationAuthority(const DecodedCertificate& certificate) {
    const AuthoritySigns signs = authoritySignsOf(certificate);
    // The list must be readable as a whole, since a damaged one could hide the extension that says
    // no.
    return signs.yes && !signs.no && certificate.extensions().ok();
}

bool CtCertificate::showsSignOfAuthority(const DecodedCertificate& certificate) {
    return authoritySignsOf(certificate).yes;
}

}  // namespace vrpki
