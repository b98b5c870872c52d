#include <cstdlib>
#include <cstring>

#include "asn1/oids.h"
#include "source_vrpk/CoreCall.h"
#include "text/callerText.h"

using namespace vrpki;

namespace {

std::optional<std::string> withSeparator(const char* directory) {
    if (!directory) return {};
    std::string path = directory;
    if (!path.ends_with('/') && !path.ends_with('\\')) path += '/';
    return path;
}

std::unique_ptr<ApiContext> makeContext(const char* baseDir, const char* secondDir) {
    auto context = std::make_unique<ApiContext>();
    context->confFilePath = withSeparator(baseDir);
    context->secondPath = withSeparator(secondDir);
    context->hashAlg = oid::kSha1;
    context->asymmetricAlg = oid::kSha1WithRsa;
    context->symmetricAlg = oid::kSeedCbc;
    context->sessionKey.emplace();
    return context;
}

// Reading the error never records one, which would replace what the caller came for.
uint32_t readErrorText(ApiContext** handle, std::optional<std::string> ApiContext::*field,
                       char** text) {
    if (anyNull(handle, text)) return VRPK_E_INVALID_PARAMETER;
    *text = nullptr;
    const ApiContext* context = *handle;
    if (!context) return VRPK_E_NOT_INITIALIZED;
    return guarded(
        [&] {
            if (const auto& stored = context->*field) handOver(*stored, text);
            return context->errCode;
        },
        [] { return errors::kOutOfMemory.code; });
}

}  // namespace

uint32_t VRPK_InitAPI(ApiContext** handle, const char* baseDir, const char* secondDir,
                      const void* /*reserved*/) {
    if (!handle) return VRPK_E_INVALID_PARAMETER;
    *handle = guarded([&] { return makeContext(baseDir, secondDir).release(); },
                      []() -> ApiContext* { return nullptr; });
    return *handle ? VRPK_OK : VRPK_E_MEMORY;
}

uint32_t VRPK_FinishAPI(ApiContext** handle) {
    if (!handle) return VRPK_E_INVALID_PARAMETER;
    delete std::exchange(*handle, nullptr);
    return VRPK_OK;
}

uint32_t VRPK_Free(void* pointerAddress) {
    if (!pointerAddress) return VRPK_E_INVALID_PARAMETER;
    void* buffer = nullptr;
    std::memcpy(&buffer, pointerAddress, sizeof buffer);
    std::free(std::exchange(buffer, nullptr));
    std::memcpy(pointerAddress, &buffer, sizeof buffer);
    return VRPK_OK;
}

uint32_t VRPK_GetErrMsg(ApiContext** handle, char** message) {
    return readErrorText(handle, &ApiContext::errMsg, message);
}

uint32_t VRPK_GetDetailErrMsg(ApiContext** handle, char** detail) {
    return readErrorText(handle, &ApiContext::detailErrMsg, detail);
}

uint32_t VRPK_PutErrMsg(ApiContext** handle, uint32_t code, const char* message) {
    return coreCall(handle, [&](CoreCall& call) {
        if (message) call.putMessage({code, message});
        return code;
    });
}

uint32_t VRPK_PutDetailErrMsg(ApiContext** handle, uint32_t code, const char* text) {
    return coreCall(handle, [&](CoreCall& call) {
        if (!text) return code;
        if (code != VRPK_OK) {
            call.putDetail(code, text);
        } else if (*handle) {
            (*handle)->detailErrMsg.reset();
        }
        return code;
    });
}

uint32_t VRPK_ErrFileInfo(char* buffer) {
    if (!buffer) return VRPK_E_INVALID_PARAMETER;
    return guarded(
        [&] {
            const std::string line = errorLocationLine(SourceLocation::current());
            copyToBuffer(buffer, line);
            return static_cast<uint32_t>(line.size());
        },
        [] { return errors::kOutOfMemory.code; });
}

uint32_t VRPK_ParamChk(const void* pointer) {
    return pointer ? VRPK_OK : VRPK_E_INVALID_PARAMETER;
}
