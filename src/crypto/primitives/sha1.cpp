/*
 * Folds a run of whole blocks into the caller's state, for SHA-0 and for SHA-1. Both share one
 * block function, because they differ only in the rotation of the message schedule: none for
 * SHA-0, one bit for SHA-1. SHA-1 goes to the kernel on the SHA extensions where the processor has
 * them, while SHA-0 is computed portably.
 */
#include "crypto/primitives/bitFunctions.h"
#include "crypto/primitives/hashes.h"
#include "platform/cpu.h"

namespace vrpki {
namespace {

constexpr uint32_t mix(int round, uint32_t b, uint32_t c, uint32_t d) {
    switch (round) {
        case 0: return 0x5a827999 + choose(b, c, d);
        case 1: return 0x6ed9eba1 + parity(b, c, d);
        case 2: return 0x8f1bbcdc + majority(b, c, d);
        default: return 0xca62c1d6 + parity(b, c, d);
    }
}

template <int kScheduleRotation>
void compressBlock(Sha1Core::State& state, const uint8_t* block) {
    auto [a, b, c, d, e] = state;
    uint32_t w[16];
#pragma GCC unroll 80
    for (int t = 0; t < 80; ++t) {
        // A ring of sixteen words is enough: slot t % 16 still holds word t - 16 when it is
        // overwritten. Step 20 reads slots 1, 12, 6 and 4.
        w[t % 16] =
            t < 16 ? loadBigEndian<uint32_t>(block + 4 * t)
                   : std::rotl(w[(t - 3) % 16] ^ w[(t - 8) % 16] ^ w[(t - 14) % 16] ^ w[t % 16],
                               kScheduleRotation);
        const uint32_t sum = e + w[t % 16] + mix(t / 20, b, c, d) + std::rotl(a, 5);
        e = d, d = c, c = std::rotl(b, 30), b = a, a = sum;
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d, state[4] + e};
}

}  // namespace

void Sha0Core::compress(State& state, Bytes blocks) {
    for (size_t i = 0; i < blocks.size(); i += Sha0::kBlockSize)
        compressBlock<0>(state, &blocks[i]);
}

void Sha1Core::compressPortable(State& state, Bytes blocks) {
    for (size_t i = 0; i < blocks.size(); i += Sha1::kBlockSize)
        compressBlock<1>(state, &blocks[i]);
}

void Sha1Core::compress(State& state, Bytes blocks) {
    if (cpuFeatures().sha) return compressShaNi(state, blocks);
    compressPortable(state, blocks);
}

}  // namespace vrpki
