/*
 * Sorts certificates by their names and key usage, and puts a pair of CA certificates in order
 * with the national root first. Both functions work on decoded fields and verify no signature.
 * What cannot be read ends as kOther in the one and as kDecodeFailed in the other.
 */
#include "pki/certificateKinds.h"

#include "asn1/strings.h"
#include "asn1/types/extensions.h"
#include "pki/certificates.h"

namespace vrpki {
namespace {

constexpr std::string_view kNationalRootName = "KISA RootCA 1";

// A CA of the national PKI is named by c, o, ou and cn, the last in a UTF8String.
std::optional<std::string> caCommonName(const DecodedCertificate& ca) {
    constexpr int kComponents = 4;
    const auto name = decodeAs<RDNSequence>(ca.tbs().getSubject());
    // The exact count also makes the index of the last component, 3, valid below.
    if (!name || name->getCount() != kComponents) return {};
    const auto last = decodeAs<RelativeDistinguishedName>(name->getElement(kComponents - 1));
    if (!last) return {};
    const auto attribute = decodeAs<AttributeTypeAndValue>(last->getElement(0));
    if (!attribute || !oid::startsAs(attribute->getType(), oid::kCommonName)) return {};
    const auto text = decodeAs<asnUTF8String>(attribute->getValue());
    if (!text) return {};
    return text->getStringValue();
}

}  // namespace

CertificateClass ClassifyCertificate(const OctetArray& certificate) {
    const DecodedCertificate decoded(certificate);
    if (!decoded.ok()) return CertificateClass::kOther;
    // Comes before the key usage, so a self-issued certificate that may sign is kSelfIssued and
    // not kSigning.
    if (decoded.tbs().getIssuer() == decoded.tbs().getSubject()) {
        return CertificateClass::kSelfIssued;
    }

    const OctetArray* value = decoded.extensions().last(oid::kKeyUsage);
    KeyUsage usage;
    // One undecodable extension makes the whole list unusable, even if a key usage was found
    // before it. A certificate without extensions also ends here, as its list is not ok().
    if (!decoded.extensions().ok() || !value || !decodeInto(usage, *value)) {
        return CertificateClass::kOther;
    }
    switch (usage.getUsageKind()) {
        case KeyUsage::Kind::kSignatureAndNonRepudiation:
        case KeyUsage::Kind::kSignatureAndKeyEncipherment: return CertificateClass::kSigning;
        case KeyUsage::Kind::kKeyEncipherment: return CertificateClass::kKeyEncipherment;
        default: return CertificateClass::kOther;
    }
}

int OrderRootCaPair(const OctetArray& pair, OctetArray& first, OctetArray& second) {
    OctetArray root;
    OctetArray other;
    if (decodeFields(pair, root, other) != kDecoded) return kDecodeFailed;
    const auto name = caCommonName(DecodedCertificate(root));
    if (!name) return kDecodeFailed;

    // The name is compared as a prefix, so text after it is allowed. For a pair (X, root) the
    // first name does not fit and the swap gives (root, X).
    if (!name->starts_with(kNationalRootName)) std::swap(root, other);
    // The outputs are written after the last possible failure, which keeps them untouched on
    // error.
    first = std::move(root);
    second = std::move(other);
    return kDecoded;
}

}  // namespace vrpki
