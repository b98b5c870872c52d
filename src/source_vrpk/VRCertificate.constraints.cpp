// What a key may be used for: key usage, extended key usage, basic and policy constraints.

#include "asn1/types/extensions.h"
#include "source_vrpk/inspection.h"
#include "text/format.h"

namespace vrpki {
namespace {

// A combination other than these five gives a single space, so the caller still gets a text.
std::string_view describe(KeyUsage::Kind kind) {
    switch (kind) {
        case KeyUsage::Kind::kSignatureAndNonRepudiation: return "digitalSignature,nonRepudiation";
        case KeyUsage::Kind::kCertAndCrlSign: return "keyCertSign,cRLSign";
        case KeyUsage::Kind::kKeyEncipherment: return "keyEncipherment";
        case KeyUsage::Kind::kSignature: return "digitalSignature";
        case KeyUsage::Kind::kSignatureAndKeyEncipherment:
            return "digitalSignature,keyEncipherment";
        default: return " ";
    }
}

// The usages of a signing, a CA and a key-management certificate.
bool isNpkiUsage(KeyUsage::Kind kind) {
    return kind == KeyUsage::Kind::kSignatureAndNonRepudiation ||
           kind == KeyUsage::Kind::kCertAndCrlSign || kind == KeyUsage::Kind::kKeyEncipherment;
}

// Says whether readKeyUsage takes any usage or only those that isNpkiUsage names. It is a template
// argument, so each variant is a plain function with the same parameters as the other readers
// given to inspect.
enum class Usages { kAny, kNpkiOnly };

template <Usages Accepted>
uint32_t readKeyUsage(CoreCall& call, const DecodedCertificate& certificate,
                      std::optional<std::string>& text) {
    std::optional<KeyUsage> usage;
    if (!decodeExtension(certificate, oid::kKeyUsage, usage)) {
        return call.fail(errors::kDecodingFailed);
    }
    // A certificate without the extension is no error: the text stays unset and the call succeeds,
    // in the strict variant too.
    if (!usage) return kOk;
    // digitalSignature alone shows the difference: kAny answers "digitalSignature", while
    // kNpkiOnly fails with kInvalidKeyUsage.
    if (Accepted == Usages::kNpkiOnly && !isNpkiUsage(usage->getUsageKind())) {
        return call.fail(errors::kInvalidKeyUsage);
    }
    text = describe(usage->getUsageKind());
    return kOk;
}

// The CA part brings its own trailing space, which separates it from a length that follows: a CA
// with length 0 gives "Subject Type = CA Path Length Constraint = 0". With neither the CA flag nor
// a length the text is empty.
std::string describe(const BasicConstraints& constraints) {
    std::string text = constraints.getCA() ? "Subject Type = CA " : "";
    // Zero is a real limit, so the presence of the length is asked separately and not guessed from
    // its value.
    if (constraints.hasPathLenConstraint()) {
        text += format("Path Length Constraint = %d", constraints.getPathLenConstraint());
    }
    return text;
}

uint32_t readBasicConstraintsExtension(CoreCall& call, const DecodedCertificate& certificate,
                                       std::optional<std::string>& text) {
    // The extension is fetched as raw DER and decoded here by hand, because decode tells an empty
    // sequence from a failure and the two need different answers.
    std::optional<OctetArray> der;
    if (!decodeExtension(certificate, oid::kBasicConstraints, der)) {
        return call.fail(errors::kDecodingFailed);
    }
    if (!der) return kOk;
    BasicConstraints constraints;
    const int result = constraints.decode(*der);
    if (result == kDecodeFailed) return call.fail(errors::kDecodingFailed);
    // An empty SEQUENCE is valid, since cA is false by default. It gets the fixed text of an end
    // entity without a path length.
    text = result == kAsnEmptySequence ? "Subject Type = End Entity \nPath Length Constraint = None"
                                       : describe(constraints);
    return kOk;
}

// The text stays unset when both counts are absent. Counts of 0 and 2 give "Required Explicit
// Policy Skip Certs=0, Inhibit Policy Mapping Skip Certs=2"; the comma appears only when a first
// part is already there.
std::optional<std::string> describe(const PolicyConstraints& constraints) {
    std::optional<std::string> text;
    const auto show = [&](std::string_view pattern, int count) {
        if (count == PolicyConstraints::kAbsent) return;
        text = (text ? *text + ", " : "") + format(pattern, count);
    };
    show("Required Explicit Policy Skip Certs=%d", constraints.getRequireExplicitPolicy());
    show("Inhibit Policy Mapping Skip Certs=%d", constraints.getInhibitPolicyMapping());
    return text;
}

// Alone among the extensions, one that does not decode is passed over.
uint32_t readPolicyConstraints(CoreCall& call, const DecodedCertificate& certificate,
                               std::optional<std::string>& text) {
    for (const auto& [id, value] : certificate.extensions()) {
        if (id != oid::kPolicyConstraints) continue;
        // A value that does not decode lets the search go on, so a later extension with the same
        // identifier can still answer.
        if (const auto constraints = decodeAs<PolicyConstraints>(value)) {
            text = describe(*constraints);
            return kOk;
        }
    }
    // Reached when no policy constraints were read. ok() then tells a list of extensions that is
    // itself broken, which is an error, from one that merely lacks them.
    return certificate.extensions().ok() ? kOk : call.fail(errors::kDecodingFailed);
}

}  // namespace

// Reports the first purpose and no other: a certificate for clientAuth and emailProtection, in
// that order, gives the identifier of clientAuth. Without the extension, purpose stays unset and
// the call succeeds.
uint32_t readExtKeyUsage(CoreCall& call, const DecodedCertificate& certificate,
                         std::optional<std::string>& purpose) {
    std::optional<ExtKeyUsageSyntax> purposes;
    if (!decodeExtension(certificate, oid::kExtKeyUsage, purposes)) {
        return call.fail(errors::kDecodingFailed);
    }
    if (purposes) purpose = purposes->getKeyPurposeId(0);
    return kOk;
}

uint32_t readBasicConstraints(CoreCall& call, const DecodedCertificate& certificate,
                              std::optional<std::string>& text) {
    const TBSCertificate& tbs = certificate.tbs();
    // Version 0 is how X.509 encodes version 1, which has no extensions, so there is nothing to
    // report. ok() is asked first so that a certificate that did not decode cannot pass for such a
    // one.
    if (certificate.ok() && tbs.getVersion() == 0 && !tbs.hasExtensions()) return kOk;
    return readBasicConstraintsExtension(call, certificate, text);
}

}  // namespace vrpki

