#pragma once

#include <optional>
#include <variant>

#include "crypto/CryptoRandom.h"
#include "crypto/primitives/Rc2.h"
#include "crypto/primitives/Seed.h"
#include "crypto/primitives/des.h"

namespace vrpki {

// SEED, DES, Triple DES and RC2. Of a key or an IV that is too long the first bytes count. A
// Triple DES key that is too short is filled with zeros, so 16 bytes are not two-key Triple DES.
class CryptoSymmetric : public CryptoRandom {
public:
    static constexpr size_t kMaxBlockSize = Seed::kBlockSize;

    [[nodiscard]] bool encrypt(CryptoAlgorithmId algorithm, CryptoCipherMode mode,
                               const OctetArray& key, const OctetArray& iv, const OctetArray& input,
                               OctetArray& output, CryptoPadding padding);

    // Fails without an error code when the padding is not there: the sign of a wrong key.
    [[nodiscard]] bool decrypt(CryptoAlgorithmId algorithm, CryptoCipherMode mode,
                               const OctetArray& key, const OctetArray& iv, const OctetArray& input,
                               OctetArray& output, CryptoPadding padding);

    [[nodiscard]] bool generateKey(CryptoAlgorithmId algorithm, int length, OctetArray& output) {
        return generateRandom(algorithm, length, output);
    }

    // The raw-buffer layer. Each buffer starts from the IV, and its output may be its input. The
    // output of an encryption needs room for the padding; a decryption that finds no padding
    // succeeds with all the bytes.
    [[nodiscard]] bool selectAlgorithm(CryptoAlgorithmId algorithm, CryptoCipherMode mode);
    [[nodiscard]] bool initEncrypt(Bytes key, CryptoAlgorithmId algorithm, CryptoCipherMode mode,
                                   Bytes iv);
    [[nodiscard]] bool initDecrypt(Bytes key, CryptoAlgorithmId algorithm, CryptoCipherMode mode,
                                   Bytes iv) {
        return initEncrypt(key, algorithm, mode, iv);
    }
    [[nodiscard]] bool encryptBuffer(MutableBytes output, size_t& length, Bytes input,
                                     CryptoPadding padding);
    [[nodiscard]] bool decryptBuffer(MutableBytes output, size_t& length, Bytes input,
                                     CryptoPadding padding);
    [[nodiscard]] bool encryptRaw(Bytes key, CryptoAlgorithmId algorithm, CryptoCipherMode mode,
                                  MutableBytes output, size_t& length, Bytes input, Bytes iv,
                                  CryptoPadding padding);
    [[nodiscard]] bool decryptRaw(Bytes key, CryptoAlgorithmId algorithm, CryptoCipherMode mode,
                                  MutableBytes output, size_t& length, Bytes input, Bytes iv,
                                  CryptoPadding padding);

private:
    using Cipher = std::variant<Seed, Rc2, Des, TripleDes>;
    using Block = Wiped<std::array<uint8_t, kMaxBlockSize>>;
    enum class Direction { kEncrypt, kDecrypt };

    static std::optional<Cipher> makeCipher(CryptoAlgorithmId algorithm, Bytes key);
    size_t paddedSize(size_t size, CryptoPadding padding) const;
    std::optional<uint8_t> filler(size_t padSize, CryptoPadding padding) const;
    bool checkBuffers(Bytes output, Bytes input);
    void runMode(Direction direction, Block& chain, Bytes input, uint8_t* output) const;

    std::optional<Cipher> cipher_;  // present after a successful init
    CryptoCipherMode mode_ = CryptoCipherMode::kCbc;
    size_t blockSize_ = kMaxBlockSize;
    Block iv_{};
};

}  // namespace vrpki
