#include "source_vrpk/shortage.h"

#ifndef _WIN32

#include <cstdlib>
#include <new>

std::atomic<int64_t> vrpki::test::granted = -1;
std::atomic<int64_t> vrpki::test::refused = 0;

namespace {

void* allocate(std::size_t size) noexcept {
    using vrpki::test::granted;
    for (int64_t left = granted; left >= 0;) {
        if (left == 0) {
            ++vrpki::test::refused;
            return nullptr;
        }
        if (granted.compare_exchange_weak(left, left - 1)) break;
    }
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* memory = allocate(size)) return memory;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#endif
