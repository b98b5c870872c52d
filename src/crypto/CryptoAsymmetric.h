#pragma once

#include <optional>

#include "crypto/CryptoBase.h"

namespace vrpki {

// RSA with the block formats of PKCS#1 v1.5. Keys travel as the DER of RSAPrivateKey and of
// RSAPublicKey. The algorithm sets the size of a new key and the shortest DER that is taken for a
// key; the operations follow the modulus that they are given, up to 2,048 bits.
class CryptoAsymmetric : public CryptoBase {
public:
    // The public exponent is 65537.
    [[nodiscard]] bool generateKeyPair(CryptoAlgorithmId algorithm, OctetArray& privateKey,
                                       OctetArray& publicKey);

    // A private key signs (block type 1) and a public key encrypts (block type 2). The key type
    // alone decides the padding.
    [[nodiscard]] bool encrypt(CryptoAlgorithmId algorithm, CryptoKeyType keyType,
                               const OctetArray& key, const OctetArray& input, OctetArray& output,
                               CryptoPadding ignored = CryptoPadding::kNone);

    // A private key decrypts (block type 2) and a public key recovers what was signed (type 1).
    [[nodiscard]] bool decrypt(CryptoAlgorithmId algorithm, CryptoKeyType keyType,
                               const OctetArray& key, const OctetArray& input, OctetArray& output,
                               CryptoPadding ignored = CryptoPadding::kNone);

    // A private key decrypts a key of `length` bytes, at most 32, from a block of type 2. A block
    // that is not one, or that holds data of another length, gives in its place a key that the
    // private key and the encrypted block decide, the same on every call, and nothing tells the
    // two apart (see RsaTakeKey).
    [[nodiscard]] bool decryptKey(CryptoAlgorithmId algorithm, const OctetArray& privateKey,
                                  const OctetArray& input, size_t length, OctetArray& output);

    // The raw-buffer layer. It takes a private key without its version (see RsaKey.h). loadKey
    // checks the key's length and chooses between the private and the public operations.
    [[nodiscard]] bool selectAlgorithm(CryptoAlgorithmId algorithm);
    [[nodiscard]] bool loadKey(Bytes key, CryptoAlgorithmId algorithm, CryptoKeyType keyType);
    [[nodiscard]] bool encryptBuffer(CryptoKeyType keyType, Bytes key, MutableBytes output,
                                     size_t& length, Bytes input);
    [[nodiscard]] bool decryptBuffer(CryptoKeyType keyType, Bytes key, MutableBytes output,
                                     size_t& length, Bytes input);
    [[nodiscard]] bool encryptRaw(Bytes key, CryptoAlgorithmId algorithm, CryptoKeyType keyType,
                                  MutableBytes output, size_t& length, Bytes input);
    [[nodiscard]] bool decryptRaw(Bytes key, CryptoAlgorithmId algorithm, CryptoKeyType keyType,
                                  MutableBytes output, size_t& length, Bytes input);

private:
    enum class Direction { kEncrypt, kDecrypt };

    struct KeySize {
        size_t bits;
        size_t minPublicKeyDerLength;
        size_t minPrivateKeyDerLength;
    };

    bool run(Direction direction, CryptoAlgorithmId algorithm, CryptoKeyType keyType,
             const OctetArray& key, const OctetArray& input, OctetArray& output);
    bool runBuffer(Direction direction, CryptoKeyType keyType, Bytes key, MutableBytes output,
                   size_t& length, Bytes input);

    std::optional<KeySize> size_;  // present after a successful selection
    bool usePrivateKey_ = true;
};

}  // namespace vrpki
