// Every getter of a certificate, of the loaded one and of one given, over the same bytes, and the
// record of the convenience API. The getters check no signature, so there is nothing to get past.
#include <cstring>
#include <memory>

#include "fuzz.h"

using namespace vrpki;
using namespace vrpki::fuzz;

namespace {

// Every field of the record that VRGetCertInfo wrote ends within its bounds. The record is a
// block of its own, so that a write beyond its last field is caught too.
void fillRecord(const OctetArray& cert) {
    // The fill marks fields that the call leaves alone, so that they can be told from fields
    // written without a terminator.
    constexpr uint8_t kUnwritten = 0xAA;
    const auto info = std::make_unique<CertInfo>();
    std::memset(info.get(), kUnwritten, sizeof(CertInfo));
    // The result is ignored on purpose: fields filled before a failure must be terminated as well.
    VRGetCertInfo(cert.bytes().data(), lengthOf(cert), info.get());
    const auto check = [](const auto&... fields) {
        // Taking the field by reference keeps its array type, so sizeof gives the bound of the
        // whole field. Passed by value it would decay to a pointer, and the search would cover
        // only the pointer's size.
        const auto ends = [](const auto& field) {
            // A first byte of 0xAA counts as unwritten and passes. The cast matters where char is
            // signed: there 0xAA reads as -86, which would never equal 170, and every untouched
            // field without a zero byte would abort.
            return static_cast<uint8_t>(field[0]) == kUnwritten ||
                   std::memchr(field, 0, sizeof field) != nullptr;
        };
        if (!(ends(fields) && ...)) std::abort();
    };
    const CertInfo& r = *info;
    // The list is kept by hand, so a field added to CertInfo goes unchecked until it is named
    // here.
    check(r.szVersion, r.szSerial, r.szSignatureAlgId, r.szIssuer, r.szSubject,
          r.szSubjectPublicKeyAlgId, r.szFrom, r.szTo, r.szSignature, r.szSubjectAltName,
          r.szIssuerAltName, r.szKeyUsage, r.szExtKeyUsage, r.szPolicy, r.szCertpolicy,
          r.szCertpolicyCPSuri, r.szCertpolicyExplicitText, r.szPolicyMapping, r.szBasicConstraint,
          r.szPolicyConstraint, r.szDistributionPoints, r.szAuthorityKeyId, r.szAuthorityCertIssuer,
          r.szAuthorityCertSerialNumber, r.szSubjectKeyId, r.szPublicKey, r.szAuthorityInfoAccess,
          r.szPolicyIDs);
    uint32_t type = 0;
    VRGetCertType(cert.bytes().data(), lengthOf(cert), &type);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static Tally loaded("loading the certificate");
    const OctetArray cert = Input(bytes, size).rest();
    fillRecord(cert);
    Context context;
    // These getters take the certificate as an argument and run before anything is loaded into the
    // context. They therefore also see bytes that the loader below refuses.
    ask(context, VRPK_GetCertSerialFromCert, cert);
    ask(context, VRPK_GetCertSignatureFromCert, cert);
    ask(context, VRPK_GetCertPublicKeyInfoFromCert, cert);
    ask(context, VRPK_GetCertValidityFromCert, cert);
    ask(context, VRPK_GetCertValidityFromCertList, cert);
    ask(context, VRPK_GetCertIssuerDnFromCert, cert);
    ask(context, VRPK_GetCertSubjectDnFromCert, cert);
    ask(context, VRPK_Get_CertIssuer_A, cert);
    ask(context, VRPK_GetCertSubjectDn_ST_FromCert, cert);
    ask(context, VRPK_GetSubjectAltNameFromCert, cert);
    ask(context, VRPK_GetCertKeyUsageFromCert, cert);
    ask(context, VRPK_GetCertExtKeyUsageFromCert, cert);
    ask(context, VRPK_GetCertBasicConstraintsFromCert, cert);
    ask(context, VRPK_GetCertPolicyFromCert, cert);
    ask(context, VRPK_GetCertAuthorityKeyIdentifierFromCert, cert);
    ask(context, VRPK_GetCertSubjectKeyIdentifierFromCert, cert);
    ask(context, VRPK_GetCertDistributionPointsFromCert, cert);
    ask(context, VRPK_GetCertAuthorityInformationAccessFromCert, cert);
    VRPK_ChkCertValidity(context, cert.bytes().data(), lengthOf(cert), VRPK_PERIOD_OF_CERT);

    const uint32_t code = VRPK_SetCertificateFromBuf(context, cert.bytes().data(), lengthOf(cert));
    loaded(code);
    // The getters from here on take only the context and read the certificate loaded into it, so a
    // refused input ends here.
    if (code != VRPK_OK) return 0;
    ask(context, VRPK_GetCertVersion);
    ask(context, VRPK_GetCertSerial);
    ask(context, VRPK_GetCertSignatureAlgorithm);
    ask(context, VRPK_GetCertSignature);
    ask(context, VRPK_GetCertPublicKeyInfo);
    ask(context, VRPK_GetCertValidity);
    ask(context, VRPK_GetCertIssuerDn);
    ask(context, VRPK_GetCertSubjectDn);
    ask(context, VRPK_GetSubjectAltName);
    ask(context, VRPK_GetIssuerAltName);
    ask(context, VRPK_GetCertKeyUsage);
    ask(context, VRPK_GetCertExtKeyUsage);
    ask(context, VRPK_GetCertBasicConstraints);
    ask(context, VRPK_GetCertPolicyConstraints);
    ask(context, VRPK_GetCertPolicy);
    ask(context, VRPK_GetCertSubjectAltName);
    ask(context, VRPK_GetCertAuthorityKeyIdentifier);
    ask(context, VRPK_GetCertSubjectKeyIdentifier);
    ask(context, VRPK_GetCertDistributionPoints);
    ask(context, VRPK_GetCertAuthorityInformationAccess);
    // Being local and static, this tally is constructed when the first input loads successfully,
    // and then counts across all later inputs.
    static Tally divided("taking the certificate apart");
    divided(VRPK_DivideCertificate(context));
    uint8_t matched = 0;
    // The number is fixed and the fuzzed certificate need not belong to it, so neither the result
    // nor the match is examined.
    VRPK_VerifyVirtualID(context, "9001012345678", &matched);
    return 0;
}
