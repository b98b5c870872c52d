#include "source_vrpk/boundary.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/secrets.h"

namespace vrpki {

void Destination::receive(void* buffer, size_t size) const {
    std::memcpy(pointer_, &buffer, sizeof buffer);
    if (length_) *length_ = static_cast<uint32_t>(size);
}

OutputBuffer::OutputBuffer(size_t capacity) {
    auto* memory = static_cast<uint8_t*>(std::malloc(capacity + 1));
    if (!memory) throw std::bad_alloc();
    bytes_ = {memory, capacity};
}

OutputBuffer::~OutputBuffer() {
    wipe(bytes_.data(), bytes_.size());
    std::free(bytes_.data());
}

uint32_t OutputBuffer::handOver(size_t size, Destination destination) {
    uint8_t* memory = std::exchange(bytes_, {}).data();
    memory[size] = 0;
    destination.receive(memory, size);
    return 0;
}

uint32_t handOver(std::initializer_list<Output> outputs) {
    std::vector<OutputBuffer> buffers;
    buffers.reserve(outputs.size());
    for (const auto& [bytes, destination] : outputs) {
        if (!destination.exists() || !bytes) continue;
        std::ranges::copy(*bytes, buffers.emplace_back(bytes->size()).bytes().begin());
    }

    auto buffer = buffers.begin();
    for (const auto& [bytes, destination] : outputs) {
        if (!destination.exists()) continue;
        if (bytes) {
            (buffer++)->handOver(bytes->size(), destination);
        } else {
            destination.receive(nullptr, 0);
        }
    }
    return 0;
}

}  // namespace vrpki
