// Private keys, their random value R, the identity check and PFX files for Java.

#include <vrpki/convenience/keys.h>
#include <vrpki/convenience/pkcs12.h>
#include <vrpki/convenience/text.h>

#include "jni/Credentials.h"

using namespace vrpki;
using namespace vrpki::jni;

namespace {

// The work buffers of the passwords hold a NUL as well.
constexpr size_t kLongPassword = 1023;
constexpr size_t kShortPassword = 99;

// An NPKI R has 20 bytes; a longer one is cut to them.
constexpr size_t kRandomLength = 20;

// Both forms of R below 2 are bytes; any other is hex.
constexpr jint kHexRandom = 2;

constexpr int32_t kSchemeOfTheKey = 0;

int32_t addRandom(const JavaBytes& key, const JavaBytes& password, const JavaBytes& random,
                  int32_t scheme, InnerBytes& output) {
    const JavaBytes r = random.first(kRandomLength);
    return VRAddRandomValueToKey(key.data(), key.length(), password.text(), r.data(), r.length(),
                                 scheme, &output.data, &output.length);
}

int32_t changePassword(const JavaBytes& key, const JavaBytes& oldPassword,
                       const JavaBytes& newPassword, InnerBytes& output) {
    return VRPrivateKeyPwdChagne(key.data(), key.length(), oldPassword.text(), newPassword.text(),
                                 &output.data, &output.length);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_GetPrivateKeyInfo(
    JNIEnv* env, jobject self, jbyteArray key, jbyteArray password) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes keyBytes = call.copy(key);
        const JavaBytes secret = call.copy(password, kLongPassword);
        if (call.stopped()) return kFailed;
        InnerBytes keyInfo;
        const int32_t code = VRDecPriKey(secret.text(), keyBytes.data(), keyBytes.length(),
                                         &keyInfo.data, &keyInfo.length);
        if (code == 0) call.handBack("SetGetPrivateKeyInfo", keyInfo);
        return code;
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_GetRFromKey(
    JNIEnv* env, jobject self, jbyteArray key, jbyteArray password, jint form) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes keyBytes = call.copy(key);
        const JavaBytes secret = call.copy(password);
        if (call.stopped()) return kFailed;
        if (form >= 0 && form < kHexRandom) {
            InnerBytes random;
            const int32_t code = VRGetRandomFromPriKeyWithData(
                keyBytes.data(), keyBytes.length(), secret.text(), &random.data, &random.length);
            return code ? code : call.handBack("SetGetRFromKey", random, isBase64(form));
        }
        InnerText hex;
        const int32_t code = VRGetASCiiRandomFromPriKey(keyBytes.data(), keyBytes.length(),
                                                        secret.text(), &hex.data, &hex.length);
        if (code == 0) call.handBack("SetGetRFromKey", std::string_view(hex.data, hex.length));
        return code;
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_DetachPrivateKeyAndRandom(
    JNIEnv* env, jobject self, jbyteArray key, jbyteArray password, jint scheme, jint form) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes keyBytes = call.copy(key);
        const JavaBytes secret = call.copy(password);
        if (call.stopped()) return kFailed;
        InnerBytes bareKey;
        InnerBytes random;
        if (const int32_t code = VRGetPrivateKeyAndRandom(
                keyBytes.data(), keyBytes.length(), secret.text(), secret.length(), scheme,
                &bareKey.data, &bareKey.length, &random.data, &random.length)) {
            return code;
        }
        if (const jint code = call.handBack("SetGetRFromKey", random, isBase64(form))) return code;
        return call.handBack("SetDetachPrivateKey", bareKey, isBase64(form));
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_AddRandomToPrivateKey(
    JNIEnv* env, jobject self, jbyteArray key, jbyteArray password, jbyteArray random,
    jint scheme) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes keyBytes = call.copy(key);
        const JavaBytes secret = call.copy(password, kShortPassword);
        const JavaBytes r = call.copy(random);
        if (call.stopped()) return kFailed;
        InnerBytes output;
        const int32_t code = addRandom(keyBytes, secret, r, scheme, output);
        if (code == 0) call.handBackAny("SetAddRandomToPrivateKey", output);
        return code;
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_SetRToKey(JNIEnv* env, jobject self,
                                                                         jbyteArray signKey,
                                                                         jbyteArray kmKey,
                                                                         jbyteArray password,
                                                                         jbyteArray random) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes sign = call.copy(signKey);
        const JavaBytes km = call.copy(kmKey);
        const JavaBytes secret = call.copy(password, kShortPassword);
        const JavaBytes r = call.copy(random);
        if (call.stopped()) return kFailed;
        InnerBytes newSign;
        InnerBytes newKm;
        if (const int32_t code = addRandom(sign, secret, r, kSchemeOfTheKey, newSign)) return code;
        if (const int32_t code = addRandom(km, secret, r, kSchemeOfTheKey, newKm)) return code;
        call.handBackAny("SetSignPriAddRandomV", newSign);
        call.handBackAny("SetKmPriAddRandomV", newKm);
        return 0;
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_ChangeCertPwd(
    JNIEnv* env, jobject self, jbyteArray oldPassword, jbyteArray newPassword, jbyteArray signKey,
    jbyteArray kmKey) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes oldSecret = call.copy(oldPassword);
        const JavaBytes newSecret = call.copy(newPassword);
        const JavaBytes sign = call.copy(signKey);
        const JavaBytes km = call.copyOptional(kmKey);
        if (call.stopped()) return kFailed;
        InnerBytes newSign;
        InnerBytes newKm;
        if (const int32_t code = changePassword(sign, oldSecret, newSecret, newSign)) return code;
        if (km.present()) {
            if (const int32_t code = changePassword(km, oldSecret, newSecret, newKm)) return code;
        }
        call.handBackAny("SetChangeCertSignPri", newSign);
        call.handBackAny("SetChangeCertKmPri", newKm);
        return 0;
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_ValidCert_1VID(
    JNIEnv* env, jobject self, jbyteArray cert, jbyteArray random, jbyteArray identityNumber,
    jint form) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes certBytes = call.copy(cert);
        JavaBytes r = call.copy(random);
        const JavaBytes number = call.copy(identityNumber);
        if (call.stopped()) return kFailed;
        if (form < 0 || form >= kHexRandom) {
            return VRVerifyVIDWithASCiiRandom(certBytes.data(), certBytes.length(), r.text(),
                                              r.length(), number.text());
        }
        if (const int32_t code = decodeBase64If(isBase64(form), r)) return code;
        return VRVerifyVID(certBytes.data(), certBytes.length(), r.data(), r.length(),
                           number.text());
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_MakePfx(
    JNIEnv* env, jobject self, jbyteArray password, jbyteArray signCert, jbyteArray signKey,
    jbyteArray kmCert, jbyteArray kmKey, jbyteArray caCerts) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes secret = call.copy(password);
        const JavaBytes cert = call.copy(signCert);
        const JavaBytes key = call.copy(signKey);
        const JavaBytes km = call.copyOptional(kmCert);
        const JavaBytes kmPrivate = call.copyOptional(kmKey);
        const JavaBytes cas = call.copyOptional(caCerts);
        if (call.stopped()) return kFailed;
        InnerBytes pfx;
        const int32_t code =
            VRMakePFXEx(secret.text(), cert.data(), cert.length(), key.data(), key.length(),
                        km.data(), km.length(), kmPrivate.data(), kmPrivate.length(), cas.data(),
                        cas.length(), &pfx.data, &pfx.length);
        if (code == 0) call.handBack("SetPfx", pfx);
        return code;
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_ParsePfx(JNIEnv* env, jobject self,
                                                                        jbyteArray password,
                                                                        jbyteArray pfx) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes secret = call.copy(password);
        const JavaBytes file = call.copy(pfx);
        if (call.stopped()) return kFailed;
        Credentials items;
        const int32_t code = VRParsePFXEx(
            secret.text(), file.data(), file.length(), &items.signCert.data, &items.signCert.length,
            &items.signKey.data, &items.signKey.length, &items.kmCert.data, &items.kmCert.length,
            &items.kmKey.data, &items.kmKey.length, &items.caCerts.data, &items.caCerts.length);
        if (code == 0) items.handBack(call, "FromPfx");
        return code;
    });
}

}  // extern "C"
