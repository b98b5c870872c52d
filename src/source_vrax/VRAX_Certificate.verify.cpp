// Verifying a certificate's policies and chain.

#include <cstring>

#include "asn1/oids.h"
#include "source_vrax/ConvenienceCall.h"
#include "source_vrax/policyList.h"
#include "text/ascii.h"
#include "text/callerText.h"

using namespace vrpki;

namespace {

// An item names the policy it begins with, blanks or a line end after it included, but not one
// that it goes on to lengthen by another digit or arc.
[[nodiscard]] bool admits(std::string_view item, std::string_view policy) {
    if (policy.empty() || !item.starts_with(policy)) return false;
    const std::string_view rest = item.substr(policy.size());
    return rest.empty() || (!isDigit(rest.front()) && rest.front() != '.');
}

// Splits the list in place.
[[nodiscard]] bool isListed(char* list, std::string_view policy) {
    const char* end = list + std::strlen(list);
    ReplaceChar(list, '|', '\0');
    for (const char* item = list; item < end; item += std::strlen(item) + 1) {
        if (admits(item, policy)) return true;
    }
    return false;
}

// The common signing policy stands first and says nothing of the certificate's class.
std::string_view decidingPolicy(std::string_view policies) {
    const bool hasCommon = policies.find(oid::kCommonSigningPolicy) != std::string_view::npos;
    return hasCommon ? afterFirstPolicy(policies) : policies;
}

int32_t fetchPolicies(ConvenienceCall& call, const uint8_t* cert, uint32_t certLength,
                      InnerText& policies) {
    InnerText cpsUri, notice;
    return call.run(VRPK_GetCertPolicyFromCert, cert, certLength, &policies.data, &cpsUri.data,
                    &notice.data);
}

// Certificates from outside the national PKI do not keep to its profile.
bool isForeign(const char* policies) {
    return !policies ||
           std::string_view(policies).find(oid::kForeignPolicyArcs) != std::string_view::npos;
}

using Verifier = decltype(VRCK_VerifyCertificate);

int32_t verifyWithCrl(Verifier* verifier, const uint8_t* cert, uint32_t certLength,
                      SourceLocation where = SourceLocation::current()) {
    const auto body = [&](ConvenienceCall& call) {
        if (!cert) return call.rejectInput();
        return call.run(verifier, cert, static_cast<int32_t>(certLength), VRCK_MODE_CRL);
    };
    return convenienceCall(envBaseDir(), body, where);
}

}  // namespace

int32_t VRVerifyOid(char* allowedPolicies, const char* policy) {
    if (!allowedPolicies || !*allowedPolicies) return 0;
    if (isListed(allowedPolicies, decidingPolicy(policy ? policy : ""))) return 0;
    SetLastErrorInfo(VR_E_POLICY_NOT_ALLOWED, errors::kPolicyNotAllowed);
    SetLastDetailErrorInfo(VR_E_POLICY_NOT_ALLOWED, errors::kPolicyNotAllowed);
    return VR_E_POLICY_NOT_ALLOWED;
}

int32_t VRVerifyCertByOid(const uint8_t* cert, uint32_t certLength, const char* /*confPath*/) {
    return convenienceCall(envBaseDir(), [&](ConvenienceCall& call) {
        if (!cert) return call.rejectInput();
        InnerText policies;
        return fetchPolicies(call, cert, certLength, policies);
    });
}

int32_t VRVerifyCertificatesEx(const uint8_t* cert, uint32_t certLength, uint32_t mode,
                               char* allowedPolicies, uint32_t allowedPoliciesLength,
                               char* confPath, uint32_t confPathLength) {
    if (allowedPolicies) terminateAt(allowedPolicies, allowedPoliciesLength);
    return convenienceCall(confBaseDir(confPath, confPathLength), [&](ConvenienceCall& call) {
        if (anyNull(cert, confPath) || !*confPath) return call.rejectInput();
        InnerText policies;
        if (const int32_t code = fetchPolicies(call, cert, certLength, policies)) return code;
        if (const int32_t code = VRVerifyOid(allowedPolicies, policies.data)) return code;
        return call.run(isForeign(policies.data) ? VRCK_VerifyCertificateV : VRCK_VerifyCertificate,
                        cert, static_cast<int32_t>(certLength), static_cast<int32_t>(mode));
    });
}

int32_t VRVerifyCertificates2(const uint8_t* cert, uint32_t certLength, const char* /*confPath*/) {
    return verifyWithCrl(VRCK_VerifyCertificate, cert, certLength);
}

int32_t VRVerifyCertificatesCAs(const uint8_t* cert, uint32_t certLength, const void* /*reserved1*/,
                                uint32_t /*reserved2*/, const void* /*reserved3*/,
                                uint32_t /*reserved4*/, const char* /*confPath*/) {
    return verifyWithCrl(VRCK_VerifyCertificate, cert, certLength);
}

int32_t VRVerifyCertificatesWithCaPubs2(const uint8_t* cert, uint32_t certLength,
                                        const char* /*confPath*/) {
    return verifyWithCrl(VRCK_VerifyCertificate2, cert, certLength);
}

int32_t VRVerifyCertificatesCrl(const uint8_t* const* certs, const uint32_t* certLengths,
                                const uint8_t* const* crls, const uint32_t* crlLengths,
                                const char* /*confPath*/, int32_t mode, char** revocationDate) {
    return convenienceCall(envBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(certs, certLengths)) return call.rejectInput();
        InnerText date;
        const int32_t code = call.run(VRCK_VerifyCertificateCrl, certs, certLengths, crls,
                                      crlLengths, nullptr, mode, &date.data);
        if (revocationDate && date.data && *date.data) date.moveTo(revocationDate);
        return code;
    });
}
