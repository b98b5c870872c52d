#include "emulated/runtime.h"

#include <cstdint>

#include "base/secrets.h"

// The few functions of the C and C++ runtimes that the code needs. Compiled with -fno-builtin and
// -fno-tree-loop-distribute-patterns, or GCC would turn these very loops into calls to themselves.
extern "C" {
using Constructor = void (*)();
extern Constructor __constructors_start[], __constructors_end[];  // the linker scripts' marks
}

namespace vrpki::emulated {
namespace {

void out(uint16_t port, uint8_t value) {
    asm volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}

constexpr uint16_t kConsolePort = 0xe9;
constexpr uint16_t kBochsShutdownPort = 0x8900;
constexpr uint16_t kQemuExitPort = 0xf4;  // isa-debug-exit: the status is 2 value + 1

}  // namespace

void runConstructors() {
    for (Constructor* constructor = __constructors_start; constructor != __constructors_end;
         ++constructor)
        (*constructor)();
}

void print(std::string_view text) {
    for (const char c : text) out(kConsolePort, static_cast<uint8_t>(c));
}

void print(size_t number) {
    char digits[20];
    size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (count > 0) out(kConsolePort, static_cast<uint8_t>(digits[--count]));
}

void shutDown(bool passed) {
    out(kQemuExitPort, passed ? 0 : 1);
    for (const char c : std::string_view("Shutdown"))
        out(kBochsShutdownPort, static_cast<uint8_t>(c));
    for (;;) asm volatile("cli; hlt");
}

}  // namespace vrpki::emulated

namespace vrpki {

void wipe(void* memory, size_t size) {
    auto* bytes = static_cast<volatile unsigned char*>(memory);
    for (size_t i = 0; i < size; ++i) bytes[i] = 0;
}

}  // namespace vrpki

extern "C" {

void* memcpy(void* target, const void* source, size_t size) {
    auto* to = static_cast<unsigned char*>(target);
    const auto* from = static_cast<const unsigned char*>(source);
    for (size_t i = 0; i < size; ++i) to[i] = from[i];
    return target;
}

void* memmove(void* target, const void* source, size_t size) {
    auto* to = static_cast<unsigned char*>(target);
    const auto* from = static_cast<const unsigned char*>(source);
    if (to < from) {
        for (size_t i = 0; i < size; ++i) to[i] = from[i];
    } else {
        for (size_t i = size; i-- > 0;) to[i] = from[i];
    }
    return target;
}

void* memset(void* target, int value, size_t size) {
    auto* to = static_cast<unsigned char*>(target);
    for (size_t i = 0; i < size; ++i) to[i] = static_cast<unsigned char>(value);
    return target;
}

int memcmp(const void* a, const void* b, size_t size) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < size; ++i) {
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

// The run ends with the image, so nothing registered for its end need ever run.
void* __dso_handle = nullptr;
int __cxa_atexit(void (*)(void*), void*, void*) {
    return 0;
}

[[noreturn]] void abort() {
    vrpki::emulated::print("abort\n");
    vrpki::emulated::shutDown(false);
}

}  // extern "C"
