/*
 * Turns the integer selectors of the public interface into the engine's enum values for hashes,
 * ciphers, modes, RSA sizes and key types. Each function is a pure constexpr mapping that cannot
 * fail: a number without a case of its own gets that function's default, so the caller is not told
 * that its selector was unknown.
 */
#pragma once

#include <vrpki/selectors.h>

#include <cstdint>

#include "crypto/algorithms.h"

// The engine's codes for the selectors that callers pass.
namespace vrpki {

constexpr CryptoAlgorithmId selectHash(int32_t selector) {
    switch (selector) {
        case VRPK_HASH_SHA256: return CryptoAlgorithmId::kSha256;
        case VRPK_HASH_MD5: return CryptoAlgorithmId::kMd5;
        case VRPK_HASH_HAS160: return CryptoAlgorithmId::kHas160;
        case VRPK_HASH_SHA384: return CryptoAlgorithmId::kSha384;
        case VRPK_HASH_SHA512: return CryptoAlgorithmId::kSha512;
        default: return CryptoAlgorithmId::kSha1;
    }
}

// The three families of cipher functions read ApiSymmetricAlgorithm differently. Stored
// ciphertexts rely on each reading.

constexpr CryptoAlgorithmId selectDerivedKeyCipher(int32_t selector) {
    // A single comparison decides, so every value but VRPK_CIPHER_DERIVED_DES means SEED.
    return selector == VRPK_CIPHER_DERIVED_DES ? CryptoAlgorithmId::kDes : CryptoAlgorithmId::kSeed;
}

constexpr CryptoAlgorithmId selectPlainKeyCipher(int32_t selector) {
    switch (selector) {
        case VRPK_CIPHER_TRIPLE_DES: return CryptoAlgorithmId::kTripleDes;
        case VRPK_CIPHER_RC2: return CryptoAlgorithmId::kRc2;
        case VRPK_CIPHER_DES: return CryptoAlgorithmId::kDes;
        default: return CryptoAlgorithmId::kSeed;
    }
}

constexpr CryptoAlgorithmId selectOwnIvCipher(int32_t selector) {
    switch (selector) {
        case VRPK_CIPHER_TRIPLE_DES: return CryptoAlgorithmId::kTripleDes;
        // This selector gives DES here but has no case in selectPlainKeyCipher, so sharing one
        // switch between the two would change the cipher behind some selectors.
        case VRPK_CIPHER_DES_ALIAS:
        case VRPK_CIPHER_DES: return CryptoAlgorithmId::kDes;
        default: return CryptoAlgorithmId::kSeed;
    }
}

constexpr CryptoCipherMode selectCipherMode(int32_t selector) {
    switch (selector) {
        case VRPK_MODE_ECB: return CryptoCipherMode::kEcb;
        case VRPK_MODE_OFB: return CryptoCipherMode::kOfb;
        // CBC needs no case, being also the answer for unknown modes.
        default: return CryptoCipherMode::kCbc;
    }
}

constexpr CryptoAlgorithmId selectRsaSize(int32_t selector) {
    return selector == VRPK_RSA_2048 ? CryptoAlgorithmId::kRsa2048 : CryptoAlgorithmId::kRsa1024;
}

constexpr CryptoKeyType selectKeyType(int32_t selector) {
    return selector == VRPK_KEY_PUBLIC ? CryptoKeyType::kPublic : CryptoKeyType::kPrivate;
}

}  // namespace vrpki
