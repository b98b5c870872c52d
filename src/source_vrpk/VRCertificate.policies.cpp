// The certificate policies, with their CPS pointer and user notice.

#include "asn1/strings.h"
#include "asn1/types/policies.h"
#include "source_vrpk/inspection.h"

namespace vrpki {
namespace {

// A line end, and whatever follows it, may trail the policies.
std::optional<certificatePolicies> decodePolicies(const OctetArray& der) {
    if (auto whole = decodeAs<certificatePolicies>(der)) return whole;
    const std::string_view firstLine = der.text().substr(0, der.text().find("\r\n"));
    return decodeAs<certificatePolicies>(der.slice(asBytes(firstLine)));
}

uint32_t DecodeDisplayText(CoreCall& call, const OctetArray& der, std::string& text) {
    const auto value = textOf(der, {der::kUtf8String, der::kIa5String, der::kBmpString});
    if (!value) return call.fail(errors::kInvalidDisplayText);
    text = untilNul(*value);
    return kOk;
}

// UserNotice would not do: it keeps no BMPString, which is what NPKI certificates use.
uint32_t readNotice(CoreCall& call, const OctetArray& der, std::string& text) {
    const auto first = der::read(contentOf(der));
    if (der::tagOf(der) != der::kSequence || !first) return call.fail(errors::kDecodingFailed);
    return DecodeDisplayText(call, der.slice(first->encoding), text);
}

uint32_t readQualifier(CoreCall& call, const PolicyQualifierInfo& qualifier, PolicyTexts& texts) {
    const std::string id = qualifier.getPolicyQualifierId();
    if (id == oid::kCpsPointer) {
        const auto uri = decodeAs<asnIA5String>(qualifier.getQualifier());
        if (!uri) return call.fail(errors::kDecodingFailed);
        texts.cpsUri = uri->getStringValue();
    } else if (id == oid::kUserNotice) {
        return readNotice(call, qualifier.getQualifier(), texts.notice.emplace());
    }
    return kOk;
}

uint32_t readQualifiers(CoreCall& call, const OctetArray& der, PolicyTexts& texts) {
    const auto qualifiers = decodeAs<PolicyQualifierInfos>(der);
    if (!qualifiers) return call.fail(errors::kDecodingFailed);
    for (const OctetArray& element : *qualifiers) {
        const auto qualifier = decodeAs<PolicyQualifierInfo>(element);
        if (!qualifier) return call.fail(errors::kDecodingFailed);
        if (const uint32_t code = readQualifier(call, *qualifier, texts)) return code;
    }
    return kOk;
}

uint32_t readPolicy(CoreCall& call, const OctetArray& der, PolicyTexts& texts) {
    const auto policy = decodeAs<PolicyInformation>(der);
    if (!policy) return call.fail(errors::kDecodingFailed);
    const std::string id = policy->getPolicyIdentifier();
    texts.identifiers = texts.identifiers ? *texts.identifiers + '|' + id : id;

    const bool isGovernment = id.find(oid::kGovernmentPki) != std::string::npos;
    if (isGovernment || !policy->hasPolicyQualifiers()) return kOk;
    return readQualifiers(call, policy->getPolicyQualifiers(), texts);
}

}  // namespace

uint32_t readPolicies(CoreCall& call, const DecodedCertificate& certificate, PolicyTexts& texts) {
    std::optional<OctetArray> der;
    if (!decodeExtension(certificate, oid::kCertificatePolicies, der)) {
        return call.fail(errors::kDecodingFailed);
    }
    if (!der) return kOk;
    const auto policies = decodePolicies(*der);
    if (!policies) return call.fail(errors::kDecodingFailed);
    for (const OctetArray& policy : *policies) {
        if (const uint32_t code = readPolicy(call, policy, texts)) return code;
    }
    return kOk;
}

}  // namespace vrpki

using namespace vrpki;

uint32_t VRPK_GetCertPolicy(ApiContext** handle, char** policies, char** cpsUri, char** notice) {
    return inspect(handle, fromSlot(), readPolicies, policies, cpsUri, notice);
}

uint32_t VRPK_GetCertPolicyFromCert(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                                    char** policies, char** cpsUri, char** notice) {
    return inspect(handle, fromCaller(cert, certLength), readPolicies, policies, cpsUri, notice);
}
