// Signing, verifying, envelopes and signed token lists for Java.

#include <vrpki/convenience/crypto.h>
#include <vrpki/convenience/keys.h>
#include <vrpki/convenience/pkcs7.h>

#include "jni/JniCall.h"

using namespace vrpki;
using namespace vrpki::jni;

namespace {

// Sign options: a detached SignedData, one with the content (also for any other value), and a
// bare PKCS #1 signature with the digest of the certificate.
enum : jint { kDetached = 0, kRawSignature = 2 };

// Verify modes.
enum : jint { kVerifyDetached = 0, kVerifyAttached = 1, kVerifyRawSignature = 2 };

// A raw signature is checked with SHA-256, whatever the certificate was signed with.
constexpr int32_t kSha256 = 2;

// The options that the signing getters give.
struct SignOptions {
    explicit SignOptions(JniCall& call)
        : sign(call.getInt("GetSignDataSignOption")),
          returnType(call.getInt("GetSignDataReturnType")),
          digest(call.getInt("GetSignDataMsgDigestOption")) {}

    jint sign;
    jint returnType;  // 0 the DER, any other value Base64 text
    jint digest;
};

jint handBackSignedData(JniCall& call, const SignOptions& options, const InnerBytes& signedData) {
    return call.handBack("SetSignedData", signedData, options.returnType != 0);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_VRSignedDataDo(JNIEnv* env,
                                                                              jobject self,
                                                                              jbyteArray password) {
    return jniCall(env, self, [&](JniCall& call) {
        const SignOptions options(call);
        const JavaBytes secret = call.copy(password);
        const JavaBytes cert = call.getBytes("GetSignDataCert");
        const JavaBytes key = call.getBytes("GetSignDataPriKey");
        const JavaBytes content = call.getBytes("GetSignDataContent");
        if (call.stopped()) return kFailed;
        InnerBytes keyInfo;
        if (options.sign != kRawSignature) {
            if (const int32_t code = VRDecPriKey(secret.text(), key.data(), key.length(),
                                                 &keyInfo.data, &keyInfo.length)) {
                return code;
            }
        }
        const auto sign = options.sign == kDetached ? VRGetSignedDataNoContentWithCertEx
                                                    : VRGetSignedDataWithCertEx;
        InnerBytes signedData;
        const int32_t code =
            options.sign == kRawSignature
                ? VRSign_Cert(cert.data(), cert.length(), key.data(), key.length(), secret.text(),
                              content.data(), content.length(), &signedData.data,
                              &signedData.length)
                : sign(keyInfo.data, keyInfo.length, cert.data(), cert.length(), content.data(),
                       content.length(), &signedData.data, &signedData.length, options.digest);
        return code ? code : handBackSignedData(call, options, signedData);
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_VRSignedDataSTDo(JNIEnv* env,
                                                                                jobject self) {
    return jniCall(env, self, [&](JniCall& call) {
        const SignOptions options(call);
        const JavaBytes cert = call.getBytes("GetSignDataCert");
        const JavaBytes content = call.getBytes("GetSignDataContent");
        const JavaBytes signature = call.getBytes("GetSTSignData");
        if (call.stopped()) return kFailed;
        const auto sign = options.sign == kDetached ? VRGetSignedDataNoContentWithCertSTEx
                                                    : VRGetSignedDataWithCertSTEx;
        InnerBytes signedData;
        const int32_t code =
            sign(cert.data(), cert.length(), signature.data(), signature.length(), content.data(),
                 content.length(), &signedData.data, &signedData.length, options.digest);
        return code ? code : handBackSignedData(call, options, signedData);
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_VerifySignedData(
    JNIEnv* env, jobject self, jbyteArray first, jbyteArray second, jbyteArray third, jbyteArray,
    jint mode, jint form) {
    return jniCall(env, self, [&](JniCall& call) {
        JavaBytes message = call.copy(first);
        if (call.stopped()) return kFailed;
        if (const int32_t code = decodeBase64If(isBase64(form), message)) return code;
        InnerBytes content;
        InnerBytes signer;
        switch (mode) {
            case kVerifyDetached: {
                const JavaBytes detached = call.copy(second);
                if (call.stopped()) return kFailed;
                const int32_t code =
                    VRVerifySignedDataNoContent(message.data(), message.length(), detached.data(),
                                                detached.length(), &signer.data, &signer.length);
                if (code == 0) call.handBack("SetSignedCert", signer);
                return code;
            }
            case kVerifyAttached: {
                const int32_t code =
                    VRVerifySignedData(message.data(), message.length(), &content.data,
                                       &content.length, &signer.data, &signer.length);
                if (code != 0) return code;
                call.handBack("SetSignedContent", content);
                call.handBack("SetSignedCert", signer);
                return 0;
            }
            case kVerifyRawSignature: {
                const JavaBytes data = call.copy(second);
                const JavaBytes cert = call.copy(third);
                if (call.stopped()) return kFailed;
                return VRVerifyEx(cert.data(), cert.length(), data.data(), data.length(),
                                  message.data(), message.length(), kSha256);
            }
            default: return kFailed;
        }
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_EncryptData(
    JNIEnv* env, jobject self, jbyteArray cert, jbyteArray content, jbyteArray, jint form) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes recipient = call.copy(cert);
        const JavaBytes data = call.copy(content);
        if (call.stopped()) return kFailed;
        InnerBytes envelope;
        const int32_t code =
            VREncEnvelopedDataWithCert(recipient.data(), recipient.length(), data.data(),
                                       data.length(), &envelope.data, &envelope.length);
        return code ? code : call.handBack("SetEncryptData", envelope, isBase64(form));
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_DecryptData(
    JNIEnv* env, jobject self, jbyteArray cert, jbyteArray key, jbyteArray password,
    jbyteArray envelope, jbyteArray, jint form) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes recipient = call.copy(cert);
        JavaBytes message = call.copy(envelope);
        const JavaBytes keyBytes = call.copy(key);
        const JavaBytes secret = call.copy(password);
        if (call.stopped()) return kFailed;
        if (const int32_t code = decodeBase64If(isBase64(form), message)) return code;
        InnerBytes keyInfo;
        if (const int32_t code = VRDecPriKey(secret.text(), keyBytes.data(), keyBytes.length(),
                                             &keyInfo.data, &keyInfo.length)) {
            return code;
        }
        InnerBytes content;
        const int32_t code = VRDecEnvelopedDataWithCert(
            keyInfo.data, keyInfo.length, recipient.data(), recipient.length(), message.data(),
            message.length(), &content.data, &content.length);
        if (code == 0) call.handBack("SetDecryptData", content);
        return code;
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_VerifyTokenNamesST(
    JNIEnv* env, jobject self, jbyteArray cert, jbyteArray signedList, jbyteArray names) {
    constexpr size_t kNamesLimit = 1023;  // its work buffer holds a NUL as well
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes signer = call.copy(cert);
        const JavaBytes list = call.copy(signedList);
        const JavaBytes paths = call.copy(names, kNamesLimit);
        if (call.stopped()) return kFailed;
        return VRVerifyTokenNamesST(signer.data(), signer.length(), list.data(), list.length(),
                                    paths.text());
    });
}

}  // extern "C"
