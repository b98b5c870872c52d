/*
 * Decrypts and encrypts private keys under a password, changes that password, and adds a random
 * value to a key or takes it out again. Each function is one convenienceCall whose body makes at
 * most one core call, so no state passes between them. The output of VREncPriKey is the kind of
 * input that VRDecPriKey takes, and the other way round.
 */
#include "source_vrax/ConvenienceCall.h"

using namespace vrpki;

int32_t VRDecPriKey(const char* password, const uint8_t* key, uint32_t keyLength, uint8_t** keyInfo,
                    uint32_t* keyInfoLength) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        // Tests pointers alone: keyInfoLength is one, keyLength is a plain number, so a key of
        // length 0 still goes to the core.
        if (anyNull(password, key, keyInfo, keyInfoLength)) return call.rejectInput();
        // The output pair comes first, then the core function, then its inputs; call.run takes the
        // outputs last instead.
        return call.produce(keyInfo, keyInfoLength, VRPK_DecryptPrivateKey, password, key,
                            keyLength);
    });
}

int32_t VREncPriKey(const char* password, const uint8_t* keyInfo, uint32_t keyInfoLength,
                    uint8_t** key, uint32_t* keyLength) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(password, keyInfo, key, keyLength)) return call.rejectInput();
        return call.produce(key, keyLength, VRPK_EncryptPrivateKey, password, keyInfo,
                            keyInfoLength);
    });
}

// The next three leave the checks to the core, and the last error alone.

int32_t VRPrivateKeyPwdChagne(const uint8_t* key, uint32_t keyLength, const char* oldPassword,
                              const char* newPassword, uint8_t** newKey, uint32_t* newKeyLength) {
    return convenienceCall("", [&](ConvenienceCall& call) {
        // Calls the core directly with the handle, not through call.run or call.produce, and the
        // body returns the core's code as it is.
        return VRPK_PrivateKeyPwdChagne(call.handle(), key, keyLength, oldPassword, newPassword,
                                        newKey, newKeyLength);
    });
}

int32_t VRAddRandomValueToKey(const uint8_t* key, uint32_t keyLength, const char* password,
                              const uint8_t* random, uint32_t randomLength, int32_t scheme,
                              uint8_t** newKey, uint32_t* newKeyLength) {
    return convenienceCall("", [&](ConvenienceCall& call) {
        return VRPK_AddRandomValueToKey(call.handle(), key, keyLength, password, random,
                                        randomLength, scheme, newKey, newKeyLength);
    });
}

int32_t VRGetPrivateKeyAndRandom(const uint8_t* key, uint32_t keyLength, const char* password,
                                 uint32_t passwordLength, int32_t scheme, uint8_t** bareKey,
                                 uint32_t* bareKeyLength, uint8_t** random,
                                 uint32_t* randomLength) {
    return convenienceCall("", [&](ConvenienceCall& call) {
        // Fills two output pairs, the bare key and the random value, where call.produce takes a
        // single pair.
        return VRPK_GetPrivateKeyAndRandom(call.handle(), key, keyLength, password, passwordLength,
                                           scheme, bareKey, bareKeyLength, random, randomLength);
    });
}
