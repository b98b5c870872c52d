#pragma once

#include <array>

#include "base/secrets.h"

namespace vrpki {

// SEED (RFC 4269), a block cipher as modes.h takes it.
class Seed {
public:
    static constexpr size_t kBlockSize = 16;
    static constexpr size_t kKeySize = 16;
    static constexpr size_t kRounds = 16;
    using RoundKey = std::array<uint32_t, 2>;

    explicit Seed(std::span<const uint8_t, kKeySize> key);

    void encrypt(Bytes input, uint8_t* output) const;
    void decrypt(Bytes input, uint8_t* output) const;

private:
    Wiped<std::array<RoundKey, kRounds>> keys_;
};

}  // namespace vrpki
