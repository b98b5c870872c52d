// SHA-1 on the SHA extensions. A vector holds four words, the earliest in its highest lane.

#include <immintrin.h>

#include "crypto/primitives/hashes.h"

namespace vrpki {
namespace {

struct Registers {
    __m128i abcd;
    __m128i previous;  // abcd four steps ago, from which e follows
    __m128i w[4];      // the last sixteen words of the message schedule
};

[[gnu::target("sha,sse4.1")]] __m128i loadWords(const uint8_t* bytes) {
    const __m128i reversal = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), reversal);
}

// Twenty steps, four at a time.
template <int kRound>
[[gnu::target("sha,sse4.1"), gnu::always_inline]] inline void runRound(Registers& r, __m128i e,
                                                                       const uint8_t* block) {
#pragma GCC unroll 5
    for (int i = 5 * kRound; i < 5 * kRound + 5; ++i) {
        __m128i& w = r.w[i % 4];
        if (i < 4) {
            w = loadWords(block + 16 * i);
        } else {
            w = _mm_xor_si128(_mm_sha1msg1_epu32(w, r.w[(i + 1) % 4]), r.w[(i + 2) % 4]);
            w = _mm_sha1msg2_epu32(w, r.w[(i + 3) % 4]);
        }
        const __m128i input = i == 0 ? _mm_add_epi32(e, w) : _mm_sha1nexte_epu32(r.previous, w);
        r.previous = r.abcd;
        r.abcd = _mm_sha1rnds4_epu32(r.abcd, input, kRound);
    }
}

}  // namespace

[[gnu::target("sha,sse4.1")]] void Sha1Core::compressShaNi(State& state, Bytes blocks) {
    __m128i abcd = _mm_set_epi32(state[0], state[1], state[2], state[3]);
    __m128i e = _mm_set_epi32(state[4], 0, 0, 0);
    for (size_t i = 0; i < blocks.size(); i += Sha1::kBlockSize) {
        Registers r = {abcd, {}, {}};
        runRound<0>(r, e, &blocks[i]);
        runRound<1>(r, e, &blocks[i]);
        runRound<2>(r, e, &blocks[i]);
        runRound<3>(r, e, &blocks[i]);
        abcd = _mm_add_epi32(r.abcd, abcd);
        e = _mm_sha1nexte_epu32(r.previous, e);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state.data()),
                     _mm_shuffle_epi32(abcd, _MM_SHUFFLE(0, 1, 2, 3)));
    state[4] = _mm_extract_epi32(e, 3);
}

}  // namespace vrpki
