/*
 * Folds message blocks into the four-word state of MD5, in 64 steps for each block. compress hands
 * the blocks over in order, and compressBlock gets the message word, constant, mixing function and
 * rotation of a step from its number alone.
 */
#include "crypto/primitives/bitFunctions.h"
#include "crypto/primitives/hashes.h"

namespace vrpki {
namespace {

// 2^32 times |sin(step + 1)|
constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// One row for each round. The state words are back in their places after four steps, so a column
// belongs to the same word throughout a round.
constexpr int kRotations[4][4] = {
    {7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

constexpr int wordOfStep(int step) {
    constexpr int kFirst[] = {0, 1, 5, 0};
    constexpr int kStride[] = {1, 5, 3, 7};
    // The full step number serves, as 16 strides vanish modulo 16. Step 17 gives 1 + 5 * 17 = 86,
    // hence word 6.
    return (kFirst[step / 16] + kStride[step / 16] * step) % 16;
}

constexpr uint32_t mix(int round, uint32_t b, uint32_t c, uint32_t d) {
    switch (round) {
        case 0: return choose(b, c, d);
        // The two terms never share a one bit, so + acts as | here.
        case 1: return (c & ~d) + (b & d);  // choose(d, b, c), with less that waits for b
        case 2: return parity(b, c, d);
        default: return c ^ (b | ~d);
    }
}

void compressBlock(Md5Core::State& state, const uint8_t* block) {
    auto [a, b, c, d] = state;
#pragma GCC unroll 64
    for (int step = 0; step < 64; ++step) {
        const auto word = loadLittleEndian<uint32_t>(block + 4 * wordOfStep(step));
        const uint32_t sum = a + word + kSines[step] + mix(step / 16, b, c, d);
        // c must take the old b before b grows.
        a = d, d = c, c = b, b += std::rotl(sum, kRotations[step / 16][step % 4]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

}  // namespace

void Md5Core::compress(State& state, Bytes blocks) {
    // Needs whole blocks; an empty run leaves the state as it is.
    for (size_t i = 0; i < blocks.size(); i += Md5::kBlockSize) compressBlock(state, &blocks[i]);
}

}  // namespace vrpki
