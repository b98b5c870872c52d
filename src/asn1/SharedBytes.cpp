#include "asn1/SharedBytes.h"

#include "base/secrets.h"

namespace vrpki {

// The first `used` bytes are in use, and a NUL follows them.
struct SharedBytes::Block {
    explicit Block(size_t size)
        : data(std::make_unique_for_overwrite<uint8_t[]>(size + 1)), capacity(size) {}
    ~Block() { wipe(data.get(), used); }

    MutableBytes take(size_t size) {
        const MutableBytes taken(data.get() + used, size);
        used += size;
        data[used] = 0;
        return taken;
    }

    std::unique_ptr<uint8_t[]> data;
    size_t capacity;
    size_t used = 0;
};

SharedBytes::SharedBytes(Bytes bytes) {
    std::ranges::copy(bytes, allocate(bytes.size(), bytes.size()).begin());
}

void SharedBytes::extend(Bytes more) {
    const size_t size = bytes_.size() + more.size();
    if (block_.use_count() == 1 && endsItsBlock() &&
        more.size() <= block_->capacity - block_->used) {
        std::ranges::copy(more, block_->take(more.size()).begin());
        bytes_ = {bytes_.data(), size};
        return;
    }
    SharedBytes grown;
    const MutableBytes target = grown.allocate(size, size + bytes_.size());
    std::ranges::copy(more, std::ranges::copy(bytes_, target.begin()).out);
    *this = std::move(grown);
}

void SharedBytes::terminate() {
    if (!endsItsBlock()) *this = SharedBytes(bytes_);
}

MutableBytes SharedBytes::allocate(size_t size, size_t capacity) {
    if (size == 0) return {};
    block_ = std::make_shared<Block>(capacity);
    const MutableBytes taken = block_->take(size);
    bytes_ = taken;
    return taken;
}

bool SharedBytes::endsItsBlock() const {
    return block_ && !bytes_.empty() &&
           bytes_.data() + bytes_.size() == block_->data.get() + block_->used;
}

}  // namespace vrpki
