#include "crypto/CryptoSymmetric.h"
#include "crypto/primitives/hashes.h"
#include "settings.h"
#include "source_vrpk/CoreCall.h"
#include "source_vrpk/selectors.h"

using namespace vrpki;

namespace {

// Cut, or filled with zeros, to the size.
OctetArray fit(Bytes bytes, size_t size) {
    return OctetArray::build(size, [&](MutableBytes fitted) {
        std::ranges::fill(fitted, 0);
        std::copy_n(bytes.begin(), std::min(bytes.size(), size), fitted.begin());
    });
}

// The engine takes as much of a key as the cipher needs, but RC2 would take all that it is given.
size_t keySizeFor(CryptoAlgorithmId algorithm) {
    return algorithm == CryptoAlgorithmId::kRc2 ? Rc2::kEffectiveKeySize : TripleDes::kKeySize;
}

// A cipher with its mode, key and IV. It writes straight into the caller's output.
class Cipher {
public:
    Cipher(CryptoAlgorithmId algorithm, CryptoCipherMode mode, Bytes key, Bytes iv)
        : algorithm_(algorithm),
          mode_(mode),
          key_(fit(key, keySizeFor(algorithm))),
          iv_(fit(iv, CryptoSymmetric::kMaxBlockSize)) {}

    uint32_t encrypt(CoreCall& call, Bytes data, Destination destination) const {
        // A ciphertext too long for the caller's 32-bit length finds no room, and fails.
        OutputBuffer output(
            std::min<size_t>(data.size() + CryptoSymmetric::kMaxBlockSize, UINT32_MAX));
        size_t length = 0;
        const bool done = CryptoSymmetric().encryptRaw(key_, algorithm_, mode_, output.bytes(),
                                                       length, data, iv_, CryptoPadding::kPkcs5);
        return done ? output.handOver(length, destination) : call.fail(errors::kEncryptionFailed);
    }

    uint32_t decrypt(CoreCall& call, Bytes data, Destination destination) const {
        OutputBuffer output(data.size());
        size_t length = 0;
        const bool done = CryptoSymmetric().decryptRaw(key_, algorithm_, mode_, output.bytes(),
                                                       length, data, iv_, CryptoPadding::kPkcs5);
        const bool wasPadded = length < data.size();
        if (!done || !wasPadded) return call.fail(errors::kDecryptionFailed);
        return output.handOver(length, destination);
    }

private:
    CryptoAlgorithmId algorithm_;
    CryptoCipherMode mode_;
    OctetArray key_;
    OctetArray iv_;
};

Cipher derivedKeyCipher(int32_t algorithm, Bytes sessionKey, Bytes iv) {
    const Wiped<Sha1::Digest> key = Sha1::digest(sessionKey);
    return {selectDerivedKeyCipher(algorithm), CryptoCipherMode::kCbc, key, iv};
}

Cipher plainKeyCipher(int32_t algorithm, Bytes sessionKey, Bytes iv) {
    return {selectPlainKeyCipher(algorithm), CryptoCipherMode::kCbc, sessionKey, iv};
}

template <auto makeCipher, auto operation>
uint32_t withSessionKey(ApiContext** handle, int32_t algorithm, const uint8_t* data,
                        uint32_t dataLength, uint8_t** output, uint32_t* outputLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(data, output, outputLength)) return call.fail(errors::kInvalidParameter);
        const ApiContext* context = *handle;
        if (!context) return call.fail(errors::kNotInitialized);
        if (!context->sessionKey) return call.fail(errors::kNoSessionKeySlot);
        if (context->sessionKey->empty()) return call.fail(errors::kNoSessionKey);

        const Bytes iv = context->iv.empty() ? asBytes(settings::kBuiltinIv) : context->iv.data();
        const Cipher cipher = makeCipher(algorithm, context->sessionKey->data(), iv);
        return (cipher.*operation)(call, input(data, dataLength), {output, outputLength});
    });
}

}  // namespace

