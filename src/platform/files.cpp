#include "platform/files.h"

#include <cstdio>

namespace vrpki::files {
namespace {

// Opens the file for `transfer`, which is to move `size` bytes and returns how many it did.
template <class Transfer>
Result withFile(const char* path, const char* mode, size_t size, Transfer transfer) {
    std::FILE* file = std::fopen(path, mode);
    if (!file) return Result::kCannotOpen;
    (void)std::setvbuf(file, nullptr, _IONBF, 0);  // a buffered file works as well
    const bool transferred = size == 0 || transfer(file) == size;
    return std::fclose(file) == 0 && transferred ? Result::kDone : Result::kIncomplete;
}

}  // namespace

Result read(const char* path, MutableBytes content) {
    return withFile(path, "rb", content.size(), [&](std::FILE* file) {
        return std::fread(content.data(), 1, content.size(), file);
    });
}

Result appendText(const char* path, Bytes text) {
    return withFile(path, "a+", text.size(), [&](std::FILE* file) {
        return std::fwrite(text.data(), 1, text.size(), file);
    });
}

}  // namespace vrpki::files
