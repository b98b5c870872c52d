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

}  // namespace errors
}  // namespace vrpki
