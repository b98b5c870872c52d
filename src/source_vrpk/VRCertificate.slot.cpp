// Loading a certificate into the context, and taking it apart there.

#include "pki/certificates.h"
#include "source_vrpk/VRUtil.h"

using namespace vrpki;

namespace {

constexpr oid::Text kDividedExtensions[] = {
    oid::kAuthorityKeyIdentifier, oid::kSubjectKeyIdentifier, oid::kKeyUsage,
    oid::kCertificatePolicies,    oid::kPolicyMappings,       oid::kSubjectAltName,
    oid::kIssuerAltName,          oid::kBasicConstraints,     oid::kPolicyConstraints,
    oid::kNameConstraints,        oid::kExtKeyUsage,          oid::kCrlDistributionPoints,
    oid::kAuthorityInfoAccess,
};

// The old certificate goes first, so that it cannot pass for the new one when memory runs out.
uint32_t load(ApiContext& context, Bytes der) {
    context.certificateSlot.reset();
    context.certificateSlot.emplace(der);
    return kOk;
}

uint32_t divide(CoreCall& call, const DecodedCertificate& certificate,
                DividedCertificate& divided) {
    divided.certificate = certificate.certificate();
    divided.tbs = certificate.tbs();
    if (!certificate.ok()) return call.fail(errors::kDecodingFailed);
    if (!certificate.tbs().hasExtensions()) return kOk;

    for (const auto& [id, value] : certificate.extensions()) {
        const oid::Text* known = std::ranges::find(kDividedExtensions, id);
        if (known == std::end(kDividedExtensions)) return VRPK_E_FAILED;
        divided.extensions[*known] = value;
    }
    return certificate.extensions().ok() ? kOk : call.fail(errors::kDecodingFailed);
}

}  // namespace

uint32_t VRPK_SetCertificate(ApiContext** handle, const char* path) {
    return coreCall(handle, [&](CoreCall& call, ApiContext& context) {
        if (!path) return call.fail(errors::kInvalidParameter);
        OctetArray der;
        const uint32_t code = readFile(call, path, der);
        return code == kOk ? load(context, der) : call.fail(code, std::string(*context.errMsg));
    });
}

uint32_t VRPK_SetCertificateFromBuf(ApiContext** handle, const uint8_t* cert, uint32_t certLength) {
    return coreCall(handle, [&](CoreCall& call, ApiContext& context) {
        if (!cert) return call.fail(errors::kInvalidParameter);
        return load(context, input(cert, certLength));
    });
}

uint32_t VRPK_DivideCertificate(ApiContext** handle) {
    return coreCall(handle, [](CoreCall& call, ApiContext& context) -> uint32_t {
        context.divided = {};
        if (!context.certificateSlot || context.certificateSlot->empty()) return VRPK_E_FAILED;
        return divide(call, DecodedCertificate(context.certificateSlot->data()), context.divided);
    });
}
