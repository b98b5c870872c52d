#include <algorithm>

#include "pki/CtSignedData.h"
#include "source_vrpk/CoreCall.h"
#include "source_vrpk/VRPkcs7.errorNames.h"

using namespace vrpki;

namespace {

// A detached content is the very bytes that the handler hashed, and needs no comparing.
bool isSameContent(Bytes a, Bytes b) {
    return a.size() == b.size() && (a.data() == b.data() || equal(a, b));
}

// The certificate that verified the first signer comes first, where callers look for the signer's;
// the others follow in the order of the message, which no signature covers.
std::vector<ContextBuffer> signerFirst(const CtSignedData& handler) {
    std::vector<ContextBuffer> certificates;
    for (const OctetArray& der : handler.getCertificates()) certificates.emplace_back(der);
    const int signer = handler.getFirstSignerIndex();
    if (signer >= 0 && signer < std::ssize(certificates)) {
        std::rotate(certificates.begin(), certificates.begin() + signer,
                    certificates.begin() + signer + 1);
    }
    return certificates;
}

uint32_t verify(CoreCall& call, ApiContext& context, const OctetArray& signedData,
                const CtSignedData::DetachedContent& expected, Destination content) {
    CtSignedData handler;
    int result = handler.verifySignedData(signedData, expected);
    // The handler prefers the message's own content, whose signature says nothing of the caller's.
    if (result == CtSignedData::kOk && expected &&
        !isSameContent(*expected, handler.getContent())) {
        result = CtSignedData::kDigestMismatch;
    }
    if (result != CtSignedData::kOk) {
        const Error& error = errors::kVerifySignedDataFailed;
        return call.fail(error.code, AppendSignedDataErrorName(result, error.message));
    }

    std::vector<ContextBuffer> certificates = signerFirst(handler);
    handOver(handler.getContent(), content);
    context.signedDataCerts = std::move(certificates);
    return kOk;
}

}  // namespace

uint32_t VRPK_VerifySignature(ApiContext** handle, const uint8_t* signedData,
                              uint32_t signedDataLength, uint8_t** content,
                              uint32_t* contentLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(signedData, content, contentLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        return verify(call, context, input(signedData, signedDataLength), std::nullopt,
                      {content, contentLength});
    });
}

uint32_t VRPK_VerifySignatureNoContent(ApiContext** handle, const uint8_t* signedData,
                                       uint32_t signedDataLength, const uint8_t* content,
                                       uint32_t contentLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (!signedData) return call.fail(errors::kInvalidParameter);
        return verify(call, context, input(signedData, signedDataLength),
                      input(content, contentLength), Destination::none());
    });
}

uint32_t VRPK_GetSignedDataCertCount(ApiContext** handle) {
    return handle && *handle ? static_cast<uint32_t>((*handle)->signedDataCerts.size()) : 0;
}

uint32_t VRPK_GetSignedDataCertificate(ApiContext** handle, int32_t index, uint8_t** cert,
                                       uint32_t* certLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(cert, certLength)) return call.fail(errors::kInvalidParameter);
        const std::vector<ContextBuffer>& kept = context.signedDataCerts;
        if (kept.empty() || index < 0) return call.failUntagged(errors::kNoSignerCertificate);
        return handOver(kept[std::min<size_t>(index, kept.size() - 1)].data(), {cert, certLength});
    });
}
