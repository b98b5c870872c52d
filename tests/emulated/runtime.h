#pragma once

#include <cstddef>
#include <string_view>

// What the image gives the code it runs in place of an operating system: the constructors of its
// statics, a console, which is the emulator's port 0xe9, and the end of the run.
namespace vrpki::emulated {

void runConstructors();

void print(std::string_view text);
void print(size_t number);

// Ends the emulator. Under QEMU the exit status tells whether all passed.
[[noreturn]] void shutDown(bool passed);

}  // namespace vrpki::emulated
