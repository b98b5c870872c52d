#include "platform/library.h"

#include <windows.h>

namespace vrpki::platform {

Library openLibrary(const char* path) {
    return LoadLibraryA(path);
}

Entry findEntry(Library library, const char* name) {
    if (!library) return nullptr;
    return reinterpret_cast<Entry>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void closeLibrary(Library library) {
    if (library) FreeLibrary(static_cast<HMODULE>(library));
}

}  // namespace vrpki::platform