using namespace vrpki;

uint32_t VRPK_GetCertKeyUsage(ApiContext** handle, char** usage) {
    return inspect(handle, fromSlot(), readKeyUsage<Usages::kAny>, usage);
}

// Stricter than VRPK_GetCertKeyUsage: a usage outside the three of isNpkiUsage is an error here,
// while that function describes it.
uint32_t VRPK_GetCertKeyUsageFromCert(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                                      char** usage) {
    return inspect(handle, fromCaller(cert, certLength), readKeyUsage<Usages::kNpkiOnly>, usage);
}

uint32_t VRPK_GetCertExtKeyUsage(ApiContext** handle, char** purpose) {
    return inspect(handle, fromSlot(), readExtKeyUsage, purpose);
}

uint32_t VRPK_GetCertExtKeyUsageFromCert(ApiContext** handle, const uint8_t* cert,
                                         uint32_t certLength, char** purpose) {
    return inspect(handle, fromCaller(cert, certLength), readExtKeyUsage, purpose);
}

// Goes straight to the extension, without the shortcut for version 1 that
// VRPK_GetCertBasicConstraintsFromCert takes.
uint32_t VRPK_GetCertBasicConstraints(ApiContext** handle, char** constraints) {
    return inspect(handle, fromSlot(), readBasicConstraintsExtension, constraints);
}

uint32_t VRPK_GetCertBasicConstraintsFromCert(ApiContext** handle, const uint8_t* cert,
                                              uint32_t certLength, char** constraints) {
    return inspect(handle, fromCaller(cert, certLength), readBasicConstraints, constraints);
}

// Success does not prove that there are constraints to show: an absent extension and one that does
// not decode both leave the text unset.
uint32_t VRPK_GetCertPolicyConstraints(ApiContext** handle, char** constraints) {
    return inspect(handle, fromSlot(), readPolicyConstraints, constraints);
}
