// A stand-in for the elevation component. It registers nothing, writes files with the caller's own
// rights, and keeps a record of its calls. STAND_IN_HANDLE, when defined, is what UacInit gives;
// STAND_IN_FINISH adds UacFinish.

#include <vrpki/export.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::string calls;

}  // namespace

#define STAND_IN_EXPORT extern "C" VRPKI_VISIBLE

// "register;init;write name;finish;unregister;", for the tests.
STAND_IN_EXPORT const char* StandInCalls() {
    return calls.c_str();
}

STAND_IN_EXPORT int32_t DllRegisterServer() {
    calls += "register;";
    return 0;
}

STAND_IN_EXPORT int32_t DllUnregisterServer() {
    calls += "unregister;";
    return 0;
}

#ifdef STAND_IN_HANDLE
STAND_IN_EXPORT int32_t UacInit() {
    calls += "init;";
    return STAND_IN_HANDLE;
}
#endif

#ifdef STAND_IN_FINISH
STAND_IN_EXPORT void UacFinish() {
    calls += "finish;";
}
#endif

// 0 when the whole file is written, -20 for another handle than UacInit's, -21 when it fails.
STAND_IN_EXPORT int32_t UacWriteFile(int32_t handle, const char* path, const uint8_t* data,
                                     int32_t length) {
    calls += "write " + std::string(path) + ";";
#ifdef STAND_IN_HANDLE
    if (handle != STAND_IN_HANDLE) return -20;
#else
    (void)handle;
#endif
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return -21;
    const bool written =
        std::fwrite(data, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length);
    return std::fclose(file) == 0 && written ? 0 : -21;
}
