#include "base/secrets.h"

#include <cstring>

namespace vrpki {

void wipe(void* memory, size_t size) {
    if (size == 0) return;
    std::memset(memory, 0, size);
    asm volatile("" : : "r"(memory) : "memory");
}

bool constantTimeEqual(Bytes a, Bytes b) {
    if (a.size() != b.size()) return false;
    volatile unsigned difference = 0;
    for (size_t i = 0; i < a.size(); ++i) difference = difference | (a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace vrpki
