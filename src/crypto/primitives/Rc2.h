#pragma once

#include <array>

#include "base/secrets.h"

namespace vrpki {

// RC2 (RFC 2268) with 40 effective key bits, a block cipher as modes.h takes it.
class Rc2 {
public:
    static constexpr size_t kBlockSize = 8;
    static constexpr size_t kMaxKeySize = 128;
    static constexpr size_t kEffectiveKeySize = 5;
    using Schedule = std::array<uint16_t, 64>;

    // The key has from 1 to kMaxKeySize bytes.
    explicit Rc2(Bytes key);

    void encrypt(Bytes input, uint8_t* output) const;
    void decrypt(Bytes input, uint8_t* output) const;

private:
    Wiped<Schedule> keys_;
};

}  // namespace vrpki
