/*
 * Generates RSA key pairs and runs the RSA operations on keys in DER. The OctetArray entry points
 * strip the version from a private key, let loadKey check the algorithm and the key's length, and
 * work in a buffer of their own, so the caller's output changes only on success. encrypt and
 * decrypt share run, which ends in runBuffer like the raw-buffer calls do. loadKey leaves size_
 * and usePrivateKey_ in the object for runBuffer, but not the key, which has to be passed again.
 */
#include "crypto/CryptoAsymmetric.h"

#include "asn1/values.h"
#include "crypto/primitives/hashes.h"
#include "crypto/rsa.h"

namespace vrpki {
namespace {

constexpr Limb kPublicExponent = 65537;
constexpr int kRsaPrivateKeyElements = 9;

// The version is dropped whatever it is. A key that has none stays as it is.
std::optional<OctetArray> withoutVersion(const OctetArray& privateKey) {
    asnSequence sequence;
    if (sequence.doASNDecoding(privateKey) != kDecoded) return {};
    // Nine elements are a version and eight numbers. The eight are wrapped in a new SEQUENCE,
    // because the length in the old header no longer fits them. Any other count is returned
    // unchanged.
    if (sequence.getElementCount() != kRsaPrivateKeyElements) return privateKey;
    const Bytes numbers = sequence.getValue().bytes().subspan(sequence.getElement(0).size());
    return encodeElement(der::kSequence, sequence.getValue().slice(numbers));
}

}  // namespace

bool CryptoAsymmetric::generateKeyPair(CryptoAlgorithmId algorithm, OctetArray& privateKey,
                                       OctetArray& publicKey) {
    if (!selectAlgorithm(algorithm)) return false;
    const auto key = RsaGenerateKey(size_->bits, kPublicExponent);
    if (!key) return setError(CryptoErrorCode::kOperationFailed);
    OctetArray publicDer = RsaEncodePublicKey(*key);
    // The engine's encoding has no version, so its SEQUENCE is opened and closed again with a
    // version of 0 in front. withoutVersion undoes this when the key comes back.
    privateKey = encodeSequence({encodeInteger(0), contentOf(RsaEncodePrivateKey(*key))});
    publicKey = std::move(publicDer);
    return true;
}

bool CryptoAsymmetric::encrypt(CryptoAlgorithmId algorithm, CryptoKeyType keyType,
                               const OctetArray& key, const OctetArray& input, OctetArray& output,
                               CryptoPadding) {
    return run(Direction::kEncrypt, algorithm, keyType, key, input, output);
}

bool CryptoAsymmetric::decrypt(CryptoAlgorithmId algorithm, CryptoKeyType keyType,
                               const OctetArray& key, const OctetArray& input, OctetArray& output,
                               CryptoPadding) {
    return run(Direction::kDecrypt, algorithm, keyType, key, input, output);
}

bool CryptoAsymmetric::decryptKey(CryptoAlgorithmId algorithm, const OctetArray& privateKey,
                                  const OctetArray& input, size_t length, OctetArray& output) {
    // With the version gone first, a key handed in with or without it yields the same bytes, and
    // so the same secret further down.
    const auto engineKey = withoutVersion(privateKey);
    if (!engineKey || !loadKey(rawBuffer(*engineKey), algorithm, CryptoKeyType::kPrivate)) {
        return false;
    }
    // loadKey looked at the length alone, so bytes that are long enough but are no key are refused
    // here.
    const auto rsaKey = RsaDecodePrivateKey(rawBuffer(*engineKey));
    if (!rsaKey) return setError(CryptoErrorCode::kInvalidKey);
    // Over the whole DER, so that the secret holds whichever private numbers the decryption uses:
    // a key that decrypts by its primes may carry a private exponent that is wrong, or zero.
    const Wiped<Sha256::Digest> secret = Sha256::digest(rawBuffer(*engineKey));
    bool done = false;
    OctetArray key = OctetArray::build(length, [&](MutableBytes bytes) {
        done = RsaPrivateDecryptKey(*rsaKey, secret, rawBuffer(input), bytes);
    });
    // A padding failure must not take this exit: an error code would tell the caller what the
    // substitute key is there to hide.
    if (!done) return setError(CryptoErrorCode::kOperationFailed);
    output = std::move(key);
    return true;
}

bool CryptoAsymmetric::selectAlgorithm(CryptoAlgorithmId algorithm) {
    using enum CryptoAlgorithmId;
    // Each entry holds the modulus size in bits, then the shortest DER of a public key and of a
    // private one. With kRsa1024 a new key has 1,024 bits, and loadKey refuses a public key below
    // 128 bytes and a private one below 590. Any code not listed empties size_, after which
    // runBuffer answers kWrongContext.
    switch (algorithm) {
        case kRsa512:
        case kSha1WithRsa512: size_ = {512, 65, 300}; break;
        case kRsa1024:
        case kSha1WithRsa1024: size_ = {1024, 128, 590}; break;
        case kRsa2048:
        case kSha1WithRsa2048: size_ = {2048, 250, 1100}; break;
        default: size_.reset();
    }
    return size_ || setError(CryptoErrorCode::kUnsupportedAlgorithm);
}

bool CryptoAsymmetric::loadKey(Bytes key, CryptoAlgorithmId algorithm, CryptoKeyType keyType) {
    if (!selectAlgorithm(algorithm)) return false;
    if (isMissing(key)) return setError(CryptoErrorCode::kMissingKey);
    if (keyType != CryptoKeyType::kPrivate && keyType != CryptoKeyType::kPublic) {
        return setError(CryptoErrorCode::kInvalidKey);
    }
    // The buffer call that follows must pass the same key type: runBuffer picks the decoder by its
    // argument but the operation by this flag.
    usePrivateKey_ = keyType == CryptoKeyType::kPrivate;
    const size_t minLength =
        usePrivateKey_ ? size_->minPrivateKeyDerLength : size_->minPublicKeyDerLength;
    return key.size() >= minLength || setError(CryptoErrorCode::kInvalidKey);
}

bool CryptoAsymmetric::encryptBuffer(CryptoKeyType keyType, Bytes key, MutableBytes output,
                                     size_t& length, Bytes input) {
    return runBuffer(Direction::kEncrypt, keyType, key, output, length, input);
}

bool CryptoAsymmetric::decryptBuffer(CryptoKeyType keyType, Bytes key, MutableBytes output,
                                     size_t& length, Bytes input) {
    return runBuffer(Direction::kDecrypt, keyType, key, output, length, input);
}

bool CryptoAsymmetric::encryptRaw(Bytes key, CryptoAlgorithmId algorithm, CryptoKeyType keyType,
                                  MutableBytes output, size_t& length, Bytes input) {
    return loadKey(key, algorithm, keyType) && encryptBuffer(keyType, key, output, length, input);
}

bool CryptoAsymmetric::decryptRaw(Bytes key, CryptoAlgorithmId algorithm, CryptoKeyType keyType,
                                  MutableBytes output, size_t& length, Bytes input) {
    return loadKey(key, algorithm, keyType) && decryptBuffer(keyType, key, output, length, input);
}

bool CryptoAsymmetric::run(Direction direction, CryptoAlgorithmId algorithm, CryptoKeyType keyType,
                           const OctetArray& key, const OctetArray& input, OctetArray& output) {
    const auto engineKey = keyType == CryptoKeyType::kPrivate ? withoutVersion(key) : key;
    if (!engineKey || !loadKey(rawBuffer(*engineKey), algorithm, keyType)) return false;
    bool done = false;
    size_t length = 0;
    // The result can be longer than the input: 16 bytes encrypted under a 2,048-bit key become
    // 256. Taking the larger size also satisfies runBuffer, which refuses an output shorter than
    // the input.
    const size_t capacity = std::max(input.size(), sizeof(RsaBuffer));
    const OctetArray result = OctetArray::build(capacity, [&](MutableBytes buffer) {
        done = runBuffer(direction, keyType, *engineKey, buffer, length, rawBuffer(input));
    });
    if (done) output = result.slice(result.bytes().first(length));
    return done;
}

bool CryptoAsymmetric::runBuffer(Direction direction, CryptoKeyType keyType, Bytes key,
                                 MutableBytes output, size_t& length, Bytes input) {
    if (isMissing(input) || isMissing(output)) return setError(CryptoErrorCode::kMissingBuffer);
    if (output.size() < input.size()) return setError(CryptoErrorCode::kOutputTooSmall);
    if (!size_) return setError(CryptoErrorCode::kWrongContext);
    const auto rsaKey =
        keyType == CryptoKeyType::kPrivate ? RsaDecodePrivateKey(key) : RsaDecodePublicKey(key);
    if (!rsaKey) return setError(CryptoErrorCode::kInvalidKey);

    const auto operation = direction == Direction::kEncrypt
                               ? (usePrivateKey_ ? RsaPrivateEncrypt : RsaPublicEncrypt)
                               : (usePrivateKey_ ? RsaPrivateDecrypt : RsaPublicDecrypt);
    RsaBuffer result;
    const auto size = operation(*rsaKey, input, result);
    if (!size) return setError(CryptoErrorCode::kOperationFailed);
    // The size of the result is known only now. The operation wrote to a buffer apart, so output
    // stays untouched when the result does not fit.
    if (*size > output.size()) return setError(CryptoErrorCode::kOutputTooSmall);
    std::copy_n(result.begin(), *size, output.begin());
    length = *size;
    return true;
}

}  // namespace vrpki
