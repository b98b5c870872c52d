#include "source_vrpk/boundary.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace vrpki {

void Destination::receive(void* buffer, size_t size) const {
    std::memcpy(pointer_, &buffer, sizeof buffer);
    if (length_) *length_ = static_cast<uint32_t>(size);
}

uint32_t handOver(std::initializer_list<Output> outputs) {
    using Buffer = std::unique_ptr<uint8_t, decltype([](void* memory) { std::free(memory); })>;
    std::vector<Buffer> buffers;
    buffers.reserve(outputs.size());
    for (const auto& [bytes, destination] : outputs) {
        if (!destination.exists()) continue;
        if (!buffers.emplace_back(static_cast<uint8_t*>(std::malloc(bytes.size() + 1)))) {
            throw std::bad_alloc();
        }
    }

    auto buffer = buffers.begin();
    for (const auto& [bytes, destination] : outputs) {
        if (!destination.exists()) continue;
        *std::ranges::copy(bytes, buffer->get()).out = 0;
        destination.receive((buffer++)->release(), bytes.size());
    }
    return 0;
}

}  // namespace vrpki
