/*
 * Verifies SignedData messages in the core and hands the caller one certificate from the message.
 * The exports differ in where the base directory comes from and in whether a certificate index is
 * given; the work is done by verifyAttached, which also returns the content the message carries,
 * or by verifyDetached, which takes that content from the caller. Both verify first and fetch the
 * certificate second on the same handle, because the context keeps the certificates of the
 * SignedData verified last. A call with an index also stores the certificate count, which
 * VRGetSignerCnt reads back later.
 */
#include "source_vrax/ConvenienceCall.h"

using namespace vrpki;

namespace {

// One value for the whole process, not one for each caller. A verification that fails returns
// before this is written, so the count of an earlier message stays.
constinit uint32_t signerCount = 0;

// An index into the certificates that the core kept; without one, index 0, which the core gives to
// the certificate that verified the first signer. Anyone can put a victim's certificate first.
using CertChoice = std::optional<int32_t>;
// Empty is not the same as index 0. Both fetch certificate 0, but an empty choice leaves
// signerCount as it was.
constexpr CertChoice kFirstSigner;

int32_t handOverCertificate(ConvenienceCall& call, CertChoice choice, uint8_t** cert,
                            uint32_t* certLength) {
    // Tests whether an index was given, not its value, so index 0 updates the count too. The count
    // is stored before the fetch and stays whatever the fetch returns.
    if (choice) signerCount = VRPK_GetSignedDataCertCount(call.handle());
    return call.run(VRPK_GetSignedDataCertificate, choice.value_or(0), cert, certLength);
}

// The default for where is taken at the call, so it stands for the export. It must be passed on to
// convenienceCall, whose own default would point into this helper.
int32_t verifyAttached(const char* baseDir, const uint8_t* signedData, uint32_t signedDataLength,
                       uint8_t** content, uint32_t* contentLength, uint8_t** cert,
                       uint32_t* certLength, CertChoice choice,
                       SourceLocation where = SourceLocation::current()) {
    const auto body = [&](ConvenienceCall& call) {
        if (anyNull(signedData, content, contentLength, cert, certLength)) {
            return call.rejectInput();
        }
        // Registered before the first core call because content is already filled when the
        // certificate fetch fails, and must then be released as well.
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
        // Here content is the caller's input, so cert is the one output to register for release.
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
    // The path is worked out before the body tests the other arguments, so the caller's path
    // buffer may be cut even in a call that is then rejected.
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
    // The plain index turns into a choice that holds a value, which is what makes this call
    // refresh signerCount.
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

// Meaningful after a VRMultiVerify call whose verification passed; the other verify functions do
// not change it.
uint32_t VRGetSignerCnt() {
    return signerCount;
}
