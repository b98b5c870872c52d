#include "settings.h"
#include "source_vrax/ConvenienceCall.h"
#include "text/callerText.h"

using namespace vrpki;

namespace {

struct LastErrorInfo {
    char detail[VR_ERROR_TEXT_SIZE];
    char message[VR_ERROR_TEXT_SIZE];
    int32_t code;
};

constinit LastErrorInfo lastError{};
constinit std::optional<std::string> EnvPath;

int32_t readLastError(const char* text, char* buffer) {
    if (!buffer) return VR_E_INPUT;
    copyToField({buffer, VR_ERROR_TEXT_SIZE}, text);
    return lastError.code;
}

}  // namespace

namespace vrpki {

void SetLastErrorInfo(int32_t code, std::string_view message) {
    copyToField(lastError.message, message);
    lastError.code = code;
}

void SetLastDetailErrorInfo(int32_t code, std::string_view detail) {
    copyToField(lastError.detail, detail);
    lastError.code = code;
}

const char* defaultBaseDir() {
    return settings::kDefaultBaseDir.data();
}

const char* envBaseDir() {
    return EnvPath ? EnvPath->c_str() : defaultBaseDir();
}

const char* confBaseDir(char* path, uint32_t length) {
    if (!path) return defaultBaseDir();
    terminateAt(path, length);
    return path;
}

const char* nonEmptyConfBaseDir(char* path, uint32_t length) {
    const char* baseDir = confBaseDir(path, length);
    return *baseDir ? baseDir : defaultBaseDir();
}

int32_t ReplaceChar(char* text, char from, char to) {
    if (!text || !*text) return -1;
    for (; *text; ++text) {
        if (*text == from) *text = to;
    }
    return 0;
}

}  // namespace vrpki

int32_t VRGetErrorInfo(char* message) {
    return readLastError(lastError.message, message);
}

int32_t VRGetDetailErrorInfo(char* detail) {
    return readLastError(lastError.detail, detail);
}

void VRFree(void* pointerAddress) {
    VRPK_Free(pointerAddress);
}

int32_t VR_SetEnvPath(char* path, uint32_t length) {
    return convenienceCall(nullptr, [&](ConvenienceCall& call) {
        if (!path) return call.rejectInput();
        terminateAt(path, length);
        if (ReplaceChar(path, '\\', '/') != 0) return call.rejectInput();
        EnvPath = std::string(path);
        return 0;
    });
}
