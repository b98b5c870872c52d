#include "pki/CtPFX.h"
#include "source_vrpk/CoreCall.h"
#include "text/format.h"

using namespace vrpki;

namespace {

constexpr std::pair<CtPFX::Result, std::string_view> kErrorNames[] = {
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
    {CtPFX::kTooManyKeys, "Invalid_SafeBag_Counts_of_PrivateKey"},
    {CtPFX::kUnknownCertRole, "Invalid_NPKI_Certificate_Type"},
    {CtPFX::kBadSalt, "Invalid_Salt_and_Iterationcount_Value"},
    {CtPFX::kDerivationFailed, "PKCS12_KEY_GENERATE_FAILED"},
};

// A code without a name adds nothing.
std::string AppendPfxErrorName(CtPFX::Result result, std::string_view message) {
    for (const auto& [code, name] : kErrorNames) {
        if (code == result) return format("%s(E_LIB_CtPFX_%s[%d])", message, name, int{code});
    }
    return std::string(message);
}

bool isMissing(const char* password) {
    return !password || !*password;
}

// An item that the PFX lacks leaves the caller's pointer and length as they are.
Output ifPresent(const OctetArray& item, Destination destination) {
    return {item, item.empty() ? Destination::none() : destination};
}

}  // namespace

uint32_t VRPK_MakePFX(ApiContext** handle, const char* password, const uint8_t* signCert,
                      uint32_t signCertLength, const uint8_t* signKey, uint32_t signKeyLength,
                      const uint8_t* kmCert, uint32_t kmCertLength, const uint8_t* kmKey,
                      uint32_t kmKeyLength, const uint8_t* caCerts, uint32_t caCertsLength,
                      uint8_t** pfx, uint32_t* pfxLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (isMissing(password) || anyNull(signCert, signKey, pfx, pfxLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        const PfxItems items{input(signCert, signCertLength), input(signKey, signKeyLength),
                             input(kmCert, kmCertLength), input(kmKey, kmKeyLength),
                             input(caCerts, caCertsLength)};
        OctetArray made;
        if (const CtPFX::Result failure = CtPFX::makePfx(password, items, made)) {
            const auto& [code, message] = errors::kPfxNotMade;
            return call.fail(code, AppendPfxErrorName(failure, message));
        }
        return handOver(made, {pfx, pfxLength});
    });
}

uint32_t VRPK_ParsePFX(ApiContext** handle, const char* password, const uint8_t* pfx,
                       uint32_t pfxLength, uint8_t** signCert, uint32_t* signCertLength,
                       uint8_t** signKey, uint32_t* signKeyLength, uint8_t** kmCert,
                       uint32_t* kmCertLength, uint8_t** kmKey, uint32_t* kmKeyLength,
                       uint8_t** caCerts, uint32_t* caCertsLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (isMissing(password) ||
            anyNull(pfx, signCert, signCertLength, signKey, signKeyLength, kmCert, kmCertLength,
                    kmKey, kmKeyLength, caCerts, caCertsLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        PfxItems items;
        if (const CtPFX::Result failure =
                CtPFX::parsePfx(password, input(pfx, pfxLength), items, KeyScheme::kNpkiSeed)) {
            const auto& [code, message] = errors::kPfxNotParsed;
            return call.fail(code, AppendPfxErrorName(failure, message));
        }
        return handOver({{items.signCert, {signCert, signCertLength}},
                         {items.signKey, {signKey, signKeyLength}},
                         ifPresent(items.kmCert, {kmCert, kmCertLength}),
                         ifPresent(items.kmKey, {kmKey, kmKeyLength}),
                         ifPresent(items.caCerts, {caCerts, caCertsLength})});
    });
}
