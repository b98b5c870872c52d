/*
 * Folds message blocks into the five-word state of HAS-160, in 80 steps for each block. compress
 * goes through the blocks in order, and compressBlock combines a message word, a function of three
 * state words and two rotations in each step, then adds the outcome to the state it started from.
 */
#include "crypto/primitives/bitFunctions.h"
#include "crypto/primitives/hashes.h"

namespace vrpki {
namespace {

// A round takes the message words in four groups of four.
constexpr int kGroups[4][4][4] = {
    {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, 15}},
    {{3, 6, 9, 12}, {15, 2, 5, 8}, {11, 14, 1, 4}, {7, 10, 13, 0}},
    {{12, 5, 14, 7}, {0, 9, 2, 11}, {4, 13, 6, 15}, {8, 1, 10, 3}},
    {{7, 2, 13, 8}, {3, 14, 9, 4}, {15, 10, 5, 0}, {11, 6, 1, 12}},
};

constexpr int kStepRotations[20] = {5, 11, 7, 15, 6, 13, 8, 14, 7, 12,
                                    9, 11, 8, 15, 6, 12, 9, 14, 5, 13};
constexpr int kRoundRotations[4] = {10, 17, 25, 30};

// Each group is led by an extra word: the XOR of the group two places on.
constexpr uint32_t wordOfStep(const uint8_t* block, int round, int step) {
    const auto word = [&](int group, int i) {
        return loadLittleEndian<uint32_t>(block + 4 * kGroups[round][group][i]);
    };
    // In round 0, step 0 takes the XOR of words 8 to 11, steps 1 to 4 take words 0 to 3, and step
    // 5 the XOR of words 12 to 15.
    if (step % 5 != 0) return word(step / 5, step % 5 - 1);
    const int group = (step / 5 + 2) % 4;
    return word(group, 0) ^ word(group, 1) ^ word(group, 2) ^ word(group, 3);
}

constexpr uint32_t mix(int round, uint32_t b, uint32_t c, uint32_t d) {
    switch (round) {
        case 0: return choose(b, c, d);
        case 1: return 0x5a827999 + parity(b, c, d);
        case 2: return 0x6ed9eba1 + (c ^ (b | ~d));
        default: return 0x8f1bbcdc + parity(b, c, d);
    }
}

void compressBlock(Has160Core::State& state, const uint8_t* block) {
    auto [a, b, c, d, e] = state;
#pragma GCC unroll 80
    for (int t = 0; t < 80; ++t) {
        const int round = t / 20;
        const int step = t % 20;
        const uint32_t sum = e + wordOfStep(block, round, step) + mix(round, b, c, d) +
                             std::rotl(a, kStepRotations[step]);
        // Runs from left to right, so each word is copied before it is overwritten.
        e = d, d = c, c = std::rotl(b, kRoundRotations[round]), b = a, a = sum;
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d, state[4] + e};
}

}  // namespace

void Has160Core::compress(State& state, Bytes blocks) {
    // `blocks` must be a whole number of blocks, since compressBlock reads a full one each time.
    for (size_t i = 0; i < blocks.size(); i += Has160::kBlockSize) compressBlock(state, &blocks[i]);
}

}  // namespace vrpki
