// Reading and verifying certificates for Java.

#include <vrpki/convenience/certificate.h>

#include <array>
#include <cstring>
#include <memory>
#include <span>

#include "jni/JniCall.h"
#include "text/format.h"

using namespace vrpki;
using namespace vrpki::jni;

namespace {

// What VRGetCertInfo gives a caller who gets no record.
constexpr jint kNoCertInfo = 100;

template <size_t size>
std::string_view field(const char (&text)[size]) {
    return {text, strnlen(text, size)};
}

struct Field {
    const char* callback;
    std::string_view text;
};

// The callbacks in the order of the record, before and after the explicit text is traced.
std::array<Field, 28> fieldsOf(const CertInfo& info) {
    return {{{"SetVersion", field(info.szVersion)},
             {"SetSerial", field(info.szSerial)},
             {"SetSignatureAlgId", field(info.szSignatureAlgId)},
             {"SetIssuer", field(info.szIssuer)},
             {"SetSubject", field(info.szSubject)},
             {"SetSubjectPublicKeyAlgId", field(info.szSubjectPublicKeyAlgId)},
             {"SetFrom", field(info.szFrom)},
             {"SetTo", field(info.szTo)},
             {"Setsignature", field(info.szSignature)},
             {"SetsubjectAltName", field(info.szSubjectAltName)},
             {"SetissuerAltName", field(info.szIssuerAltName)},
             {"SetkeyUsage", field(info.szKeyUsage)},
             {"SetextKeyUsage", field(info.szExtKeyUsage)},
             {"Setpolicy", field(info.szPolicy)},
             {"SetCertpolicy", field(info.szCertpolicy)},
             {"SetCertpolicyCPSuri", field(info.szCertpolicyCPSuri)},
             {"SetCertpolicyExplicitText", field(info.szCertpolicyExplicitText)},
             {"SetpolicyMapping", field(info.szPolicyMapping)},
             {"SetbasicConstraint", field(info.szBasicConstraint)},
             {"SetpolicyConstraint", field(info.szPolicyConstraint)},
             {"SetdistributionPoints", field(info.szDistributionPoints)},
             {"SetauthorityKeyId", field(info.szAuthorityKeyId)},
             {"SetauthorityCertIssuer", field(info.szAuthorityCertIssuer)},
             {"SetauthorityCertSerialNumber", field(info.szAuthorityCertSerialNumber)},
             {"SetsubjectKeyId", field(info.szSubjectKeyId)},
             {"SetpublicKey", field(info.szPublicKey)},
             {"SetauthorityInfoAccess", field(info.szAuthorityInfoAccess)},
             {"SetPolicyIDs", field(info.szPolicyIDs)}}};
}
constexpr size_t kFieldsBeforeTrace = 17;

void handBack(JniCall& call, std::span<const Field> fields) {
    for (const Field& item : fields) call.handBack(item.callback, item.text);
}

// Up to five items from an indexed getter, and a zero length after the last. An item that the
// getter does not give has length zero as well, and so ends the list there.
class ItemList {
public:
    static constexpr jint kCapacity = 5;

    // False for more items than the list holds.
    bool fill(JniCall& call, const char* countGetter, const char* itemGetter,
              std::string_view nullTrace, std::string_view emptyTrace) {
        const jint count = call.getInt(countGetter);
        if (count > kCapacity) return false;
        for (jint i = 0; i < count; ++i) {
            items_[i] = call.getBytes(itemGetter, i);
            if (call.stopped()) break;
            if (!items_[i].present()) {
                trace(format(items_[i].null() ? nullTrace : emptyTrace, i));
                continue;
            }
            pointers_[i] = items_[i].data();
            lengths_[i] = items_[i].length();
        }
        return true;
    }

    const uint8_t* const* pointers() const { return pointers_.data(); }
    const uint32_t* lengths() const { return lengths_.data(); }

private:
    std::array<JavaBytes, kCapacity + 1> items_;
    std::array<const uint8_t*, kCapacity + 1> pointers_{};
    std::array<uint32_t, kCapacity + 1> lengths_{};
};

// The verifier's mode that checks the CRLs it is given.
constexpr int32_t kWithCrls = 1;

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_GetExtractCertInfo(JNIEnv* env,
                                                                                  jobject self,
                                                                                  jbyteArray cert) {
    return jniCall(env, self, [&](JniCall& call) {
        const JavaBytes certBytes = call.copyOptional(cert);
        if (call.stopped()) return kFailed;
        const auto info = std::make_unique<CertInfo>();
        if (VRGetCertInfo(certBytes.data(), certBytes.length(), info.get()) != 0) {
            return kNoCertInfo;
        }
        const std::array<Field, 28> fields = fieldsOf(*info);
        handBack(call, std::span(fields).first(kFieldsBeforeTrace));
        if (!call.stopped()) {
            trace(format("CertInfo.szCertpolicyExplicitText: %s\n",
                         field(info->szCertpolicyExplicitText)));
        }
        handBack(call, std::span(fields).subspan(kFieldsBeforeTrace));
        return 0;
    });
}

JNIEXPORT jint JNICALL Java_veltrim_pki_toolkit_testpkiToolkit_ValidateCert(JNIEnv* env,
                                                                            jobject self) {
    return jniCall(env, self, [&](JniCall& call) {
        ItemList certs;
        ItemList crls;
        if (!certs.fill(call, "CertFromArrayListCount", "GetCertFromArrayList",
                        "arrjbCert[%d] NULL\n", "jnCert[%d] len  == 0\n") ||
            !crls.fill(call, "CrlFromArrayListCount", "GetCrlFromArrayList", "arrjbCrl[%d] NULL\n",
                       "jnCrl[%d] len  == 0\n")) {
            return kFailed;
        }
        if (call.stopped()) return kFailed;
        InnerText revocationDate;
        const int32_t code =
            VRVerifyCertificatesCrl(certs.pointers(), certs.lengths(), crls.pointers(),
                                    crls.lengths(), nullptr, kWithCrls, &revocationDate.data);
        if (code == 0) return 0;
        if (revocationDate.data)
            call.handBack("SetRevokeDate", std::string_view(revocationDate.data));
        traceLastError(code);
        return code;
    });
}

}  // extern "C"
