// Version, serial number, algorithms, key, signature and validity.

#include "source_vrpk/inspection.h"

namespace vrpki {
namespace {

// Wraps the bare number to give it a handOverTo like that of PublicKey. It takes the same output
// pointer that VRPK_GetCertVersion passes to inspect.
struct VersionNumber {
    uint32_t number;

    uint32_t handOverTo(uint32_t* version) const {
        *version = number;
        return kOk;
    }
};

// The parameters of handOverTo stand in the order in which VRPK_GetCertPublicKeyInfo and its
// FromCert form pass their outputs to inspect. Changing the order on one side means changing it on
// the other.
struct PublicKey {
    std::string algorithm;
    OctetArray bits;

    uint32_t handOverTo(char** algorithmText, uint8_t** key, uint32_t* keyLength) const {
        return handOver({{algorithm, algorithmText}, {bits, {key, keyLength}}});
    }
};

// Callers compare these names, so their uneven capitals stay.
constexpr std::pair<oid::Text, std::string_view> kAlgorithmNames[] = {
    {oid::kRsaEncryption, "RSAEncryption"},
    {oid::kMd2WithRsa, "MD2withRSAEncryption"},
    {oid::kMd4WithRsa, "MD4WithRSAEncryption"},
    {oid::kMd5WithRsa, "MD5withRSAEncryption"},
    {oid::kSha1WithRsa, "SHA1withRSAEncryption"},
    {oid::kSha256WithRsa, "SHA256WithRSAEncryption"},
    {oid::kRsaOaepEncryptionSet, "rsaOAEPEncryptionSET"},
};

// An identifier that is only the beginning of a known one takes that one's name.
uint32_t nameAlgorithm(oid::Text id, std::string& name) {
    // Every text starts with the empty one, so without this check an empty identifier would match
    // the first row and be called RSAEncryption.
    if (id.empty()) return VRPK_E_FAILED;
    // The first matching row wins, so the order of the table matters. In dotted form
    // rsaEncryption, 1.2.840.113549.1.1.1, is also the beginning of sha256WithRSAEncryption,
    // 1.2.840.113549.1.1.11. Its row comes earlier, so it keeps its own name; placed behind the
    // SHA-256 row, it would be reported as SHA256WithRSAEncryption.
    const auto* row = std::ranges::find_if(
        kAlgorithmNames, [&](const auto& known) { return known.first.starts_with(id); });
    // An unknown identifier is no error. It is handed on as it stands, so callers must expect
    // either a name from the table or an identifier.
    name = row == std::end(kAlgorithmNames) ? id : row->second;
    return kOk;
}

bool decodeUtcTime(const OctetArray& der, std::string& text) {
    const auto time = decodeAs<Time>(der);
    if (!time || time->getChoice() != Time::Kind::kUtcTime) return false;
    text = time->getTime();
    return true;
}

// The start may already be filled when the end fails, so the period is usable only after true.
bool decodePeriod(const OctetArray& start, const OctetArray& end, Period& period) {
    return decodeUtcTime(start, period.start) && decodeUtcTime(end, period.end);
}

// The signature and its algorithm can be read even where the signed part cannot.
bool hasSignature(const DecodedCertificate& certificate) {
    return certificate.fault() != DecodedCertificate::Fault::kCertificate;
}

// The number goes out as it is encoded, one below the usual name: a version 3 certificate gives 2.
// It is set before ok() is asked, so the returned code decides whether it means anything.
uint32_t readVersion(CoreCall& call, const DecodedCertificate& certificate,
                     VersionNumber& version) {
    version.number = certificate.tbs().getVersion();
    return certificate.ok() ? kOk : call.fail(errors::kDecodingFailed);
}

uint32_t readSerial(CoreCall& call, const DecodedCertificate& certificate, OctetArray& serial) {
    serial = certificate.tbs().getSerialNumber();
    return certificate.ok() ? kOk : call.fail(errors::kDecodingFailed);
}

// Asks hasSignature and not ok(), as readSerial does, so a certificate whose signed part is
// damaged still yields its signature.
uint32_t readSignature(CoreCall& call, const DecodedCertificate& certificate, OctetArray& bits) {
    bits = certificate.certificate().getSignatureValue();
    return hasSignature(certificate) ? kOk : call.fail(errors::kDecodingFailed);
}

// The certificate holds the key info as DER, which is decoded here in a step of its own. A failure
// is reported in the same way as that of a whole certificate.
uint32_t readPublicKey(CoreCall& call, const DecodedCertificate& certificate, PublicKey& key) {
    const auto info = decodeAs<SubjectPublicKeyInfo>(certificate.tbs().getSubjectPublicKeyInfo());
    if (!info) return call.fail(errors::kDecodingFailed);
    key.bits = info->getSubjectPublicKey();
    // An algorithm identifier that is empty fails the call here, although the key bits are already
    // set.
    return nameAlgorithm(info->getAlgorithm(), key.algorithm);
}

}  // namespace

// There are two ways to fail: an unreadable certificate goes through call.fail, while an empty
// identifier comes back from nameAlgorithm as a bare VRPK_E_FAILED.
uint32_t readSignatureAlgorithm(CoreCall& call, const DecodedCertificate& certificate,
                                std::string& name) {
    if (!hasSignature(certificate)) return call.fail(errors::kDecodingFailed);
    return nameAlgorithm(certificate.certificate().getSignatureAlgorithm(), name);
}

// Decodes in two layers, first the pair and then the two times in it. One unreadable time fails
// the whole reading, so callers get both or an error.
uint32_t readValidity(CoreCall& call, const DecodedCertificate& certificate, Period& period) {
    const auto validity = decodeAs<Validity>(certificate.tbs().getValidity());
    if (!validity || !decodePeriod(validity->getNotBefore(), validity->getNotAfter(), period)) {
        return call.fail(errors::kDecodingFailed);
    }
    return kOk;
}

// Both times have to decode, although X.509 lets a CRL leave nextUpdate out.
uint32_t readUpdateTimes(CoreCall& call, const OctetArray& crl, Period& period) {
    const auto tbs = tbsCertListOf(crl);
    if (!tbs || !decodePeriod(tbs->getThisUpdate(), tbs->getNextUpdate(), period)) {
        return call.fail(errors::kDecodingFailed);
    }
    return kOk;
}

}  // namespace vrpki

