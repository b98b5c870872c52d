// The authority's and the subject's key identifier.

#include "asn1/types/extensions.h"
#include "source_vrpk/inspection.h"

namespace vrpki {
namespace {

// An unset part is kept apart from one that is set but empty. The two entry points below differ in
// exactly this, so the parts must stay optional.
struct AuthorityKey {
    std::optional<std::string> issuer;
    std::optional<OctetArray> keyId;
    std::optional<OctetArray> serial;

    // The outputs follow the order in which the entry points pass them to inspect: issuer, key
    // identifier, serial number. The two byte arrays have the same types, so swapping them would
    // still compile.
    uint32_t handOverTo(char** issuerText, uint8_t** id, uint32_t* idLength, uint8_t** number,
                        uint32_t* numberLength) const {
        return handOver(
            {{issuer, issuerText}, {keyId, {id, idLength}}, {serial, {number, numberLength}}});
    }
};

// Looks at the first general name and no other. Names that do not decode, or a first one that does
// not, end in kDecodingFailed.
uint32_t describeIssuer(CoreCall& call, const OctetArray& generalNames, std::string& dn) {
    const auto names = decodeAs<GeneralNames>(generalNames);
    const auto name = names ? decodeAs<GeneralName>(names->getElement(0)) : std::nullopt;
    if (!name) return call.fail(errors::kDecodingFailed);
    // A first name of another kind, such as a URI, is readable but cannot be described as a DN. It
    // gets an error of its own, even if a directory name follows.
    if (name->getChoice() != GeneralName::Kind::kDirectoryName) {
        return call.fail(errors::kInvalidAuthorityKeyIdentifier);
    }
    return describeAuthorityName(call, name->getValue(), dn);
}

// A missing key identifier or serial number is there, but empty.
uint32_t readAuthorityKey(CoreCall& call, const DecodedCertificate& certificate,
                          AuthorityKey& key) {
    std::optional<AuthorityKeyIdentifier> parts;
    if (!decodeExtension(certificate, oid::kAuthorityKeyIdentifier, parts)) {
        return call.fail(errors::kDecodingFailed);
    }
    // Without the extension all three parts stay unset and the call succeeds.
    if (!parts) return kOk;
    key.keyId = parts->getKeyIdentifier();
    key.serial = parts->getAuthorityCertSerialNumber();
    if (!parts->hasAuthorityCertIssuer()) return kOk;
    // emplace sets the issuer before its text is known. If describing it fails, an issuer is left
    // behind, so the key counts only when the code is kOk.
    return describeIssuer(call, parts->getAuthorityCertIssuer(), key.issuer.emplace());
}

// Turns parts that are present but empty into unset ones, after readAuthorityKey has done the
// reading. The issuer needs no such step, because it is set only when the extension has one.
uint32_t readAuthorityKeyWithoutEmptyParts(CoreCall& call, const DecodedCertificate& certificate,
                                           AuthorityKey& key) {
    if (const uint32_t code = readAuthorityKey(call, certificate, key)) return code;
    // The optional is tested before its content, since a certificate without the extension leaves
    // it unset.
    if (key.keyId && key.keyId->empty()) key.keyId.reset();
    if (key.serial && key.serial->empty()) key.serial.reset();
    return kOk;
}

}  // namespace

// Without the extension keyId stays unset and the call succeeds, so callers must tell a missing
// identifier from a failure by looking at both the code and keyId.
uint32_t readSubjectKeyIdentifier(CoreCall& call, const DecodedCertificate& certificate,
                                  std::optional<OctetArray>& keyId) {
    std::optional<SubjectKeyIdentifier> identifier;
    if (!decodeExtension(certificate, oid::kSubjectKeyIdentifier, identifier)) {
        return call.fail(errors::kDecodingFailed);
    }
    if (identifier) keyId = identifier->getValue();
    return kOk;
}

}  // namespace vrpki

using namespace vrpki;

// A key identifier or serial number that the extension lacks is handed over as unset, just as if
// the whole extension were missing.
uint32_t VRPK_GetCertAuthorityKeyIdentifier(ApiContext** handle, char** issuer, uint8_t** keyId,
                                            uint32_t* keyIdLength, uint8_t** serial,
                                            uint32_t* serialLength) {
    return inspect(handle, fromSlot(), readAuthorityKeyWithoutEmptyParts, issuer, keyId,
                   keyIdLength, serial, serialLength);
}

// Differs from the slot form in more than its source: when the extension is there but lacks a key
// identifier or serial number, that part is handed over as an empty array and not as an unset one.
// Sharing one reader between the two would change what callers get.
uint32_t VRPK_GetCertAuthorityKeyIdentifierFromCert(ApiContext** handle, const uint8_t* cert,
                                                    uint32_t certLength, char** issuer,
                                                    uint8_t** keyId, uint32_t* keyIdLength,
                                                    uint8_t** serial, uint32_t* serialLength) {
    return inspect(handle, fromCaller(cert, certLength), readAuthorityKey, issuer, keyId,
                   keyIdLength, serial, serialLength);
}

uint32_t VRPK_GetCertSubjectKeyIdentifier(ApiContext** handle, uint8_t** keyId,
                                          uint32_t* keyIdLength) {
    return inspect(handle, fromSlot(), readSubjectKeyIdentifier, keyId, keyIdLength);
}

// Uses the same reader as the slot form, so here, unlike with the authority's identifier, both
// forms treat a missing extension alike.
uint32_t VRPK_GetCertSubjectKeyIdentifierFromCert(ApiContext** handle, const uint8_t* cert,
                                                  uint32_t certLength, uint8_t** keyId,
                                                  uint32_t* keyIdLength) {
    return inspect(handle, fromCaller(cert, certLength), readSubjectKeyIdentifier, keyId,
                   keyIdLength);
}
