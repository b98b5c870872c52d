#include "source_vrax/ConvenienceCall.h"

using namespace vrpki;

namespace {

constinit uint32_t signerCount = 0;

// The place of a certificate in the message; without one, the certificate that verified the first
// signer, wherever it stands. Anyone can put a victim's certificate first.
using CertChoice = std::optional<int32_t>;
constexpr CertChoice kFirstSigner;

// The core keeps the first signer's certificate first and the others in the order of the message.
int32_t keptIndexOf(const ApiContext& context, int32_t place) {
    const auto count = static_cast<int32_t>(context.signedDataCerts.size());
    const int32_t signer = context.firstSignerPlace;
    place = std::min(place, count - 1);
    if (place < 0 || place > signer) return place;
    return place == signer ? 0 : place + 1;
}

int32_t handOverCertificate(ConvenienceCall& call, CertChoice choice, uint8_t** cert,
                            uint32_t* certLength) {
    if (choice) signerCount = VRPK_GetSignedDataCertCount(call.handle());
    const int32_t index = choice ? keptIndexOf(**call.handle(), *choice) : 0;
    return call.run(VRPK_GetSignedDataCertificate, index, cert, certLength);
}

int32_t verifyAttached(const char* baseDir, const uint8_t* signedData, uint32_t signedDataLength,
                       uint8_t** content, uint32_t* contentLength, uint8_t** cert,
                       uint32_t* certLength, CertChoice choice,
                       SourceLocation where = SourceLocation::current()) {
    const auto body = [&](ConvenienceCall& call) {
        if (anyNull(signedData, content, contentLength, cert, certLength)) {
            return call.rejectInput();
        }
        call.releaseOnFailure(content, cert);
        const int32_t code =
            call.run(VRPK_VerifySignature, signedData, signedDataLength, content, contentLength);
        return code != 0 ? code : handOverCertificate(call, choice, cert, certLength);
    };
    return convenienceCall(baseDir, body, where);
}

int32_t verifyDetached(const char* baseDir, const uint8_t* signedData, uint32_t signedDataLength,
                       const uint8_t* content, uint32_t contentLength, uint8_t** cert,
                       uint32_t* certLength, SourceLocation where = SourceLocation::current()) {
    const auto body = [&](ConvenienceCall& call) {
        if (anyNull(signedData, content, cert, certLength)) return call.rejectInput();
        call.releaseOnFailure(cert);
        const int32_t code = call.run(VRPK_VerifySignatureNoContent, signedData, signedDataLength,
                                      content, contentLength);
        return code != 0 ? code : handOverCertificate(call, kFirstSigner, cert, certLength);
    };
    return convenienceCall(baseDir, body, where);
}

}  // namespace

int32_t VRVerifySignedData(const uint8_t* signedData, uint32_t signedDataLength, uint8_t** content,
                           uint32_t* contentLength, uint8_t** cert, uint32_t* certLength) {
    return verifyAttached(envBaseDir(), signedData, signedDataLength, content, contentLength, cert,
                          certLength, kFirstSigner);
}

int32_t VRVerifySignedDataConf(const uint8_t* signedData, uint32_t signedDataLength,
                               uint8_t** content, uint32_t* contentLength, uint8_t** cert,
                               uint32_t* certLength, char* confPath, uint32_t confPathLength) {
    return verifyAttached(nonEmptyConfBaseDir(confPath, confPathLength), signedData,
                          signedDataLength, content, contentLength, cert, certLength, kFirstSigner);
}

int32_t VRVerifySignedDataNoContent(const uint8_t* signedData, uint32_t signedDataLength,
                                    const uint8_t* content, uint32_t contentLength, uint8_t** cert,
                                    uint32_t* certLength) {
    return verifyDetached(envBaseDir(), signedData, signedDataLength, content, contentLength, cert,
                          certLength);
}

int32_t VRVerifySignedDataNoContentConf(const uint8_t* signedData, uint32_t signedDataLength,
                                        const uint8_t* content, uint32_t contentLength,
                                        uint8_t** cert, uint32_t* certLength, char* confPath,
                                        uint32_t confPathLength) {
    return verifyDetached(nonEmptyConfBaseDir(confPath, confPathLength), signedData,
                          signedDataLength, content, contentLength, cert, certLength);
}

int32_t VRMultiVerifySignedData(const uint8_t* signedData, uint32_t signedDataLength,
                                uint8_t** content, uint32_t* contentLength, uint8_t** cert,
                                uint32_t* certLength, int32_t index) {
    return verifyAttached(envBaseDir(), signedData, signedDataLength, content, contentLength, cert,
                          certLength, index);
}

int32_t VRMultiVerifySignedDataConf(const uint8_t* signedData, uint32_t signedDataLength,
                                    uint8_t** content, uint32_t* contentLength, uint8_t** cert,
                                    uint32_t* certLength, int32_t index, char* confPath,
                                    uint32_t confPathLength) {
    return verifyAttached(nonEmptyConfBaseDir(confPath, confPathLength), signedData,
                          signedDataLength, content, contentLength, cert, certLength, index);
}

uint32_t VRGetSignerCnt() {
    return signerCount;
}
