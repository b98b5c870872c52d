// Reading a certificate: the whole of it into a CertInfo, or one field.

#include <cstdio>

#include "pki/ValidityPeriod.h"
#include "pki/certificates.h"
#include "source_vrax/ConvenienceCall.h"
#include "source_vrax/policyList.h"
#include "source_vrpk/VRUtil.h"
#include "text/callerText.h"
#include "text/hex.h"

using namespace vrpki;

static_assert(sizeof(CertInfo) == 11876, "callers allocate the record");

namespace {

using Field = std::span<char>;

// Each leaves the field alone when there is no value.

void put(Field field, const InnerText& text) {
    if (text.data) copyToField(field, text.data);
}

void put(Field field, const InnerBytes& bytes) {
    const size_t size = std::min<size_t>(bytes.length, (field.size() - 1) / 2);
    if (size > 0) copyToField(field, toHex({bytes.data, size}, HexCase::kLower));
}

// An identifier cut short would be another identifier.
void putPolicies(Field field, std::string_view list) {
    if (list.size() >= field.size()) list = list.substr(0, list.rfind('|', field.size() - 1));
    copyToField(field, list);
}

void FormatCertInfoTime(Field field, std::string_view time) {
    copyToField(field, displayTime(time));
}

// Reads the loaded certificate into a record. After the first failure that counts, nothing more is
// read or written.
class CertInfoFiller {
public:
    CertInfoFiller(ConvenienceCall& call, CertInfo& info) : call_(call), info_(info) {}

    int32_t fill(const uint8_t* cert, uint32_t certLength) {
        read(kRequired, VRPK_SetCertificateFromBuf, cert, certLength);
        fillVersion();
        fill(kRequired, VRPK_GetCertSerial, info_.szSerial);
        fill(kRequired, VRPK_GetCertSignatureAlgorithm, info_.szSignatureAlgId);
        fillNames();
        fillPublicKey();
        fillValidity(input(cert, certLength));
        fill(kRequired, VRPK_GetCertSignature, info_.szSignature);
        fillExtensions();
        return result_;
    }

private:
    enum Need { kRequired, kUnlessSelfIssued, kOptional };

    void fillExtensions() {
        fill(kRequired, VRPK_GetSubjectAltName, info_.szSubjectAltName);
        fill(kOptional, VRPK_GetIssuerAltName, info_.szIssuerAltName);
        fill(kUnlessSelfIssued, VRPK_GetCertKeyUsage, info_.szKeyUsage);
        fill(kOptional, VRPK_GetCertExtKeyUsage, info_.szExtKeyUsage);
        fillPolicies();
        fill(kUnlessSelfIssued, VRPK_GetCertBasicConstraints, info_.szBasicConstraint);
        fill(kOptional, VRPK_GetCertPolicyConstraints, info_.szPolicyConstraint);
        fill(kUnlessSelfIssued, VRPK_GetCertDistributionPoints, info_.szDistributionPoints);
        fillAuthorityKey();
        fill(kOptional, VRPK_GetCertSubjectKeyIdentifier, info_.szSubjectKeyId);
        fill(kOptional, VRPK_GetCertAuthorityInformationAccess, info_.szAuthorityInfoAccess);
    }

    // True when the getter has given its outputs. Memory running out always counts.
    template <class Getter, class... Arguments>
    bool read(Need need, Getter getter, Arguments... arguments) {
        if (result_ != 0) return false;
        const uint32_t code = getter(call_.handle(), arguments...);
        const bool excused = need == kOptional || (need == kUnlessSelfIssued && selfIssued_);
        if (!excused || code == VRPK_E_MEMORY) result_ = call_.check(code);
        return code == VRPK_OK;
    }

    void fill(Need need, uint32_t (*getter)(ApiContext**, char**), Field field) {
        InnerText text;
        if (read(need, getter, &text.data)) put(field, text);
    }

    void fill(Need need, uint32_t (*getter)(ApiContext**, uint8_t**, uint32_t*), Field field) {
        InnerBytes bytes;
        if (read(need, getter, &bytes.data, &bytes.length)) put(field, bytes);
    }

    void fillVersion() {
        uint32_t version = 0;
        if (!read(kRequired, VRPK_GetCertVersion, &version)) return;
        copyToField(info_.szVersion, version == 2 ? "V3" : version == 1 ? "V2" : "V1");
    }

