/*
 * Encrypts and decrypts with SEED, RC2, DES and Triple DES in the modes that hasMode allows. An
 * init step comes first and sets mode_, blockSize_, iv_ and cipher_, which the buffer steps then
 * read. encryptBuffer adds the padding and decryptBuffer removes it, and both hand whole blocks to
 * runMode, where cipher and mode meet. They work on a copy of the IV, so each message after one
 * init starts from the same IV. encrypt and decrypt wrap this path and replace their output only
 * on success.
 */
#include "crypto/CryptoSymmetric.h"

#include "crypto/primitives/modes.h"

namespace vrpki {
namespace {

using enum CryptoAlgorithmId;
using enum CryptoCipherMode;

bool hasMode(CryptoAlgorithmId cipher, CryptoCipherMode mode) {
    return mode == kCbc || (mode == kEcb && cipher == kSeed) || (mode == kOfb && cipher == kDes);
}

TripleDes zeroFilledTripleDes(Bytes key) {
    Wiped<std::array<uint8_t, TripleDes::kKeySize>> filled{};
    std::copy_n(key.begin(), std::min(key.size(), filled.size()), filled.begin());
    return TripleDes(filled);
}

}  // namespace

bool CryptoSymmetric::encrypt(CryptoAlgorithmId algorithm, CryptoCipherMode mode,
                              const OctetArray& key, const OctetArray& iv, const OctetArray& input,
                              OctetArray& output, CryptoPadding padding) {
    // paddedSize reads blockSize_, so the init step has to run before the array is built;
    // encryptRaw would come too late.
    if (!initEncrypt(rawBuffer(key), algorithm, mode, rawBuffer(iv))) return false;
    bool done = false;
    size_t length = 0;
    OctetArray ciphertext = OctetArray::build(paddedSize(input.size(), padding), [&](auto buffer) {
        done = encryptBuffer(buffer, length, rawBuffer(input), padding);
    });
    if (done) output = std::move(ciphertext);
    return done;
}

bool CryptoSymmetric::decrypt(CryptoAlgorithmId algorithm, CryptoCipherMode mode,
                              const OctetArray& key, const OctetArray& iv, const OctetArray& input,
                              OctetArray& output, CryptoPadding padding) {
    bool done = false;
    size_t length = 0;
    const OctetArray padded = OctetArray::build(input.size(), [&](MutableBytes buffer) {
        done = decryptRaw(rawBuffer(key), algorithm, mode, buffer, length, rawBuffer(input),
                          rawBuffer(iv), padding);
    });
    // When a padding is asked for, plaintext that loses no bytes counts as badly padded. Under
    // kPkcs7, 16 bytes that end in three bytes of 3 give a length of 13 and pass.
    if (!done || (padding != CryptoPadding::kNone && length == padded.size())) return false;
    output = padded.slice(padded.bytes().first(length));
    return true;
}

bool CryptoSymmetric::selectAlgorithm(CryptoAlgorithmId algorithm, CryptoCipherMode mode) {
    // Cleared first, so that after a failure checkBuffers answers kWrongContext instead of letting
    // an earlier key be used.
    cipher_.reset();
    if (algorithm != kSeed && algorithm != kRc2 && algorithm != kDes && algorithm != kTripleDes) {
        return setError(CryptoErrorCode::kUnsupportedAlgorithm);
    }
    if (!hasMode(algorithm, mode)) return setError(CryptoErrorCode::kUnsupportedMode);
    mode_ = mode;
    blockSize_ = algorithm == kSeed ? Seed::kBlockSize : Des::kBlockSize;
    return true;
}

bool CryptoSymmetric::initEncrypt(Bytes key, CryptoAlgorithmId algorithm, CryptoCipherMode mode,
                                  Bytes iv) {
    if (!selectAlgorithm(algorithm, mode)) return false;
    if (isMissing(key)) return setError(CryptoErrorCode::kMissingKey);
    // ECB needs no IV. The other modes use the first block of it and ignore the rest.
    if (mode != kEcb) {
        if (iv.size() < blockSize_) return setError(CryptoErrorCode::kInvalidIv);
        std::ranges::copy(iv.first(blockSize_), iv_.begin());
    }
    cipher_ = makeCipher(algorithm, key);
    return cipher_ || setError(CryptoErrorCode::kInvalidKey);
}

bool CryptoSymmetric::encryptBuffer(MutableBytes output, size_t& length, Bytes input,
                                    CryptoPadding padding) {
    if (!checkBuffers(output, input)) return false;
    const size_t size = paddedSize(input.size(), padding);
    const std::optional<uint8_t> padByte = filler(size - input.size(), padding);
    if (!padByte || size % blockSize_ != 0) return setError(CryptoErrorCode::kOperationFailed);
    if (output.size() < size) return setError(CryptoErrorCode::kOutputTooSmall);

    // Only the block with the padding is put together apart from the input.
    const size_t whole = input.size() - input.size() % blockSize_;
    // With blocks of 8, 20 bytes under kPkcs7 give a size of 24, a whole of 16, and a last block
    // of 4 input bytes and four bytes of 4. An input of 16 bytes also gives 24, and the last block
    // is eight bytes of 8. Without padding nothing is left for the last block, and the second
    // runMode gets an empty span.
    Block last;
    last.fill(*padByte);
    std::ranges::copy(input.subspan(whole), last.begin());
    Block chain = iv_;
    runMode(Direction::kEncrypt, chain, input.first(whole), output.data());
    runMode(Direction::kEncrypt, chain, Bytes(last).first(size - whole), output.data() + whole);
    length = size;
    return true;
}

bool CryptoSymmetric::decryptBuffer(MutableBytes output, size_t& length, Bytes input,
                                    CryptoPadding padding) {
    if (!checkBuffers(output, input)) return false;
    // filler is only asked whether the padding goes with the mode; the size of 1 and the byte it
    // returns do not matter.
    if (input.size() % blockSize_ != 0 || !filler(1, padding)) {
        return setError(CryptoErrorCode::kOperationFailed);
    }
    Block chain = iv_;
    runMode(Direction::kDecrypt, chain, input, output.data());
    length = removePadding(output.first(input.size()), padding).size();
    // Where there is room, a zero byte follows the plaintext; length does not count it.
    if (length < output.size()) output[length] = 0;
    return true;
}

bool CryptoSymmetric::encryptRaw(Bytes key, CryptoAlgorithmId algorithm, CryptoCipherMode mode,
                                 MutableBytes output, size_t& length, Bytes input, Bytes iv,
                                 CryptoPadding padding) {
    return initEncrypt(key, algorithm, mode, iv) && encryptBuffer(output, length, input, padding);
}

bool CryptoSymmetric::decryptRaw(Bytes key, CryptoAlgorithmId algorithm, CryptoCipherMode mode,
                                 MutableBytes output, size_t& length, Bytes input, Bytes iv,
                                 CryptoPadding padding) {
    return initDecrypt(key, algorithm, mode, iv) && decryptBuffer(output, length, input, padding);
}

// Empty when the cipher does not take a key of this length. SEED and DES use the front of a longer
// key, while RC2 uses all of it, up to kMaxKeySize.
auto CryptoSymmetric::makeCipher(CryptoAlgorithmId algorithm, Bytes key) -> std::optional<Cipher> {
    const size_t size = key.size();
    if (algorithm == kSeed && size >= Seed::kKeySize) return Seed(key.first<Seed::kKeySize>());
    if (algorithm == kDes && size >= Des::kKeySize) return Des(key.first<Des::kKeySize>());
    if (algorithm == kRc2 && size >= 1 && size <= Rc2::kMaxKeySize) return Rc2(key);
    if (algorithm == kTripleDes) return zeroFilledTripleDes(key);
    return std::nullopt;
}

// Padding is at least one byte, so a size that already fills its blocks grows by a whole one: with
// blocks of 8, 13 becomes 16 and 16 becomes 24.
size_t CryptoSymmetric::paddedSize(size_t size, CryptoPadding padding) const {
    return padding == CryptoPadding::kNone ? size : size - size % blockSize_ + blockSize_;
}

std::optional<uint8_t> CryptoSymmetric::filler(size_t padSize, CryptoPadding padding) const {
    using enum CryptoPadding;
    switch (padding) {
        case kNone:
        case kZeros: return 0x00;
        case kAlternatingBits: return 0x55;
        case kOnes: return 0xff;
        case kPkcs5:
        case kPkcs7:
        case kPem: return static_cast<uint8_t>(padSize);
        case kTls:
            if (mode_ == kEcb) break;  // defined by the length of the IV, and ECB has none
            // Four bytes of padding each hold 3 here, where kPkcs7 would store 4.
            return static_cast<uint8_t>(padSize - 1);
    }
    return std::nullopt;
}

bool CryptoSymmetric::checkBuffers(Bytes output, Bytes input) {
    if (isMissing(input) || isMissing(output)) return setError(CryptoErrorCode::kMissingBuffer);
    if (output.size() < input.size()) return setError(CryptoErrorCode::kOutputTooSmall);
    return cipher_ || setError(CryptoErrorCode::kWrongContext);
}

// Needs a cipher in cipher_, which checkBuffers has made sure of, and input in whole blocks. The
// chain comes by reference, so that encryptBuffer can pass one chain through both of its calls.
// Each cipher takes only its own block size from it: 8 bytes for DES, 16 for SEED.
void CryptoSymmetric::runMode(Direction direction, Block& chain, Bytes input,
                              uint8_t* output) const {
    const bool forward = direction == Direction::kEncrypt;
    const auto run = [&]<class BlockCipher>(const BlockCipher& cipher) {
        const auto iv = MutableBytes(chain).first<BlockCipher::kBlockSize>();
        switch (mode_) {
            case kEcb:
                return forward ? cipher.encrypt(input, output) : cipher.decrypt(input, output);
            case kCbc:
                return forward ? encryptCbc(cipher, iv, input, output)
                               : decryptCbc(cipher, iv, input, output);
            // OFB combines the data with a key stream by XOR, so the same call serves both
            // directions.
            case kOfb: return cryptOfb(cipher, iv, input, output);
        }
    };
    std::visit(run, *cipher_);
}

}  // namespace vrpki
