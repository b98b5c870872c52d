#include "crypto/primitives/bitFunctions.h"
#include "crypto/primitives/hashes.h"
#include "crypto/primitives/sha2Constants.h"
#include "platform/cpu.h"

namespace vrpki {
namespace {

// The distances of the four sigma functions. The third of a small sigma is a shift.
struct Sigmas {
    int big0[3], big1[3], small0[3], small1[3];
};

constexpr Sigmas kSha256Sigmas = {{2, 13, 22}, {6, 11, 25}, {7, 18, 3}, {17, 19, 10}};
constexpr Sigmas kSha512Sigmas = {{28, 34, 39}, {14, 18, 41}, {1, 8, 7}, {19, 61, 6}};

constexpr auto bigSigma(auto x, const int (&by)[3]) {
    return std::rotr(x, by[0]) ^ std::rotr(x, by[1]) ^ std::rotr(x, by[2]);
}

constexpr auto smallSigma(auto x, const int (&by)[3]) {
    return std::rotr(std::rotr(x, by[1] - by[0]) ^ x, by[0]) ^ x >> by[2];
}

template <const auto& kConstants, const Sigmas& kSigmas, class Word>
void compressBlock(std::array<Word, 8>& state, const uint8_t* block) {
    auto [a, b, c, d, e, f, g, h] = state;
    Word w[16];
#pragma GCC unroll 80
    for (size_t t = 0; t < kConstants.size(); ++t) {
        w[t % 16] = t < 16 ? loadBigEndian<Word>(block + t * sizeof(Word))
                           : w[t % 16] + smallSigma(w[(t - 15) % 16], kSigmas.small0) +
                                 w[(t - 7) % 16] + smallSigma(w[(t - 2) % 16], kSigmas.small1);
        const Word t1 = h + kConstants[t] + w[t % 16] + choose(e, f, g) + bigSigma(e, kSigmas.big1);
        const Word t2 = majority(a, b, c) + bigSigma(a, kSigmas.big0);
        h = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d,
             state[4] + e, state[5] + f, state[6] + g, state[7] + h};
}

}  // namespace

void Sha256Core::compressPortable(State& state, Bytes blocks) {
    for (size_t i = 0; i < blocks.size(); i += Sha256::kBlockSize) {
        compressBlock<kSha256Constants, kSha256Sigmas>(state, &blocks[i]);
    }
}

void Sha256Core::compress(State& state, Bytes blocks) {
    if (cpuFeatures().sha) return compressShaNi(state, blocks);
    compressPortable(state, blocks);
}

void Sha512Core::compress(State& state, Bytes blocks) {
    for (size_t i = 0; i < blocks.size(); i += Sha512::kBlockSize) {
        compressBlock<kSha512Constants, kSha512Sigmas>(state, &blocks[i]);
    }
}

}  // namespace vrpki
