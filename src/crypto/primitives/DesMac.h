#pragma once

#include "crypto/primitives/des.h"

namespace vrpki {

// The DES CBC-MAC of FIPS 113, except that a message of whole blocks is followed by a block of
// zeros too. Peers compute it so.
class DesMac {
public:
    static constexpr size_t kDigestSize = Des::kBlockSize;
    using Digest = std::array<uint8_t, kDigestSize>;

    explicit DesMac(std::span<const uint8_t, Des::kKeySize> key) : des_(key) {}

    DesMac& update(Bytes data) {
        for (const uint8_t byte : data) {
            chain_[filled_++] ^= byte;
            if (filled_ == chain_.size()) endBlock();
        }
        return *this;
    }

    // Leaves the object ready for another message under the same key.
    Digest finish() {
        endBlock();
        const Digest mac = chain_;
        chain_.fill(0);
        return mac;
    }

private:
    void endBlock() {
        des_.encrypt(chain_, chain_.data());
        filled_ = 0;
    }

    Des des_;
    Wiped<Digest> chain_{};  // with the bytes of the started block mixed in
    size_t filled_ = 0;
};

}  // namespace vrpki
