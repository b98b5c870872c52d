#include "source_vrpk/VRPkcs7.errorNames.h"

#include "pki/CtEnvelopedData.h"
#include "pki/CtSignedData.h"
#include "text/format.h"

namespace vrpki {
namespace {

struct CodeName {
    int code;
    std::string_view name;
};

constexpr CodeName kSignedDataNames[] = {
    {CtSignedData::kNoSignerCertificate, "NO_CERTIFICATE"},
    {CtSignedData::kBadCertificate, "CERTIFICATE_DECODING_FAILED"},
    {CtSignedData::kBadTbsCertificate, "TBSCERTIFICATE_DECODING_FAILED"},
    {CtSignedData::kWrongKeyUsage, "INVALID_SignCert_KeyUsageField"},
    {CtSignedData::kTooManyAuthenticatedAttributes, "AuthenticatedAttributes_OVERFLOW"},
    {CtSignedData::kTooManyUnauthenticatedAttributes, "UnAuthenticatedAttributes_OVERFLOW"},
    {CtSignedData::kBadDigestInfo, "DigestInfo_DECODING_FAILED"},
    {CtSignedData::kUnsupportedDigest, "INVALID_DigestAlgorithms_OID"},
    {CtSignedData::kUnsupportedSignature, "INVALID_DigestEncryptionAlgorithm_OID"},
    {CtSignedData::kBadSignedData, "SignedData_Decoding_Failed"},
    {CtSignedData::kBadContentInfo, "ContentInfo_Decoding_Failed"},
    {CtSignedData::kNoContent, "ContentValus_is_NULL"},
    {CtSignedData::kBadSignerInfos, "SignerInfos_Decoding_Failed"},
    {CtSignedData::kBadSignerInfo, "SignerInfo_Decoding_Failed"},
    {CtSignedData::kNoCertificates, "Certificates_is_Not_Exist"},
    {CtSignedData::kSignerNotFound, "Signer_Certificate_is_Not_Exist"},
    {CtSignedData::kBadPublicKeyInfo, "INVALID_SubjectPublicKeyInfo"},
    {CtSignedData::kUnsupportedPrivateKeySize, "Unknown_RSAPrivateKey_Bit_Value"},
    {CtSignedData::kEmptySignedBlock, "DigestInfo_Decrypt_Failed"},
    {CtSignedData::kBadDigestAlgorithms, "DigestAlgorithmIdentifiers_Decoding_Failed"},
    {CtSignedData::kBadCertificates, "ExtendedCertificatesAndCertificates_Decoding_Failed"},
    {CtSignedData::kTooManyCertificates, "EXTENDEDCERTIFICATESANDCERTIFICATES_SIZE"},
    {CtSignedData::kTooManySigners, "Too_Many_SignerInfo"},
    {CtSignedData::kDetachedWithSeveralSigners, "SignDataInParallel_cannot_Verify"},
    {CtSignedData::kNoSuchCertificate, "Invalid_Certificate_Index"},
    {CtSignedData::kDigestMismatch, "Verify_Failed"},
    {CtSignedData::kBadPrivateKey, "Invalid_RSA_PrivateKey_Structure"},
    {CtSignedData::kBadStructure, "SignedData_Structure_Decoding_Failed"},
};

constexpr CodeName kEnvelopedDataNames[] = {
    {CtEnvelopedData::kError, "ERROR"},
    {CtEnvelopedData::kBadEnvelopedData, "DECODING_FAILED"},
    {CtEnvelopedData::kTooManyRecipients, "Too_Many_Recipient_size"},
    {CtEnvelopedData::kBadRecipientCertificate, "Invalid_Recipient_Certificate"},
    {CtEnvelopedData::kWrongKeyUsage, "Invalid_Certificate_KeyUsage"},
    {CtEnvelopedData::kUnsupportedKeyEncryption, "Invalid_KeyEncryption_OID"},
    {CtEnvelopedData::kUnsupportedContentEncryption, "Invalid_ContentEncryption_OID"},
    {CtEnvelopedData::kUnsupportedVersion, "Invalid_Version"},
    {CtEnvelopedData::kBadRecipientInfo, "RecipientInfo_Decoding_Failed"},
    {CtEnvelopedData::kBadRecipientInfos, "RecipientInfos_Decoding_Failed"},
    {CtEnvelopedData::kWrongRecipientCount, "Invalid_Recipient_Size"},
    {CtEnvelopedData::kWrongContentType, "Invalid_ContentType"},
    {CtEnvelopedData::kBadKeyTransRecipientInfo, "KeyTransRecipientInfo_Decoding_Failed"},
    {CtEnvelopedData::kNoRecipients, "None_RecipientInfo"},
};

std::string withHandlerCode(std::string_view message, std::string_view handler,
                            std::span<const CodeName> names, int code) {
    const auto row = std::ranges::find(names, code, &CodeName::code);
    return row == names.end() ? format("%s[ %d ]", message, code)
                              : format("%s(E_LIB_%s_%s[ %d ]", message, handler, row->name, code);
}

}  // namespace

std::string AppendSignedDataErrorName(int code, std::string_view message) {
    return withHandlerCode(message, "CtSignedData", kSignedDataNames, code);
}

std::string AppendEnvelopedDataErrorName(int code, std::string_view message) {
    return withHandlerCode(message, "CtEnvelopedData", kEnvelopedDataNames, code);
}

}  // namespace vrpki
