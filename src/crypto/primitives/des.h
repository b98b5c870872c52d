#pragma once

#include <array>

#include "base/secrets.h"

namespace vrpki {

// DES (FIPS 46-3) run `kStages` times, each with a key of its own and every second one backwards:
// a block cipher as modes.h takes it. Parity bits are ignored and weak keys are accepted.
template <size_t kStages>
class DesCascade {
public:
    static constexpr size_t kBlockSize = 8;
    static constexpr size_t kKeySize = 8 * kStages;

    explicit DesCascade(std::span<const uint8_t, kKeySize> key);

    void encrypt(Bytes input, uint8_t* output) const;
    void decrypt(Bytes input, uint8_t* output) const;

private:
    Wiped<std::array<uint64_t, 16 * kStages>> keys_;  // in the order in which encryption uses them
};

using Des = DesCascade<1>;
using TripleDes = DesCascade<3>;

}  // namespace vrpki
