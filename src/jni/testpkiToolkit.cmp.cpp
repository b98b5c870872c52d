// Issuing, renewing and revoking certificates for Java.

#include <vrpki/convenience/cmp.h>

#include "jni/Credentials.h"

using namespace vrpki;
using namespace vrpki::jni;

namespace {

// Outputs that the CA does not send stay empty, and their callbacks are not made.
template <class Exchange, class... Arguments>
int32_t exchange(Credentials& items, Exchange function, Arguments... arguments) {
    return function(arguments..., &items.signCert.data, &items.signCert.length, &items.signKey.data,
                    &items.signKey.length, &items.kmCert.data, &items.kmCert.length,
                    &items.kmKey.data, &items.kmKey.length, &items.caCerts.data,
                    &items.caCerts.length);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_IssueCertificate(
    JNIEnv* env, jobject self, jbyteArray host, jint port, jbyteArray referenceNumber,
    jbyteArray authCode, jbyteArray password, jint keyOption) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes secret = call.copy(password);
        const JavaBytes server = call.copy(host);
        const JavaBytes reference = call.copy(referenceNumber);
        const JavaBytes code = call.copy(authCode);
        if (call.stopped()) return kFailed;
        Credentials items;
        const int32_t result =
            exchange(items, VRIssueCertificate, server.text(), static_cast<uint32_t>(port),
                     reference.text(), code.text(), secret.text(), secret.length(), keyOption);
        if (result == 0) items.handBack(call, "FromCMP");
        return result;
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_RenewalCertificate(
    JNIEnv* env, jobject self, jbyteArray host, jint port, jbyteArray oldCert, jbyteArray oldKey,
    jbyteArray password, jint keyOption) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes secret = call.copy(password);
        const JavaBytes server = call.copy(host);
        const JavaBytes cert = call.copy(oldCert);
        const JavaBytes key = call.copy(oldKey);
        if (call.stopped()) return kFailed;
        Credentials items;
        const int32_t result = exchange(
            items, VRRenewalCertificate, server.text(), static_cast<uint32_t>(port), cert.data(),
            cert.length(), key.data(), key.length(), secret.text(), secret.length(), keyOption);
        result == 0 ? items.handBack(call, "FromCMP") : traceLastError(result);
        return result;
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_RevokeCertificate(
    JNIEnv* env, jobject self, jbyteArray host, jint port, jbyteArray cert, jbyteArray key,
    jbyteArray kmCert, jbyteArray password, jint reason) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes secret = call.copy(password);
        const JavaBytes server = call.copy(host);
        const JavaBytes certBytes = call.copy(cert);
        const JavaBytes keyBytes = call.copy(key);
        const JavaBytes km = call.copyOptional(kmCert);
        if (call.stopped()) return kFailed;
        return VRRevokeCertificate(server.text(), static_cast<uint32_t>(port), certBytes.data(),
                                   certBytes.length(), keyBytes.data(), keyBytes.length(),
                                   km.data(), km.length(), secret.text(), secret.length(), reason);
    });
}

}  // extern "C"
