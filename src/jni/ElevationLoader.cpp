#include "jni/ElevationLoader.h"

#include <string>

#include "platform/com.h"
#include "platform/library.h"
#include "platform/messageBox.h"

namespace vrpki {
namespace {

using Procedure = void (*)();
using Init = int32_t (*)();
using WriteFile = int32_t (*)(int32_t handle, const char* path, const uint8_t* data,
                              int32_t length);

platform::Library component = nullptr;

void show(const std::string& text) {
    platform::showMessage(text, "dll");
}

template <class Function>
Function find(const char* name) {
    return reinterpret_cast<Function>(platform::findEntry(component, name));
}

// The export, or nothing after a message that names it.
template <class Function>
Function require(const char* name) {
    const auto function = find<Function>(name);
    if (!function) show(std::string("VRElevationAdmin has no ") + name);
    return function;
}

}  // namespace

int32_t LoadElevationHelper(const char* path, int32_t* handle) {
    show("Loading VRElevationAdmin");
    if (!platform::initialiseComponents()) {
        show("VRElevationAdmin: COM could not be initialised");
        return -1;
    }
    show("VRElevationAdmin: COM initialised");
    component = platform::openLibrary(path);
    if (!component) {
        show(std::string("VRElevationAdmin could not be loaded from ") + path);
        return -1;
    }
    show("VRElevationAdmin loaded");
    const auto registerServer = require<Procedure>("DllRegisterServer");
    if (!registerServer) return -2;
    registerServer();
    show("VRElevationAdmin registered");
    const auto init = require<Init>("UacInit");
    if (!init) return -3;
    show("COM Init call start");
    const int32_t value = init();
    show("COM handle : " + std::to_string(value));
    if (value > 0) *handle = value;
    return 0;
}

int32_t ElevationHelperWriteFile(int32_t handle, const char* path, const uint8_t* data,
                                 int32_t length) {
    const auto write = require<WriteFile>("UacWriteFile");
    if (!write) return -10;
    show("UacWriteFile call pre");
    const int32_t result = write(handle, path, data, length);
    show("UacWriteFile com nRet:" + std::to_string(result));
    return result;
}

int32_t UnloadElevationHelper() {
    if (!component) return -1;
    bool complete = false;
    if (const auto finish = find<Procedure>("UacFinish")) {
        finish();
        if (const auto unregisterServer = find<Procedure>("DllUnregisterServer")) {
            unregisterServer();
            complete = true;
        }
    }
    platform::closeLibrary(component);
    component = nullptr;
    platform::finishComponents();
    return complete ? 0 : -2;
}

}  // namespace vrpki
