#pragma once

#include <vrpki/vrpki.h>

#include "text/cp949Literal.h"

namespace vrpki {

// A result code with its message, in CP949. A message with "%s" or "%d" is a pattern for format().
struct Error {
    uint32_t code;
    std::string_view message;
};

// The failures of the core API.
namespace errors {

// Any function
inline constexpr Error kNotInitialized{VRPK_E_NOT_INITIALIZED, "E_APP_NOT_INITIALIZED"};
inline constexpr Error kInvalidParameter{VRPK_E_INVALID_PARAMETER,
                                         "입력된 파라미터가 올바르지 않습니다."_cp949};

// The two wordings of running out of memory; the cryptographic functions use the second.
inline constexpr Error kOutOfMemory{VRPK_E_MEMORY, kInvalidParameter.message};
inline constexpr Error kAllocationFailed{VRPK_E_MEMORY, "Memory allocated Fail."};

// Reading certificates
inline constexpr Error kNoCertificate{VRPK_E_NO_CERTIFICATE, "No Certificate established."};
inline constexpr Error kDecodingFailed{VRPK_E_DECODING, "ASN.1 Decoding Fail."};
inline constexpr Error kInvalidDirectoryString{VRPK_E_DIRECTORY_STRING, "Invalid DirectoryString"};
inline constexpr Error kInvalidDisplayText{VRPK_E_DISPLAY_TEXT, "Invalid DisplayText"};
inline constexpr Error kInvalidKeyUsage{VRPK_E_KEY_USAGE, "Invalid KeyUsage Value."};
inline constexpr Error kInvalidSubjectAltName{VRPK_E_SUBJECT_ALT_NAME,
                                              "SubjectAltName is invalid."};
inline constexpr Error kInvalidAuthorityKeyIdentifier{VRPK_E_AUTHORITY_KEY_IDENTIFIER,
                                                      "AuthorityKeyIdentifier is invalid."};

// Hashes, random numbers and symmetric ciphers
inline constexpr Error kHashFailed{VRPK_E_HASH, "Hash Process Failed."};
inline constexpr Error kSessionKeyNotMade{VRPK_E_MAKE_SESSION_KEY,
                                          "세션키 설정에 실패했습니다."_cp949};
inline constexpr Error kRandomFailed{VRPK_E_RANDOM, "랜덤값 생성에 실패했습니다."_cp949};
inline constexpr Error kNoSessionKeySlot{VRPK_E_NOT_INITIALIZED,
                                         "E_APP_NOT_INITIALIZED. SessionKey invalid."};
inline constexpr Error kNoSessionKey{VRPK_E_NO_SESSION_KEY,
                                     "세션키가 설정되어 있지 않습니다."_cp949};
inline constexpr Error kEncryptionFailed{VRPK_E_ENCRYPTION, "대칭키 암호화에 실패했습니다."_cp949};
inline constexpr Error kDecryptionFailed{VRPK_E_DECRYPTION, "대칭키 복호화에 실패했습니다."_cp949};

// RSA
inline constexpr Error kAsymmetricEncryptionFailed{VRPK_E_ASYMMETRIC_ENCRYPTION,
                                                   "비대칭키 암호화에 실패했습니다."_cp949};
inline constexpr Error kAsymmetricDecryptionFailed{VRPK_E_ASYMMETRIC_DECRYPTION,
                                                   "비대칭키 복호화에 실패했습니다."_cp949};
inline constexpr Error kKeyPairNotMade{VRPK_E_MAKE_KEY_PAIR,
                                       "비대칭키 키쌍생성에 실패했습니다."_cp949};
inline constexpr Error kPublicKeyNotMade{VRPK_E_MAKE_PUBLIC_KEY,
                                         "공개키 생성에 실패했습니다."_cp949};

// SignedData
inline constexpr Error kEmptySigningKey{VRPK_E_EMPTY_SIGNING_KEY,
                                        "개인키를 추출하는데 실패했습니다."_cp949};
inline constexpr Error kNoSigningHash{VRPK_E_NO_SIGNING_ALGORITHM,
                                      "해쉬 알고리즘이 설정되어 있지 않습니다."_cp949};
inline constexpr Error kNoSigningAlgorithm{VRPK_E_NO_SIGNING_ALGORITHM,
                                           "비대칭 알고리즘이 설정되어 있지 않습니다."_cp949};
inline constexpr Error kSignDataFailed{VRPK_E_SIGN_DATA, "전자서명 생성에 실패했습니다."_cp949};
inline constexpr Error kKeyNotOfCertificate{VRPK_E_KEY_NOT_OF_CERTIFICATE,
                                            "인증서의 개인키가 아닙니다."_cp949};
inline constexpr Error kVerifySignedDataFailed{VRPK_E_VERIFY_SIGNED_DATA,
                                               "전자서명 검증에 실패했습니다."_cp949};
inline constexpr Error kNoSignerCertificate{static_cast<uint32_t>(VRPK_E_NO_SIGNER_CERTIFICATE),
                                            "서명된 인증서가 없습니다."_cp949};

// EnvelopedData
inline constexpr Error kSetRecipientFailed{VRPK_E_RECIPIENT_CERTIFICATE,
                                           "EnvelopedData Process Fail (SetRecipientInfo)!!"};
inline constexpr Error kContentKeyFailed{VRPK_E_CONTENT_KEY,
                                         "EnvelopedData Process Fail (generateKey)!!"};
inline constexpr Error kMakeEnvelopeFailed{VRPK_E_MAKE_ENVELOPE,
                                           "공개키 암호메시지 생성에 실패했습니다."_cp949};
inline constexpr Error kEnvelopeAllocationFailed{
    VRPK_E_MEMORY, "공개키 암호메시지 생성에 실패했습니다. (Memory allocated Fail.)"_cp949};
inline constexpr Error kReadEnvelopeFailed{VRPK_E_READ_ENVELOPE,
                                           "DecEnvelopedData Process Fail (setEnvelopedData)!!"};
inline constexpr Error kOpenEnvelopeFailed{
    VRPK_E_OPEN_ENVELOPE, "DecEnvelopedData OpenEnvelopedData Process Fail (setEnvelopedData)!!"};
inline constexpr Error kSplitEnvelopeFailed{VRPK_E_SPLIT_ENVELOPE,
                                            "DecEnvelopedData Process Fail (split)!!"};
inline constexpr Error kOtherRecipient{VRPK_E_OTHER_RECIPIENT,
                                       "암호화시 사용된 인증서가 아닙니다."_cp949};
inline constexpr Error kOtherRecipientIssuer{
    VRPK_E_OTHER_RECIPIENT,
    "암호화시 사용된 인증서가 아닙니다.[different issuer of Certificate]"_cp949};
inline constexpr Error kOtherRecipientSerial{
    VRPK_E_OTHER_RECIPIENT,
    "암호화시 사용된 인증서가 아닙니다.[different serial number of Certificate]"_cp949};
inline constexpr std::string_view kRecipientIssuerUnreadable = "Not found Issuer of certificate";
inline constexpr std::string_view kRecipientSerialUnreadable = "Not found Serial of certificate";

// Files and configuration
inline constexpr Error kFileStatus{VRPK_E_FILE_ACCESS, "파일상태오류 [%s]"_cp949};
inline constexpr Error kFileNotFound{VRPK_E_FILE_IO, "file not found [%s]"};
inline constexpr Error kFileRead{VRPK_E_FILE_READ, "file read fail [%s]"};
inline constexpr Error kConfFileMissing{VRPK_E_CONF_FILE, "환경파일[%s]을 찾을 수 없습니다."_cp949};
inline constexpr Error kConfSectionMissing{
    VRPK_E_CONF_SECTION, "환경파일[%s]에서 [%s]에 대한 정보가 누락되었습니다."_cp949};
inline constexpr Error kConfValueMissing{VRPK_E_CONF_VALUE,
                                         "환경파일[%s]에서 %s의 내용이 없습니다."_cp949};

// Time servers and directories
inline constexpr Error kNoBaseDir{VRPK_E_NOT_INITIALIZED,
                                  "작업디렉토리가 지정되어 있지 않습니다."_cp949};
inline constexpr Error kNoTimeSocket{VRPK_E_NOT_INITIALIZED,
                                     "E_APP_NOT_INITIALIZED[GetTimeServer]"};
inline constexpr Error kTimeServerConnection{
    static_cast<uint32_t>(VRPK_E_UTILITY),
    "타임서버에 접속하는데 실패했습니다.(IP : %s , Port : %s)"_cp949};
inline constexpr Error kUnknownDirectory{VRPK_E_UNKNOWN_DIRECTORY, "invalid used dn!!(%s)"};

// Private keys, PFX files and the identity check
inline constexpr Error kWrongPassword{VRPK_E_WRONG_PASSWORD,
                                      "개인키 비밀번호가 올바르지 않습니다."_cp949};
inline constexpr Error kNoPrivateKey{VRPK_E_NO_PRIVATE_KEY, "PrivateKey get process fail!!"};
inline constexpr Error kNoPrivateKeyInfo{VRPK_E_NO_PRIVATE_KEY,
                                         "Privatekeyinfo type is not correct."};
inline constexpr Error kKeySaltRefused{VRPK_E_KEY_SALT, "PrivateKey set parameter process fail!!"};
inline constexpr Error kKeyNotMade{VRPK_E_KEY_ENCRYPTION,
                                   "PrivateKey makeEncryptedPrivateKeyInfo process fail!!"};
inline constexpr Error kPfxNotMade{VRPK_E_MAKE_PFX, "Make Pfx Failed."};
inline constexpr Error kPfxNotParsed{VRPK_E_PARSE_PFX, "Parse Pfx Failed."};
inline constexpr Error kIdentityMismatch{VRPK_E_IDENTITY_MISMATCH,
                                         "본인확인에 실패했습니다.[%d]"_cp949};

// Validity periods
inline constexpr Error kCertificateExpired{
    VRPK_E_CERT_EXPIRED,
    "인증서의 유효기간이 만기되었습니다.(인증서 유효기간 만료 : %s, 현재시간 : %s)"_cp949};
inline constexpr Error kCertificateNotYetValid{
    VRPK_E_CERT_NOT_YET_VALID,
    "인증서 유효기간 시작이 현재시간보다 미래의 시간입니다."
    "(유효기간 시작 : %s, 유효기간 만료 : %s ,  현재시간 : %s)"_cp949};
inline constexpr Error kCrlExpired{
    VRPK_E_CRL_EXPIRED,
    "인증서폐기목록의 유효기간이 만기되었습니다.(유효기간 만료 : %s, 현재시간 : %s)"_cp949};
inline constexpr Error kCrlNotYetValid{
    VRPK_E_CRL_NOT_YET_VALID,
    "인증서폐기목록의 유효기간 시작이 현재시간보다 미래의 시간입니다."
    "(유효기간 시작 : %s, 유효기간 만료 : %s ,  현재시간 : %s)"_cp949};

// Revocation. The table runs from reason 1 to 10; reason 7 is not assigned and reads as 8.
inline constexpr Error kCrlUnusable{VRPK_E_REVOKED, "인증서가 폐지되었습니다.(UNSPECIFIED)"_cp949};
inline constexpr Error kRevoked{VRPK_E_REVOKED, "인증서가 폐지되었습니다.(unspecified)"_cp949};
inline constexpr Error kRemovedFromCrl{VRPK_E_REVOKED_REMOVE_FROM_CRL,
                                       "인증서가 폐지되었습니다.(removeFromCRL)"_cp949};
inline constexpr Error kRevokedByReason[] = {
    {VRPK_E_REVOKED_KEY_COMPROMISE, "인증서가 폐지되었습니다.(keyCompromise)"_cp949},
    {VRPK_E_REVOKED_CA_COMPROMISE, "인증서가 폐지되었습니다.(cACompromise)"_cp949},
    {VRPK_E_REVOKED_AFFILIATION_CHANGED, "인증서가 폐지되었습니다.(affiliationChanged)"_cp949},
    {VRPK_E_REVOKED_SUPERSEDED, "인증서가 폐지되었습니다.(superseded)"_cp949},
    {VRPK_E_REVOKED_CESSATION_OF_OPERATION, "인증서가 폐지되었습니다.(cessationOfOperation)"_cp949},
    {VRPK_E_REVOKED_CERTIFICATE_HOLD, "인증서가 폐지(효력정지)되었습니다.(cetificateHold)"_cp949},
    kRemovedFromCrl,
    kRemovedFromCrl,
    {VRPK_E_REVOKED_PRIVILEGE_WITHDRAWN, "인증서가 폐지되었습니다.(privilegeWithdrawn)"_cp949},
    {VRPK_E_REVOKED_AA_COMPROMISE, "인증서가 폐지되었습니다.(aACompromise)"_cp949},
};

// Bundles and chains
inline constexpr Error kNoUrl{VRPK_OK, "LDAP Info Error"};
inline constexpr Error kNoBundle{VRPK_E_NO_BUNDLE, "CaPubs 생성에 실패했습니다."_cp949};
inline constexpr Error kCaRefused{VRPK_E_CA_REFUSED, kNoBundle.message};
inline constexpr Error kChainInvalid{VRPK_E_CHAIN, "certificate chain validation Error !!"};
inline constexpr Error kFtpDistributionPoint{VRPK_E_FTP_DISTRIBUTION_POINT,
                                             "The certifiacate is the invalid CRLDP.!!"};
inline constexpr Error kCrlDownload{VRPK_E_CRL_DOWNLOAD, "not found data from HTTP(CRL)."};
inline constexpr Error kCaConfiguration{VRPK_E_CA_CONFIGURATION, kCrlDownload.message};
inline constexpr std::string_view kCrlNotObtained =
    "인증서 폐기목록 획득에 실패했습니다.(%s)"_cp949;

}  // namespace errors
}  // namespace vrpki
