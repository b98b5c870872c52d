#pragma once

// Loads a shared library (a DLL on Windows) by its path, in the system's narrow text.
namespace vrpki::platform {

using Library = void*;
using Entry = void (*)();

// Nothing for a path that names no loadable library.
Library openLibrary(const char* path);

// The address of an exported function, or nothing.
Entry findEntry(Library library, const char* name);

void closeLibrary(Library library);

}  // namespace vrpki::platform
