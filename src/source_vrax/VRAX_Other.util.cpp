#include "source_vrax/ConvenienceCall.h"

using namespace vrpki;

namespace {

// Fails for a null or empty path.
bool normalise(char* path) {
    return ReplaceChar(path, '\\', '/') == 0;
}

}  // namespace

int32_t BinToHexASCii(char* text, const uint8_t* bytes, int32_t count) {
    return VRPK_BinToHexASCii(text, bytes, count);
}

int32_t HexASCiiToBin(uint8_t* bytes, const char* text, int32_t length) {
    return VRPK_HexASCiiToBin(bytes, text, length);
}

uint32_t Change_hexTo_dec(const char* text) {
    return VRPK_Change_hexTo_dec(text);
}

char* str2upr(const char* text) {
    return VRPK_str2upr(text);
}

char* VRGetCertLdapUrl(const char* caDn) {
    ApiContext* context = nullptr;
    char* url = VRPK_GetCertLdapUrl(&context, caDn);
    VRPK_FinishAPI(&context);  // a failure has left a bare one
    return url;
}

int32_t VRGetServerTime(char* timeText, uint32_t local) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        return call.run(VRPK_GetServerTime, timeText, local);
    });
}

int32_t VRGetServerTimeFromSrv(char* timeText, const char* host, uint32_t port, uint32_t local) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        return call.run(VRPK_GetServerTimeFromSrv, timeText, host, port, local);
    });
}

int32_t VR_ConvertServerTime(const uint8_t* answer, int32_t length, char* timeText,
                             uint32_t local) {
    return VRPK_ConvertServerTime(answer, length, timeText, local);
}

int32_t VRSetSystemTime(const char* timeText) {
    return timeText ? VRPK_SetSystemTime(timeText) : VR_E_INPUT;
}

int32_t VRReadFile(char* path, uint8_t** content, uint32_t* length) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        if (anyNull(content, length) || !normalise(path)) return call.rejectInput();
        call.releaseOnFailure(content);
        InnerBytes file;  // a short read hands out a buffer too
        if (const int32_t code = call.fetch(file, VRPK_ReadFile, path)) return code;
        file.moveTo({content, length});
        return 0;
    });
}

int32_t VRWriteFile(char* path, const uint8_t* content, uint32_t length) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        if (!content || !normalise(path)) return call.rejectInput();
        return call.run(VRPK_WriteFile, path, content, length);
    });
}

int32_t VRAppendFile(const char* path, const uint8_t* content, int32_t length) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        std::string copy = path ? path : "";
        if (!content || !normalise(copy.data())) return call.rejectInput();
        return call.run(VRPK_AppendFile, copy.c_str(), content, length);
    });
}

int32_t VRRemoveFile(char* path) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        if (!normalise(path)) return call.rejectInput();
        return call.run(VRPK_RemoveFile, path);
    });
}

int32_t VRGetConfFileInfo(char* path, const char* section, const char* key, char* value) {
    return convenienceCall(defaultBaseDir(), [&](ConvenienceCall& call) {
        if (!normalise(path) || anyNull(section, key, value)) return call.rejectInput();
        return call.run(VRPK_GetConfFileInfo, path, section, key, value);
    });
}
