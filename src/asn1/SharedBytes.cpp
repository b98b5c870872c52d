#include "asn1/SharedBytes.h"

#include <atomic>

#include "base/secrets.h"

namespace vrpki {
namespace {

// What a long run gets before and after it: enough for the elements that usually enclose a large
// content, such as a SignedData's certificates and signers after it.
constexpr size_t kFrontRoom = 4 * 1024;
constexpr size_t kBackRoom = 32 * 1024;

}  // namespace

// The bytes from `begin` to `end` are in use, and a NUL follows them. Runs only ever take more of
// the block, through compare-and-swap on these two edges, so that no two can take the same bytes.
struct SharedBytes::Block {
    Block(size_t front, size_t size)
        : data(std::make_unique_for_overwrite<uint8_t[]>(size + 1)),
          capacity(size),
          begin(front),
          end(front) {}
    ~Block() { wipe(data.get() + begin, end - begin); }

    // For the block's only owner.
    MutableBytes take(size_t size) {
        const MutableBytes taken(data.get() + end, size);
        end += size;
        data[end] = 0;
        return taken;
    }

    std::unique_ptr<uint8_t[]> data;
    size_t capacity;
    std::atomic<size_t> begin;
    std::atomic<size_t> end;
    // Set once a run has been handed out with the NUL after it, which the back room would cover.
    std::atomic<bool> endFixed = false;
};

SharedBytes::SharedBytes(Bytes bytes) {
    std::ranges::copy(bytes, allocate(bytes.size(), bytes.size()).begin());
}

void SharedBytes::extend(Bytes more) {
    const size_t size = bytes_.size() + more.size();
    if (block_.use_count() == 1 && endsItsBlock() &&
        more.size() <= block_->capacity - block_->end) {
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
    // Fixed before the look, so that a widening at the same time either sees it or is seen.
    if (block_) block_->endFixed = true;
    if (!endsItsBlock()) *this = SharedBytes(bytes_);
}

MutableBytes SharedBytes::allocate(size_t size, size_t capacity) {
    if (size == 0) return {};
    const bool roomy = size >= kRoomyFrom;
    const size_t front = roomy ? kFrontRoom : 0;
    block_ = std::make_shared<Block>(front, front + capacity + (roomy ? kBackRoom : 0));
    const MutableBytes taken = block_->take(size);
    bytes_ = taken;
    return taken;
}

std::optional<std::pair<MutableBytes, MutableBytes>> SharedBytes::claim(size_t front,
                                                                        size_t back) const {
    if (!block_ || bytes_.empty()) return std::nullopt;
    Block& block = *block_;
    uint8_t* const data = block.data.get();
    const auto first = static_cast<size_t>(bytes_.data() - data);
    const size_t last = first + bytes_.size();
    if (first < front || block.capacity - last < back) return std::nullopt;

    size_t expected = last;
    if (back && !block.end.compare_exchange_strong(expected, last + back)) return std::nullopt;
    expected = first;
    if ((back && block.endFixed) || !block.begin.compare_exchange_strong(expected, first - front)) {
        if (back) block.end = last;  // nothing was written there, and no other run ends there
        return std::nullopt;
    }
    if (back) data[last + back] = 0;
    return std::pair{MutableBytes(data + first - front, front), MutableBytes(data + last, back)};
}

bool SharedBytes::endsItsBlock() const {
    return block_ && !bytes_.empty() &&
           bytes_.data() + bytes_.size() == block_->data.get() + block_->end;
}

}  // namespace vrpki
