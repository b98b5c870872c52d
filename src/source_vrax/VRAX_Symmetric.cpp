/*
 * Encrypts and decrypts data with the core's symmetric ciphers, in two styles. Functions that take
 * the key as text go through withSessionKey, which stores the key in the call's context and then
 * runs the cipher on that same context. The others take the key as bytes with a length and pass it
 * straight to the cipher function, the two ending in 3 together with an IV. In both styles the
 * pointers are checked before the core is called.
 */
#include "source_vrax/ConvenienceCall.h"

using namespace vrpki;

// Selectors go to the core as they are, except where this layer reads one differently.

namespace {

// One body serves both directions: the functions passed in must share the signature of
// VRPK_Encryption.
int32_t withSessionKey(decltype(VRPK_Encryption)* cipherFunction, int32_t algorithm,
                       const uint8_t* data, uint32_t dataLength, const char* sessionKey,
                       uint8_t** output, uint32_t* outputLength) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(data, sessionKey, output, outputLength)) return call.rejectInput();
        call.releaseOnFailure(output);
        // No length comes with the key, so it is taken from the text. The characters themselves
        // are the key; nothing is decoded here.
        const Bytes key = asBytes(sessionKey);
        // Must come before the cipher, which has no key argument and relies on the one in the
        // context. A key that the core refuses ends the call here.
        if (const int32_t code =
                call.run(VRPK_SetSessionKey, key.data(), static_cast<uint32_t>(key.size())))
            return code;
        return call.run(cipherFunction, algorithm, /*reserved=*/0, data, dataLength, output,
                        outputLength);
    });
}

}  // namespace

int32_t VREncryptData(const uint8_t* data, uint32_t dataLength, const char* sessionKey,
                      uint8_t** output, uint32_t* outputLength) {
    return withSessionKey(VRPK_Encryption, VRPK_CIPHER_SEED, data, dataLength, sessionKey, output,
                          outputLength);
}

int32_t VRDecryptData(const uint8_t* data, uint32_t dataLength, const char* sessionKey,
                      uint8_t** output, uint32_t* outputLength) {
    return withSessionKey(VRPK_Decryption, VRPK_CIPHER_SEED, data, dataLength, sessionKey, output,
                          outputLength);
}

int32_t VREncryptData2(const uint8_t* data, uint32_t dataLength, const char* sessionKey,
                       uint8_t** output, uint32_t* outputLength, int32_t algorithm) {
    // Callers who ask for DES here have SEED ciphertexts in store.
    if (algorithm == VRPK_CIPHER_DES) algorithm = VRPK_CIPHER_SEED;
    return withSessionKey(VRPK_Encryption2, algorithm, data, dataLength, sessionKey, output,
                          outputLength);
}

int32_t VRDecryptData2(const uint8_t* data, uint32_t dataLength, const char* sessionKey,
                       uint8_t** output, uint32_t* outputLength, int32_t algorithm) {
    // DES stays DES here; the switch to SEED is made in VREncryptData2.
    return withSessionKey(VRPK_Decryption2, algorithm, data, dataLength, sessionKey, output,
                          outputLength);
}

int32_t VREncryptDataEx(const uint8_t* data, uint32_t dataLength, const uint8_t* key,
                        uint32_t keyLength, int32_t keyForm, uint8_t** output,
                        uint32_t* outputLength, int32_t algorithm, int32_t mode) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(data, key, output, outputLength)) return call.rejectInput();
        // Declared outside the branch because key may point into it until the encryption below is
        // done.
        InnerBytes decoded;
        if (keyForm == VR_KEY_BASE64) {
            const char* text = asText({key, keyLength}).data();
            if (const int32_t code =
                    VRDecodeBase64(text, keyLength, &decoded.data, &decoded.length)) {
                VRFree(output);
                return code;
            }
            // Pointer and length must change together. For example, 24 Base64 characters ending in
            // two padding signs decode to 16 bytes, so keyLength goes from 24 to 16.
            key = decoded.data;
            keyLength = decoded.length;
        }
        // Every mode other than ECB becomes CBC, so an unknown value is not refused at this point.
        // VREncryptData3 passes its mode on unchanged.
        if (mode != VRPK_MODE_ECB) mode = VRPK_MODE_CBC;
        return call.produce(output, outputLength, VRPK_EncryptionEx, algorithm, mode, data,
                            dataLength, key, keyLength);
    });
}

int32_t VREncryptData3(const uint8_t* data, uint32_t dataLength, const uint8_t* key,
                       uint32_t keyLength, const uint8_t* iv, uint32_t ivLength, uint8_t** output,
                       uint32_t* outputLength, int32_t algorithm, int32_t mode) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        // The IV is required whatever the mode: a null one is rejected even for ECB.
        if (anyNull(data, key, iv, output, outputLength)) return call.rejectInput();
        // The core wants key, IV and data in that order, while the caller gives the data first.
        // The three pairs have the same types, so the compiler would not notice a swap.
        return call.produce(output, outputLength, VRPK_Encryption3, algorithm, mode, key, keyLength,
                            iv, ivLength, data, dataLength);
    });
}

int32_t VRDecryptData3(const uint8_t* data, uint32_t dataLength, const uint8_t* key,
                       uint32_t keyLength, const uint8_t* iv, uint32_t ivLength, uint8_t** output,
                       uint32_t* outputLength, int32_t algorithm, int32_t mode) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        // To get the data back, the algorithm, mode, key and IV must be those given to
        // VREncryptData3.
        if (anyNull(data, key, iv, output, outputLength)) return call.rejectInput();
        return call.run(VRPK_Decryption3, algorithm, mode, key, keyLength, iv, ivLength, data,
                        dataLength, output, outputLength);
    });
}
