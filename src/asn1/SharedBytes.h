#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "base/bytes.h"

namespace vrpki {

// A run of bytes in a heap block that copies and slices share, so that taking a structure apart
// copies nothing. Bytes never change once they are shared; the block is wiped with its last owner.
class SharedBytes {
public:
    SharedBytes() = default;
    explicit SharedBytes(Bytes bytes);

    SharedBytes(const SharedBytes&) = default;
    SharedBytes& operator=(const SharedBytes&) = default;
    SharedBytes(SharedBytes&& other) noexcept { *this = std::move(other); }
    SharedBytes& operator=(SharedBytes&& other) noexcept {
        bytes_ = std::exchange(other.bytes_, {});
        block_ = std::exchange(other.block_, nullptr);
        return *this;
    }
    ~SharedBytes() = default;

    // A new run of `size` bytes, all of which `fill` writes.
    template <class Fill>
    static SharedBytes build(size_t size, Fill fill) {
        SharedBytes run;
        fill(run.allocate(size, size));
        return run;
    }

    // Refers to bytes that outlive the run and every copy and slice of it.
    static SharedBytes borrow(Bytes bytes) { return {nullptr, bytes}; }

    Bytes bytes() const { return bytes_; }

    // `part` lies within bytes().
    SharedBytes slice(Bytes part) const { return {block_, part}; }

    // Takes amortised time in the length of `more`.
    void extend(Bytes more);

    // A run at least this long gets room on both sides in its block, for widen.
    static constexpr size_t kRoomyFrom = 256 * 1024;

    // The run with `front` new bytes before it and `back` after it, made in place where its block
    // has room on both sides that no other run has taken; `fill(front, back)` writes them.
    // Otherwise nothing, and nothing changes. The bytes of every run stay as they were.
    template <class Fill>
    std::optional<SharedBytes> widen(size_t front, size_t back, Fill fill) const {
        const auto room = claim(front, back);
        if (!room) return std::nullopt;
        fill(room->first, room->second);
        return SharedBytes(block_, {bytes_.data() - front, front + bytes_.size() + back});
    }

    // Sees that a NUL follows the last byte; a slice or a borrowed run is copied for that.
    void terminate();

private:
    struct Block;

    SharedBytes(std::shared_ptr<Block> block, Bytes bytes)
        : block_(std::move(block)), bytes_(bytes) {}

    MutableBytes allocate(size_t size, size_t capacity);
    std::optional<std::pair<MutableBytes, MutableBytes>> claim(size_t front, size_t back) const;
    bool endsItsBlock() const;

    std::shared_ptr<Block> block_;
    Bytes bytes_;
};

}  // namespace vrpki
