#pragma once

#include <cstdint>

// The elevation component: a COM in-process server, named by its path, through which Java callers
// write files with the rights that it has. The loader relies only on five exports of it, and keeps
// one component for the whole process, unguarded: a Java caller loads, writes and unloads from one
// thread. Each step is shown to the person at the machine (platform/messageBox.h).
namespace vrpki {

// Loads, registers and initialises the component. 0, also when UacInit gives no handle (the
// caller's handle then stays as it was); -1 when COM or the library cannot be had, -2 without
// DllRegisterServer, -3 without UacInit. A failure may leave COM initialised and the library
// loaded, for UnloadElevationHelper to release.
int32_t LoadElevationHelper(const char* path, int32_t* handle);

// The result of the component's UacWriteFile, or -10 when there is none.
int32_t ElevationHelperWriteFile(int32_t handle, const char* path, const uint8_t* data,
                                 int32_t length);

// Finishes, unregisters and releases the component and ends COM. -1 when none is loaded, -2 when it
// lacks UacFinish or DllUnregisterServer (it is released all the same).
int32_t UnloadElevationHelper();

}  // namespace vrpki
