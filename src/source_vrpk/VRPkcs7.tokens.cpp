#include "pki/signatureTokens.h"
#include "platform/files.h"
#include "source_vrpk/CoreCall.h"

using namespace vrpki;

namespace {

uint32_t verifyFile(ApiContext** handle, const OctetArray& tokens, const std::string& path) {
    InnerBytes file;
    if (const uint32_t code = VRPK_ReadFile(handle, path.c_str(), &file.data, &file.length)) {
        return code;
    }
    return ctSignatureToken::verifyToken(tokens, files::nameOf(path), file.view());
}

uint32_t verifyFiles(ApiContext** handle, const OctetArray& tokens, std::string_view paths) {
    if (const uint32_t code = ctSignatureToken::checkTokenNames(tokens, paths)) return code;
    while (!paths.empty()) {
        const std::string path(paths.substr(0, paths.find(',')));
        paths.remove_prefix(std::min(path.size() + 1, paths.size()));
        if (path.empty()) continue;
        if (const uint32_t code = verifyFile(handle, tokens, path)) return code;
    }
    return kOk;
}

}  // namespace

uint32_t VRPK_VerifyToken_ST(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                             const uint8_t* signedList, uint32_t signedListLength,
                             const uint8_t* data, uint32_t dataLength, const char* name) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) -> uint32_t {
        if (anyNull(cert, signedList, data, name)) return call.fail(errors::kInvalidParameter);
        OctetArray tokens;
        const uint32_t code = ctSignatureValue::verifySignatureValue(
            input(cert, certLength), input(signedList, signedListLength), tokens);
        if (code != kOk) return code;
        return ctSignatureToken::verifyToken(tokens, name, input(data, dataLength));
    });
}

uint32_t VRPK_VerifyToken_Names_ST(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                                   const uint8_t* signedList, uint32_t signedListLength,
                                   const char* paths) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(cert, signedList, paths)) return call.fail(errors::kInvalidParameter);
        OctetArray tokens;
        const uint32_t code = ctSignatureValue::verifySignatureValue(
            input(cert, certLength), input(signedList, signedListLength), tokens);
        return code != kOk ? code : verifyFiles(handle, tokens, paths);
    });
}
