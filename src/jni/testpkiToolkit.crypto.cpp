// Base64, hashes and symmetric ciphers for Java.

#include <vrpki/convenience/crypto.h>
#include <vrpki/convenience/text.h>

#include "jni/JniCall.h"

using namespace vrpki;
using namespace vrpki::jni;

namespace {

// Java's numbering of the hashes is not that of VRHash.
int32_t hashSelector(jint algorithm) {
    switch (algorithm) {
        case 2: return VR_HASH_SHA256;
        case 3: return VR_HASH_MD5;
        case 4: return VR_HASH_HAS160;
        default: return VR_HASH_SHA1;
    }
}

int32_t cipherSelector(jint algorithm) {
    switch (algorithm) {
        case VRPK_CIPHER_SEED:
        case VRPK_CIPHER_TRIPLE_DES:
        case VRPK_CIPHER_RC2: return algorithm;
        case 4: return VRPK_CIPHER_DES;
        default: return VRPK_CIPHER_SEED;
    }
}

int32_t modeSelector(jint mode) {
    return mode >= VRPK_MODE_ECB && mode <= VRPK_MODE_OFB ? mode : VRPK_MODE_ECB;
}

// One direction of a symmetric cipher, with Base64 text on one side when asked.
struct Cipher {
    decltype(VREncryptData3)* operation;
    const char* callback;
    bool base64Input;
    bool base64Output;

    jint run(JNIEnv* env, jobject self, jint algorithm, jint mode, jbyteArray key, jbyteArray iv,
             jbyteArray data) const {
        return jniCall(env, self, [&](JniCall& call) {
            const JavaBytes keyBytes = call.copy(key);
            const JavaBytes ivBytes = call.copy(iv);
            JavaBytes input = call.copy(data);
            if (call.stopped()) return kFailed;
            if (const int32_t code = decodeBase64If(base64Input, input)) return code;
            InnerBytes output;
            const int32_t code =
                operation(input.data(), input.length(), keyBytes.data(), keyBytes.length(),
                          ivBytes.data(), ivBytes.length(), &output.data, &output.length,
                          cipherSelector(algorithm), modeSelector(mode));
            return code ? code : call.handBack(callback, output, base64Output);
        });
    }
};

// Raw RSA with a DER RSAPublicKey or RSAPrivateKey.
template <class Operation>
jint rsa(JNIEnv* env, jobject self, jbyteArray data, jbyteArray key, Operation operation,
         const char* callback) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes input = call.copy(data);
        const JavaBytes rsaKey = call.copy(key);
        if (call.stopped()) return kFailed;
        InnerBytes output;
        const int32_t code = operation(rsaKey.data(), rsaKey.length(), input.data(), input.length(),
                                       &output.data, &output.length);
        if (code == 0) call.handBack(callback, output);
        return code;
    });
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_Base64Encode(JNIEnv* env,
                                                                            jobject self,
                                                                            jbyteArray data) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes input = call.copy(data);
        if (call.stopped()) return kFailed;
        return call.handBack("SetBase64Encode", input.bytes(), true);
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_Base64Decode(JNIEnv* env,
                                                                            jobject self,
                                                                            jbyteArray text) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes input = call.copy(text);
        if (call.stopped()) return kFailed;
        InnerBytes data;
        const int32_t code = VRDecodeBase64(input.text(), input.length(), &data.data, &data.length);
        if (code == 0) call.handBack("SetBase64Decode", data);
        return code;
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_Hash(JNIEnv* env, jobject self,
                                                                    jbyteArray data, jint algorithm,
                                                                    jint form) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes input = call.copy(data);
        if (call.stopped()) return kFailed;
        InnerBytes digest;
        const int32_t code = VRHash(hashSelector(algorithm), input.data(), input.length(),
                                    &digest.data, &digest.length);
        return code ? code : call.handBack("SetHash", digest, isBase64(form));
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_SymmEncryption(
    JNIEnv* env, jobject self, jint algorithm, jint mode, jbyteArray key, jbyteArray iv,
    jbyteArray data, jint form) {
    const Cipher encryption{VREncryptData3, "SetSymmEncryption", false, isBase64(form)};
    return encryption.run(env, self, algorithm, mode, key, iv, data);
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_SymmDecryption(
    JNIEnv* env, jobject self, jint algorithm, jint mode, jbyteArray key, jbyteArray iv,
    jbyteArray data, jint form) {
    const Cipher decryption{VRDecryptData3, "SetSymmDecryption", isBase64(form), false};
    return decryption.run(env, self, algorithm, mode, key, iv, data);
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_RSAKeyEncryption(JNIEnv* env,
                                                                                jobject self,
                                                                                jbyteArray data,
                                                                                jbyteArray key) {
    return rsa(env, self, data, key, VRRSAKeyEncryption, "SetRSAKeyEncryption");
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_RSAKeyDecryption(JNIEnv* env,
                                                                                jobject self,
                                                                                jbyteArray data,
                                                                                jbyteArray key) {
    return rsa(env, self, data, key, VRRSAKeyDecryption, "SetRSAKeyDecryption");
}

}  // extern "C"
