// The names by which the core functions report a handler's code: "E_LIB_", the class and these.

#include <algorithm>
#include <span>

#include "pki/CtEnvelopedData.h"
#include "pki/CtPFX.h"
#include "pki/CtSignedData.h"

namespace vrpki {
namespace {

// The code is a plain int so that the enumerators of three classes fit one row type. The names are
// views of string literals, which last as long as the program, so they can be handed out without a
// copy.
struct CodeName {
    int code;
    std::string_view name;
};

// The rows need no order, as the search goes through them one by one, but a code listed twice
// would get the name of its first row. The spellings are reported as they stand, so changing one
// changes the reported text. kDigestMismatch, for example, gives "Verify_Failed", both for a
// signature that does not fit and for a messageDigest attribute that is missing or different.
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

// The tables are kept apart because the classes share enumerator names with different texts:
// kWrongKeyUsage is "Invalid_Certificate_KeyUsage" here and "INVALID_SignCert_KeyUsageField" for
// CtSignedData. A code has to be looked up through the class that returned it.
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

// A text is not unique across the classes: "INVALID_DigestAlgorithms_OID" is kUnknownMacHash here
// and kUnsupportedDigest in CtSignedData, so the class in the reported name is what tells them
// apart. Within this table, a failed decryption has one text for a key,
// "Decrypt_Failed_SafeBag_Value", and another for certificates,
// "Decrypt_Failed_EncryptedContent_Value".
constexpr CodeName kPfxNames[] = {
    {CtPFX::kBadPfx, "PFX_DECODING_FAILED"},
    {CtPFX::kBadVersion, "Invalid_PFX_Version"},
    {CtPFX::kAuthSafeNotData, "Invalid_OID"},
    {CtPFX::kUnknownContentType, "Invalid_AuthenticatedSafe_Value"},
    {CtPFX::kBadKeyList, "Invalid_SafeBag"},
    {CtPFX::kBadMacData, "MacData_DECODING_FAILED"},
    {CtPFX::kBadContentCount, "Invalid_AuthenticatedSafe_Count"},
    {CtPFX::kBadBagAttributes, "SafeBag_Attribute_Error"},
    {CtPFX::kNoLocalKeyId, "PKCS12AttrSet_is_Not_Exist_localKeyId_OID"},
    {CtPFX::kUnknownEncryption, "Invalid_EncryptedAlgorithmOID"},
    {CtPFX::kKeyDoesNotDecrypt, "Decrypt_Failed_SafeBag_Value"},
    {CtPFX::kBadShroudedKey, "EncryptedPrivateKeyInfo_Decoding_Failed"},
    {CtPFX::kBadEncryptedData, "EncryptedData_Decoding_Failed"},
    {CtPFX::kCertsDoNotDecrypt, "Decrypt_Failed_EncryptedContent_Value"},
    {CtPFX::kNoCertBag, "Invalid_EncryptedData_SafeBag_OID"},
    {CtPFX::kBadCertBag, "CertBag_Decoding_Failed"},
    {CtPFX::kUnknownCertType, "Invalid_CertBag_OID"},
    {CtPFX::kBadCertCount, "Invalid_SafeBag_Counts_of_EncryptedData_SafeContents"},
    {CtPFX::kBadMacDigestInfo, "Mac_DigestInfo_DECODING_FAILED"},
    {CtPFX::kMacFailed, "generateMAC_function_Failed"},
    {CtPFX::kUnknownMacHash, "INVALID_DigestAlgorithms_OID"},
    {CtPFX::kMacMismatch, "HMAC_Verify_Failed"},
    {CtPFX::kEncryptionFailed, "Encrypt_Failed_SafeBag_Value"},
    {CtPFX::kBadCaCerts, "INVALID_CaPubs"},
    {CtPFX::kReencryptionFailed, "MakeEncryptedPrivateKeyInfo_FAILED"},
    {CtPFX::kKeyDoesNotOpen, "Wrong_PASSWORD_or_Invalid_EncryptedPrivateKeyInfo"},
    {CtPFX::kKeyWithoutCertificate, "Invalid_SafeBag_Counts_of_PrivateKey"},
    {CtPFX::kUnknownCertRole, "Invalid_NPKI_Certificate_Type"},
    {CtPFX::kBadSalt, "Invalid_Salt_and_Iterationcount_Value"},
    {CtPFX::kKeyNotOfCertificate, "PrivateKey_Does_Not_Match_Certificate"},
    {CtPFX::kOutOfPlace, "Certificate_or_Key_Out_Of_Its_Place"},
    {CtPFX::kDerivationFailed, "PKCS12_KEY_GENERATE_FAILED"},
    {CtPFX::kBadAttributeId, "Invalid_KCS12Attribute_AttrId"},
    {CtPFX::kBadSaltLength, "Invalid_SaltLength"},
    {CtPFX::kNoMacData, "have_not_MacData"},
    {CtPFX::kPasswordUnusable, "OpenSRC_Password_Construct_Failed"},
    {CtPFX::kNoPassword, "OpenSRC_Password_is_NULL"},
    {CtPFX::kBadVariable, "OpenSRC_Variable_Invalid"},
};

// The span lets one search serve three arrays of different lengths. Each lookup is linear, which
// is cheap for tables of this size.
std::string_view nameIn(std::span<const CodeName> names, int code) {
    const auto row = std::ranges::find(names, code, &CodeName::code);
    // An empty view means that the code has no row. Its data() is null, so a caller must test for
    // empty before passing it on as a C string.
    return row == names.end() ? std::string_view() : row->name;
}

}  // namespace

// Takes any int, not just a Result, and answers an unlisted number with an empty view. The prefix
// and the class name are not part of the answer; the caller puts them in front.
std::string_view CtSignedData::nameOf(int code) {
    return nameIn(kSignedDataNames, code);
}

std::string_view CtEnvelopedData::nameOf(int code) {
    return nameIn(kEnvelopedDataNames, code);
}

std::string_view CtPFX::nameOf(int code) {
    return nameIn(kPfxNames, code);
}

}  // namespace vrpki
