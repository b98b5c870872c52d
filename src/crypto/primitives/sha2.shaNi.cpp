// SHA-256 on the SHA extensions, which keep the state as two vectors: a b e f and c d g h.

#include <immintrin.h>

#include "crypto/primitives/hashes.h"
#include "crypto/primitives/sha2Constants.h"

namespace vrpki {
namespace {

__m128i load(const void* memory) {
    return _mm_loadu_si128(static_cast<const __m128i*>(memory));
}

[[gnu::target("sha,sse4.1")]] __m128i loadWords(const uint8_t* bytes) {
    // The block's words are big-endian, so the bytes turn round within each lane, and the earliest
    // word stays in the lowest lane.
    const __m128i byteSwap = _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
    return _mm_shuffle_epi8(load(bytes), byteSwap);
}

// The next four words of the message schedule from the last sixteen, oldest first.
[[gnu::target("sha,sse4.1")]] __m128i nextWords(__m128i w0, __m128i w1, __m128i w2, __m128i w3) {
    // For words 16 to 19, the alignment yields words 9 to 12, those seven back, from the two
    // newest vectors.
    const __m128i partial = _mm_add_epi32(_mm_sha256msg1_epu32(w0, w1), _mm_alignr_epi8(w3, w2, 4));
    return _mm_sha256msg2_epu32(partial, w3);
}

[[gnu::target("sha,sse4.1")]] void compressBlock(__m128i& abef, __m128i& cdgh,
                                                 const uint8_t* block) {
    const __m128i saved[] = {abef, cdgh};
    __m128i w[4];
#pragma GCC unroll 16
    for (int i = 0; i < 16; ++i) {
        w[i % 4] = i < 4 ? loadWords(block + 16 * i)
                         : nextWords(w[i % 4], w[(i + 1) % 4], w[(i + 2) % 4], w[(i + 3) % 4]);
        const __m128i input = _mm_add_epi32(w[i % 4], load(&kSha256Constants[4 * i]));
        // Two rounds turn the old a b e f into the new c d g h, so only the new a b e f is
        // computed, in the variable that is no longer needed. The next call takes the upper two
        // inputs, moved to the low half where the instruction reads them, and puts both names
        // right again.
        cdgh = _mm_sha256rnds2_epu32(cdgh, abef, input);
        abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_unpackhi_epi64(input, input));
    }
    abef = _mm_add_epi32(abef, saved[0]);
    cdgh = _mm_add_epi32(cdgh, saved[1]);
}

}  // namespace

[[gnu::target("sha,sse4.1")]] void Sha256Core::compressShaNi(State& state, Bytes blocks) {
    auto& [a, b, c, d, e, f, g, h] = state;
    // The first argument lands in the highest lane, so a is lane 3 and f lane 0, as the extraction
    // at the end expects.
    __m128i abef = _mm_set_epi32(a, b, e, f);
    __m128i cdgh = _mm_set_epi32(c, d, g, h);
    for (size_t i = 0; i < blocks.size(); i += Sha256::kBlockSize) {
        compressBlock(abef, cdgh, &blocks[i]);
    }
    a = _mm_extract_epi32(abef, 3), b = _mm_extract_epi32(abef, 2);
    c = _mm_extract_epi32(cdgh, 3), d = _mm_extract_epi32(cdgh, 2);
    e = _mm_extract_epi32(abef, 1), f = _mm_extract_epi32(abef, 0);
    g = _mm_extract_epi32(cdgh, 1), h = _mm_extract_epi32(cdgh, 0);
}

}  // namespace vrpki
