#pragma once

#include <array>
#include <bit>

#include "base/secrets.h"

namespace vrpki {

// The buffering and padding that all our hashes share. `Core` gives the chaining value (`State`,
// `kInitial`), `kByteOrder`, `kDigestSize` and `compress`, which takes any number of whole blocks.
template <class Core, auto compress = Core::compress>
class MerkleDamgard {
    using Word = typename Core::State::value_type;

public:
    static constexpr size_t kBlockSize = 16 * sizeof(Word);
    static constexpr size_t kDigestSize = Core::kDigestSize;
    using Digest = std::array<uint8_t, kDigestSize>;

    static Digest digest(Bytes message) { return MerkleDamgard().update(message).finish(); }

    MerkleDamgard& update(Bytes data) {
        if (buffered() != 0) data = topUp(data);
        const size_t whole = data.size() - data.size() % kBlockSize;
        if (whole != 0) compress(state_, data.first(whole));
        std::ranges::copy(data.subspan(whole), block_.begin());
        length_ += data.size();
        return *this;
    }

    // Leaves the object ready for another message.
    Digest finish() {
        pad();
        Digest result;
        for (size_t i = 0; i < kDigestSize / sizeof(Word); ++i) {
            store(&result[i * sizeof(Word)], state_[i]);
        }
        state_ = Core::kInitial;
        length_ = 0;
        return result;
    }

private:
    size_t buffered() const { return length_ % kBlockSize; }

    // Adds to a started block; returns what did not fit.
    Bytes topUp(Bytes data) {
        const Bytes taken = data.first(std::min(data.size(), kBlockSize - buffered()));
        std::ranges::copy(taken, block_.begin() + buffered());
        length_ += taken.size();
        if (buffered() == 0) compress(state_, block_);
        return data.subspan(taken.size());
    }

    // The length field is two words wide; no message fills more than its last 64 bits.
    void pad() {
        block_[buffered()] = 0x80;
        std::fill(block_.begin() + buffered() + 1, block_.end(), 0);
        if (buffered() >= kBlockSize - 2 * sizeof(Word)) {
            compress(state_, block_);
            block_.fill(0);
        }
        store(&block_[kBlockSize - sizeof(length_)], length_ * 8);
        compress(state_, block_);
    }

    static void store(uint8_t* bytes, auto value) {
        if constexpr (Core::kByteOrder == std::endian::big) {
            storeBigEndian(bytes, value);
        } else {
            storeLittleEndian(bytes, value);
        }
    }

    Wiped<typename Core::State> state_ = Core::kInitial;
    Wiped<std::array<uint8_t, kBlockSize>> block_{};
    uint64_t length_ = 0;
};

}  // namespace vrpki
