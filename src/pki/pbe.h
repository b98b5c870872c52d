#pragma once

#include "asn1/OctetArray.h"
#include "asn1/oids.h"
#include "crypto/algorithms.h"

// What the password-based schemes of key files and of PKCS#12 have in common.
namespace vrpki {

inline constexpr size_t kSaltSize = 8;

// A salt or an IV. It has no zero byte, so it may travel as text. Empty when the pool fails.
OctetArray drawSalt(size_t size = kSaltSize);

// A cipher in CBC mode with PKCS#5 padding. The key is the beginning of `key`.
struct CbcCipher {
    std::optional<OctetArray> encrypt(const OctetArray& plaintext) const;

    // A wrong key mostly shows as bad padding, but may also give noise.
    std::optional<OctetArray> decrypt(const OctetArray& ciphertext) const;

    CryptoAlgorithmId algorithm;
    OctetArray key;
    OctetArray iv;
};

// The cipher of the NPKI scheme of key files, pbeWithSHA1AndSEED-CBC; none if PBKDF1 fails.
std::optional<CbcCipher> npkiSeedCipher(Bytes password, Bytes salt, uint32_t iterations);

OctetArray encodePbeParameter(const OctetArray& salt, uint32_t iterations);

OctetArray encodeEncryptedPrivateKeyInfo(oid::Text scheme, const OctetArray& parameters,
                                         const OctetArray& ciphertext);

}  // namespace vrpki
