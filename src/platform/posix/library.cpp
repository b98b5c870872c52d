#include "platform/library.h"

#include <dlfcn.h>

namespace vrpki::platform {

Library openLibrary(const char* path) {
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

Entry findEntry(Library library, const char* name) {
    return library ? reinterpret_cast<Entry>(dlsym(library, name)) : nullptr;
}

void closeLibrary(Library library) {
    if (library) dlclose(library);
}

}  // namespace vrpki::platform
