/*
 * Holds the steps that the password-based schemes share: drawing a salt, deriving the SEED cipher,
 * running a cipher in CBC mode, and encoding the parameters and the encrypted key. Failures come
 * back as an empty array or an empty optional, so callers must look before they use a result.
 */
#include "pki/pbe.h"

#include "asn1/types/pkcs5.h"
#include "crypto/CryptoSymmetric.h"
#include "crypto/primitives/Seed.h"
#include "crypto/randomPool.h"
#include "pki/keyDerivation.h"
#include "pki/signatures.h"

namespace vrpki {

// The first 16 bytes of PBKDF1 are the key, and the hash of the other four is the IV.
std::optional<CbcCipher> npkiSeedCipher(Bytes password, Bytes salt, uint32_t iterations) {
    const OctetArray derived = Pbkdf1Sha1(password, salt, iterations);
    if (derived.empty()) return {};
    // Of the 20 derived bytes, these are the last four, 16 to 19.
    const OctetArray rest = derived.slice(derived.bytes().subspan(Seed::kKeySize));
    return CbcCipher{CryptoAlgorithmId::kSeed, derived, digestOf(CryptoAlgorithmId::kSha1, rest)};
}

OctetArray drawSalt(size_t size) {
    bool drawn = false;
    const OctetArray salt =
        OctetArray::build(size, [&](MutableBytes bytes) { drawn = RandomPoolNonZeroBytes(bytes); });
    // The array has its full size even when the pool fails, so the flag, not the size, decides
    // whether it is handed out.
    return drawn ? salt : OctetArray();
}

std::optional<OctetArray> CbcCipher::encrypt(const OctetArray& plaintext) const {
    OctetArray ciphertext;
    if (!CryptoSymmetric().encrypt(algorithm, CryptoCipherMode::kCbc, key, iv, plaintext,
                                   ciphertext, CryptoPadding::kPkcs5)) {
        return {};
    }
    return ciphertext;
}

// Failure is an empty optional and not an empty array, because a block of nothing but padding
// decrypts correctly to an empty plaintext.
std::optional<OctetArray> CbcCipher::decrypt(const OctetArray& ciphertext) const {
    OctetArray plaintext;
    if (!CryptoSymmetric().decrypt(algorithm, CryptoCipherMode::kCbc, key, iv, ciphertext,
                                   plaintext, CryptoPadding::kPkcs5)) {
        return {};
    }
    return plaintext;
}

OctetArray encodePbeParameter(const OctetArray& salt, uint32_t iterations) {
    PBEParameter parameter;
    parameter.setSalt(salt);
    // The cast keeps the value for every count that the derivations accept, since their limit of
    // ten million fits an int.
    parameter.setIterationCount(static_cast<int>(iterations));
    return parameter.encode();
}

OctetArray encodeEncryptedPrivateKeyInfo(oid::Text scheme, const OctetArray& parameters,
                                         const OctetArray& ciphertext) {
    EncryptionAlgorithmIdentifier algorithm;
    algorithm.setAlgorithm(scheme);
    algorithm.setParameters(parameters);
    EncryptedPrivateKeyInfo key;
    key.setEncryptionAlgorithm(algorithm.encode());
    key.setEncryptedData(ciphertext);
    return key.encode();
}

}  // namespace vrpki
