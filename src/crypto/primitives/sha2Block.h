#pragma once

#include <bit>
#include <cstring>

#include "base/bytes.h"
#include "crypto/primitives/bitFunctions.h"
#include "crypto/primitives/sha2Constants.h"

// The compression function of SHA-256 and SHA-512. All of it is inlined, so that each kernel gets
// it in the instructions that it is compiled for.
namespace vrpki::sha2 {

// The distances of the four sigma functions; the third of a small sigma is a shift.
struct Sigmas {
    int big0[3], big1[3], small0[3], small1[3];
};

struct Narrow {
    using Word = uint32_t;
    using Pair [[gnu::vector_size(8)]] = Word;
    static constexpr const auto& kConstants = kSha256Constants;
    static constexpr Sigmas kSigmas = {{2, 13, 22}, {6, 11, 25}, {7, 18, 3}, {17, 19, 10}};
};

struct Wide {
    using Word = uint64_t;
    using Pair [[gnu::vector_size(16)]] = Word;
    static constexpr const auto& kConstants = kSha512Constants;
    static constexpr Sigmas kSigmas = {{28, 34, 39}, {14, 18, 41}, {1, 8, 7}, {19, 61, 6}};
};

// The message schedule is made two words at a time in the vector unit, sixteen steps ahead of its
// use, while the integer unit runs the steps.
template <class Width>
class Block {
    using Word = typename Width::Word;
    using Pair = typename Width::Pair;
    using State = std::array<Word, 8>;
    static constexpr size_t kSteps = Width::kConstants.size();
    static constexpr Sigmas kSigmas = Width::kSigmas;

public:
    [[gnu::always_inline]] static void compress(State& state, const uint8_t* bytes) {
        State working = state;
        Pair w[8];
        Word inputs[kSteps];
#pragma GCC unroll 8
        for (size_t i = 0; i < 8; ++i, bytes += sizeof(Pair)) {
            w[i] = Pair{loadBigEndian<Word>(bytes), loadBigEndian<Word>(bytes + sizeof(Word))};
            prepare(inputs, 2 * i, w[i]);
        }
#pragma GCC unroll 1
        for (size_t t = 0; t < kSteps - 16; t += 16) {
#pragma GCC unroll 8
            for (size_t i = 0; i < 8; ++i) {
                prepare(inputs, t + 2 * i + 16, advance(w, i));
                step(working, inputs[t + 2 * i]);
                step(working, inputs[t + 2 * i + 1]);
            }
        }
#pragma GCC unroll 16
        for (size_t t = kSteps - 16; t < kSteps; ++t) step(working, inputs[t]);
        for (size_t i = 0; i < state.size(); ++i) state[i] += working[i];
    }

private:
    [[gnu::always_inline]] static void step(State& state, Word input) {
        auto& [a, b, c, d, e, f, g, h] = state;
        const Word t1 = h + input + choose(e, f, g) + bigSigma(e, kSigmas.big1);
        const Word t2 = majority(a, b, c) + bigSigma(a, kSigmas.big0);
        h = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
    }

    // Replaces w[i], the oldest pair of the ring, with the next.
    [[gnu::always_inline]] static Pair advance(Pair (&w)[8], size_t i) {
        return w[i] += smallSigma(straddle(w[i], w[(i + 1) % 8]), kSigmas.small0) +
                       straddle(w[(i + 4) % 8], w[(i + 5) % 8]) +
                       smallSigma(w[(i + 7) % 8], kSigmas.small1);
    }

    // Stores what steps t and t + 1 take: their words plus their constants.
    [[gnu::always_inline]] static void prepare(Word* inputs, size_t t, Pair words) {
        Pair constants;
        std::memcpy(&constants, &Width::kConstants[t], sizeof(Pair));
        words += constants;
        std::memcpy(inputs + t, &words, sizeof(Pair));
    }

    [[gnu::always_inline]] static Pair straddle(Pair earlier, Pair later) {
        return __builtin_shufflevector(earlier, later, 1, 2);
    }

    [[gnu::always_inline]] static Word bigSigma(Word x, const int (&by)[3]) {
        return std::rotr(x, by[0]) ^ std::rotr(x, by[1]) ^ std::rotr(x, by[2]);
    }

    [[gnu::always_inline]] static Pair smallSigma(Pair x, const int (&by)[3]) {
        constexpr int kBits = 8 * sizeof(Word);
        return (x >> by[0] | x << (kBits - by[0])) ^ (x >> by[1] | x << (kBits - by[1])) ^
               x >> by[2];
    }
};

// Each block of a run in turn, in the instructions of the kernel that it is inlined into.
template <class Width>
[[gnu::always_inline]] inline void compressEach(std::array<typename Width::Word, 8>& state,
                                                Bytes blocks) {
    constexpr size_t kBlockSize = 16 * sizeof(typename Width::Word);
    for (size_t i = 0; i < blocks.size(); i += kBlockSize) {
        Block<Width>::compress(state, &blocks[i]);
    }
}

}  // namespace vrpki::sha2