    void fillNames() {
        InnerText issuer, subject;
        if (!read(kRequired, VRPK_GetCertIssuerDn, &issuer.data)) return;
        put(info_.szIssuer, issuer);
        if (!read(kRequired, VRPK_GetCertSubjectDn, &subject.data)) return;
        put(info_.szSubject, subject);
        selfIssued_ = std::string_view(issuer.data).starts_with(subject.data);
    }

    void fillPublicKey() {
        InnerText algorithm;
        InnerBytes key;
        if (!read(kRequired, VRPK_GetCertPublicKeyInfo, &algorithm.data, &key.data, &key.length)) {
            return;
        }
        put(info_.szSubjectPublicKeyAlgId, algorithm);
        put(info_.szPublicKey, key);
    }

    // The core's twelve digits lose the century where Korea has already entered 2050, so the ends
    // are shown from the fourteen that the validity check reads; the getter decides the failure.
    void fillValidity(const OctetArray& cert) {
        InnerText notBefore, notAfter;
        if (!read(kRequired, VRPK_GetCertValidity, &notBefore.data, &notAfter.data)) return;
        const auto period =
            ValidityPeriod::ofValidity(DecodedCertificate(cert).tbs().getValidity());
        if (!period) return;
        FormatCertInfoTime(info_.szFrom, period->start);
        FormatCertInfoTime(info_.szTo, period->end);
    }

    void fillPolicies() {
        InnerText policies, cpsUri, notice;
        read(kUnlessSelfIssued, VRPK_GetCertPolicy, &policies.data, &cpsUri.data, &notice.data);
        if (result_ != 0) return;
        // A trace of the policy's text on standard output, which programs that read the record
        // have always seen there; the README's rules for callers say so.
        std::printf("VRPK_GetCertPolicy ppszExplicitText : %s\n",
                    notice.data ? notice.data : "(null)");
        if (!policies.data) return;

        const std::string_view list = policies.data;
        putPolicies(info_.szPolicy, list);
        putPolicies(info_.szCertpolicy, list);
        putPolicies(info_.szPolicyIDs, afterFirstPolicy(list));
        put(info_.szCertpolicyCPSuri, cpsUri);
        put(info_.szCertpolicyExplicitText, notice);
    }

    void fillAuthorityKey() {
        InnerText issuer;
        InnerBytes keyId, serial;
        read(kOptional, VRPK_GetCertAuthorityKeyIdentifier, &issuer.data, &keyId.data,
             &keyId.length, &serial.data, &serial.length);
        put(info_.szAuthorityKeyId, keyId);
        put(info_.szAuthorityCertIssuer, issuer);
        put(info_.szAuthorityCertSerialNumber, serial);
    }

    ConvenienceCall& call_;
    CertInfo& info_;
    bool selfIssued_ = false;
    int32_t result_ = 0;
};

// Returns a getter's code and leaves the last error alone.
template <class Getter, class... Arguments>
int32_t readQuietly(Getter getter, Arguments... arguments) {
    ApiContext* context = nullptr;
    const uint32_t code = getter(&context, arguments...);
    VRPK_FinishAPI(&context);  // a failure has left a bare one
    return static_cast<int32_t>(code);
}

}  // namespace

int32_t VRGetCertInfo(const uint8_t* cert, uint32_t certLength, CertInfo* info) {
    return convenienceCall(envBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(cert, info)) return call.rejectInput();
        return CertInfoFiller(call, *info).fill(cert, certLength);
    });
}

int32_t VRGetCertType(const uint8_t* cert, uint32_t certLength, uint32_t* type) {
    return convenienceCall(envBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(cert, type)) return call.rejectInput();
        CertInfo info{};
        if (const int32_t code = CertInfoFiller(call, info).fill(cert, certLength)) return code;
        const bool enciphersKeys = std::string_view(info.szKeyUsage) == "keyEncipherment";
        *type = enciphersKeys ? VR_CERT_KEY_MANAGEMENT : VR_CERT_SIGNING;
        return 0;
    });
}

int32_t VRGetCertSubjectDN(const uint8_t* cert, uint32_t certLength, char** dn) {
    return readQuietly(VRPK_GetCertSubjectDnFromCert, cert, certLength, dn);
}

int32_t VRGetCertIssuerDN(const uint8_t* cert, uint32_t certLength, char** dn) {
    return readQuietly(VRPK_GetCertIssuerDnFromCert, cert, certLength, dn);
}

int32_t VRGetCertValidity(const uint8_t* cert, uint32_t certLength, char** notBefore,
                          char** notAfter) {
    return readQuietly(VRPK_GetCertValidityFromCert, cert, certLength, notBefore, notAfter);
}
