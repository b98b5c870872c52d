#pragma once

#include <array>

#include "base/bytes.h"

namespace vrpki {

// The process-wide pool from which every random value comes. It seeds itself from the system's
// generator, and again in a forked child; when that generator fails, so does the request. Any
// thread may call these functions.

// Stirs more bytes into the pool.
void RandomPoolSeed(Bytes seed);

[[nodiscard]] bool RandomPoolBytes(MutableBytes output);

// For RSA keys and padding. Its first use seeds the pool once more.
[[nodiscard]] bool RandomPoolBytesForRsa(MutableBytes output);

// No byte is zero: for RSA padding, and for salts that travel as text.
[[nodiscard]] bool RandomPoolNonZeroBytes(MutableBytes output);

// What stands behind those functions: a ring of bytes and a running digest, stirred with MD5.
class RandomPool {
public:
    using EntropySource = bool (*)(MutableBytes output);
    enum class Use { kGeneral, kRsa };

    explicit constexpr RandomPool(EntropySource source) noexcept : source_(source) {}

    void stir(Bytes seed);

    // Seeds the pool before the first output for each use.
    [[nodiscard]] bool generate(Use use, MutableBytes output);

    void requireNewSeeds() { seeded_ = {}; }

private:
    bool seedFromSource();
    void step(Bytes input, size_t count, size_t ringSize);

    EntropySource source_;
    std::array<bool, 2> seeded_{};  // by Use
    std::array<uint8_t, 1023> ring_{};
    std::array<uint8_t, 16> digest_{};
    size_t index_ = 0;      // the next byte of the ring
    size_t level_ = 0;      // how much of the ring seeds have reached
    uint32_t counter_ = 0;  // of requests
};

}  // namespace vrpki
