#pragma once

#include <string>

#include "asn1/OctetArray.h"
#include "asn1/oids.h"

namespace vrpki {

enum class KeyScheme {
    kNpkiSeed = 1,
    kPbes2 = 2,  // with SEED-CBC
};

// Protects a PrivateKeyInfo with a password, as the key files of the national PKI do, and opens
// it again. The schemes:
//
//   NPKI SEED   PBKDF1 gives the key and, hashed once more, the IV
//   SEED-CBC    PBKDF1 gives the key, the IV is the built-in one; only opened
//   PBES2       PBKDF2 with HMAC-SHA1, then SEED-CBC or Triple DES
//
// Only a PrivateKeyInfo is protected, as only that is opened. A failed operation writes no output.
class CtEncryptedPrivateKeyInfo {
public:
    enum Result : int {
        kOk = 0,
        // Making: the input is no PrivateKeyInfo. Opening: a wrong password ends here or at
        // kCryptoFailed.
        kNoPrivateKeyInfo = -60401,
        kBadPassword = -60402,  // empty, or longer than 100 bytes
        kBadSalt = -60403,
        kCannotMakeScheme = -60404,
        kBadEncoding = -60406,
        kUnknownScheme = -60407,
        kUnknownDerivation = -60408,
        kBadPbkdf2Parameters = -60409,
        kBadPbes2Parameters = -60410,
        kUnknownCipher = -60411,
        kCryptoFailed = -60412,
        kPbkdf2Failed = -60413,
        kBadKeyLength = -60414,
        kBadPlaintextLength = -60415,
    };

    static constexpr int kStandardIterationCount = 1024;

    void setPassword(std::string_view password) { password_ = OctetArray(password); }

    // The salt has exactly eight characters.
    [[nodiscard]] Result setParameter(std::string_view salt, int iterationCount);
    void setPbeAlgorithmOid(std::string_view oid) { pbeAlgorithmOid_ = oid; }

    // NPKI SEED, with all of the settings above.
    [[nodiscard]] Result makeEncryptedPrivateKeyInfo(const OctetArray& keyInfo,
                                                     OctetArray& output) const;

    // PBES2, with a fresh salt and IV.
    [[nodiscard]] static Result makeEncryptedPrivateKeyInfoPbes2(std::string_view cipherOid,
                                                                 std::string_view password,
                                                                 const OctetArray& keyInfo,
                                                                 OctetArray& output);

    // Either scheme as a new key file gets it: with a fresh salt and the standard count.
    [[nodiscard]] static Result protect(KeyScheme scheme, std::string_view password,
                                        const OctetArray& keyInfo, OctetArray& output);

    // Opens a key with the password, and takes over its scheme and its PBEParameter as settings.
    [[nodiscard]] Result getPrivateInfo(const OctetArray& encryptedKey);

    // Empty unless the last getPrivateInfo succeeded.
    const OctetArray& getPrivateKeyInfo() const { return keyInfo_; }

private:
    bool schemeIs(oid::Text known) const { return oid::startsAs(pbeAlgorithmOid_, known); }
    Result openPbes1(const OctetArray& parameters, const OctetArray& ciphertext);
    Result openPbes2(const OctetArray& parameters, const OctetArray& ciphertext);
    Result keep(const OctetArray& plaintext);
    Result keepFirstElement(const OctetArray& plaintext);

    OctetArray keyInfo_;
    OctetArray password_;
    OctetArray salt_;
    uint32_t iterationCount_ = 0;
    std::string pbeAlgorithmOid_;
};

// One rule for making and for opening, so that no key is made that would never open.
bool isUsablePassword(std::string_view password);

// The PrivateKeyInfo, for those who need not know why a key does not open.
[[nodiscard]] std::optional<OctetArray> openPrivateKey(std::string_view password,
                                                       const OctetArray& encryptedKey);

}  // namespace vrpki