uint32_t VRPK_SetSessionKey(ApiContext** handle, const uint8_t* key, uint32_t keyLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(key)) return call.fail(errors::kInvalidParameter);
        if (!*handle) return call.fail(errors::kNotInitialized);
        (*handle)->sessionKey = ContextBuffer({key, keyLength});
        return kOk;
    });
}

uint32_t VRPK_Encryption(ApiContext** handle, int32_t algorithm, int32_t /*reserved*/,
                         const uint8_t* data, uint32_t dataLength, uint8_t** output,
                         uint32_t* outputLength) {
    return withSessionKey<derivedKeyCipher, &Cipher::encrypt>(handle, algorithm, data, dataLength,
                                                              output, outputLength);
}

uint32_t VRPK_Decryption(ApiContext** handle, int32_t algorithm, int32_t /*reserved*/,
                         const uint8_t* data, uint32_t dataLength, uint8_t** output,
                         uint32_t* outputLength) {
    return withSessionKey<derivedKeyCipher, &Cipher::decrypt>(handle, algorithm, data, dataLength,
                                                              output, outputLength);
}

uint32_t VRPK_Encryption2(ApiContext** handle, int32_t algorithm, int32_t /*reserved*/,
                          const uint8_t* data, uint32_t dataLength, uint8_t** output,
                          uint32_t* outputLength) {
    return withSessionKey<plainKeyCipher, &Cipher::encrypt>(handle, algorithm, data, dataLength,
                                                            output, outputLength);
}

uint32_t VRPK_Decryption2(ApiContext** handle, int32_t algorithm, int32_t /*reserved*/,
                          const uint8_t* data, uint32_t dataLength, uint8_t** output,
                          uint32_t* outputLength) {
    return withSessionKey<plainKeyCipher, &Cipher::decrypt>(handle, algorithm, data, dataLength,
                                                            output, outputLength);
}

uint32_t VRPK_Encryption3(ApiContext** handle, int32_t algorithm, int32_t mode, const uint8_t* key,
                          uint32_t keyLength, const uint8_t* iv, uint32_t ivLength,
                          const uint8_t* data, uint32_t dataLength, uint8_t** output,
                          uint32_t* outputLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(key, iv, data, output, outputLength))
            return call.fail(errors::kInvalidParameter);
        const Cipher cipher(selectOwnIvCipher(algorithm), selectCipherMode(mode), {key, keyLength},
                            {iv, ivLength});
        return cipher.encrypt(call, input(data, dataLength), {output, outputLength});
    });
}

uint32_t VRPK_Decryption3(ApiContext** handle, int32_t algorithm, int32_t mode, const uint8_t* key,
                          uint32_t keyLength, const uint8_t* iv, uint32_t ivLength,
                          const uint8_t* data, uint32_t dataLength, uint8_t** output,
                          uint32_t* outputLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(key, iv, data, output, outputLength))
            return call.fail(errors::kInvalidParameter);
        if (!*handle) return call.fail(errors::kNotInitialized);
        const Cipher cipher(selectOwnIvCipher(algorithm), selectCipherMode(mode), {key, keyLength},
                            {iv, ivLength});
        return cipher.decrypt(call, input(data, dataLength), {output, outputLength});
    });
}

uint32_t VRPK_EncryptionEx(ApiContext** handle, int32_t algorithm, int32_t mode,
                           const uint8_t* data, uint32_t dataLength, const uint8_t* key,
                           uint32_t keyLength, uint8_t** output, uint32_t* outputLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(data, key, output, outputLength)) return call.fail(errors::kInvalidParameter);
        if (!*handle) return call.fail(errors::kNotInitialized);
        const Cipher cipher(selectPlainKeyCipher(algorithm), selectCipherMode(mode),
                            {key, keyLength}, asBytes(settings::kBuiltinIv));
        return cipher.encrypt(call, input(data, dataLength), {output, outputLength});
    });
}