using namespace vrpki;

uint32_t VRPK_GetCertVersion(ApiContext** handle, uint32_t* version) {
    return inspect(handle, fromFilledSlot(), readVersion, version);
}

uint32_t VRPK_GetCertSerial(ApiContext** handle, uint8_t** serial, uint32_t* serialLength) {
    return inspect(handle, fromFilledSlot(), readSerial, serial, serialLength);
}

uint32_t VRPK_GetCertSerialFromCert(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                                    uint8_t** serial, uint32_t* serialLength) {
    return inspect(handle, fromCaller(cert, certLength), readSerial, serial, serialLength);
}

uint32_t VRPK_GetCertSignatureAlgorithm(ApiContext** handle, char** algorithm) {
    return inspect(handle, fromFilledSlot(), readSignatureAlgorithm, algorithm);
}

uint32_t VRPK_GetCertSignature(ApiContext** handle, uint8_t** signature,
                               uint32_t* signatureLength) {
    return inspect(handle, fromSlot(), readSignature, signature, signatureLength);
}

uint32_t VRPK_GetCertSignatureFromCert(ApiContext** handle, const uint8_t* cert,
                                       uint32_t certLength, uint8_t** signature,
                                       uint32_t* signatureLength) {
    return inspect(handle, fromCaller(cert, certLength), readSignature, signature, signatureLength);
}

// The algorithm and the key come from the same key info. An algorithm missing from the table is
// given by its identifier, so a caller can still see what kind of key it holds.
uint32_t VRPK_GetCertPublicKeyInfo(ApiContext** handle, char** algorithm, uint8_t** key,
                                   uint32_t* keyLength) {
    return inspect(handle, fromSlot(), readPublicKey, algorithm, key, keyLength);
}

uint32_t VRPK_GetCertPublicKeyInfoFromCert(ApiContext** handle, const uint8_t* cert,
                                           uint32_t certLength, char** algorithm, uint8_t** key,
                                           uint32_t* keyLength) {
    return inspect(handle, fromCaller(cert, certLength), readPublicKey, algorithm, key, keyLength);
}

uint32_t VRPK_GetCertValidity(ApiContext** handle, char** notBefore, char** notAfter) {
    return inspect(handle, fromFilledSlot(), readValidity, notBefore, notAfter);
}

uint32_t VRPK_GetCertValidityFromCert(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                                      char** notBefore, char** notAfter) {
    return inspect(handle, fromCaller(cert, certLength), readValidity, notBefore, notAfter);
}

// A CRL is no certificate, so this does not go through inspect: it checks the pointers, reads the
// times and hands them over by itself.
uint32_t VRPK_GetCertValidityFromCertList(ApiContext** handle, const uint8_t* crl,
                                          uint32_t crlLength, char** thisUpdate,
                                          char** nextUpdate) {
    return coreCall(handle, [&](CoreCall& call) {
        // The outputs are checked along with the input, so a null one fails the call before
        // anything is decoded or handed over.
        if (anyNull(crl, thisUpdate, nextUpdate)) return call.fail(errors::kInvalidParameter);
        Period period;
        if (const uint32_t code = readUpdateTimes(call, input(crl, crlLength), period)) return code;
        return period.handOverTo(thisUpdate, nextUpdate);
    });
}
