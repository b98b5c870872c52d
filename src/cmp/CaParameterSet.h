#pragma once

#include <optional>
#include <string>

#include "asn1/oids.h"
#include "crypto/algorithms.h"

namespace vrpki {

// The CA's settings for this client. They come as items of the form key=value, joined by '$'.
// The exchanges act on keySize, kmKeyGen and signatureAlgorithm alone.
struct CaParameterSet {
    // A key may be shortened, and an unknown one is skipped. A text too long for its field is cut.
    static CaParameterSet parse(std::string_view text);

    // Whether the client is to make a key-management pair as well.
    bool wantsKmKey() const { return kmKeyGen.starts_with("user"); }

    // Nothing unless the key size is 1024 or 2048.
    std::optional<CryptoAlgorithmId> rsaSize() const;

    // RSA with SHA-1 or with SHA-256, whichever's name first begins with signatureAlgorithm, so
    // that no name at all means SHA-1. Any other name gives `otherwise`.
    enum class LetterCase { kExact, kAny };
    std::string signatureOid(LetterCase letters, oid::Text otherwise) const;

    int keySize = 0;  // in bits
    int secondKeySize = -1;
    std::string userNotice;
    std::string kmKeyGen;
    std::string kmKeyBackup;
    std::string signatureAlgorithm;
    std::string secondSignatureAlgorithm;
    int passwordLength = 0;
    int passwordDigits = 0;
    int passwordLetters = 0;
    std::string protectAlgorithm;
    std::string allowSuspend;
    std::string dirServerAddress;
};

}  // namespace vrpki
