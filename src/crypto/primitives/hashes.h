/*
 * Describes each hash by a core without data members of its own: a state type, an initial state, a
 * byte order, a digest size and a compress function that updates the caller's state in place. The
 * aliases at the end hand each core to MerkleDamgard, which makes the hash out of it. A new hash
 * needs a core with the same member names and an alias.
 */
#pragma once

#include "crypto/primitives/MerkleDamgard.h"

// Where a hash has several kernels, `compress` runs the fastest that the processor has.
namespace vrpki {

// FIPS 180-1
struct Sha1Core {
    using State = std::array<uint32_t, 5>;
    static constexpr State kInitial = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
    static constexpr std::endian kByteOrder = std::endian::big;
    static constexpr size_t kDigestSize = 20;

    static void compress(State& state, Bytes blocks);
    // Which kernel runs depends on the processor, so all of them must turn the same state and
    // blocks into the same result.
    static void compressPortable(State& state, Bytes blocks);
    static void compressShaNi(State& state, Bytes blocks);
};

// FIPS 180 of 1993: SHA-1 without the rotation in its message schedule.
struct Sha0Core {
    using State = Sha1Core::State;
    // SHA-0, SHA-1 and HAS-160 share their state type, initial state and digest size, so the
    // compiler does not notice when one core's compress is used for another.
    static constexpr State kInitial = Sha1Core::kInitial;
    static constexpr std::endian kByteOrder = std::endian::big;
    static constexpr size_t kDigestSize = 20;

    static void compress(State& state, Bytes blocks);
};

// FIPS 180-2
struct Sha256Core {
    using State = std::array<uint32_t, 8>;
    static constexpr State kInitial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    static constexpr std::endian kByteOrder = std::endian::big;
    static constexpr size_t kDigestSize = 32;

    static void compress(State& state, Bytes blocks);
    static void compressPortable(State& state, Bytes blocks);
    static void compressShaNi(State& state, Bytes blocks);
};

struct Sha512Core {
    using State = std::array<uint64_t, 8>;
    // The square roots behind the SHA-256 words, taken to 64 bits, so the upper half of each word
    // is the SHA-256 one: 0x6a09e667 begins 0x6a09e667f3bcc908.
    static constexpr State kInitial = {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b,
                                       0xa54ff53a5f1d36f1, 0x510e527fade682d1, 0x9b05688c2b3e6c1f,
                                       0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};
    static constexpr std::endian kByteOrder = std::endian::big;
    static constexpr size_t kDigestSize = 64;

    static void compress(State& state, Bytes blocks);
    static void compressPortable(State& state, Bytes blocks);
    static void compressAvx2(State& state, Bytes blocks);
    static void compressAvx512(State& state, Bytes blocks);
};

// Takes the state type, byte order and kernels from SHA-512 and hides the two constants below.
// Code inside Sha512Core would still see its own values.
struct Sha384Core : Sha512Core {
    static constexpr State kInitial = {0xcbbb9d5dc1059ed8, 0x629a292a367cd507, 0x9159015a3070dd17,
                                       0x152fecd8f70e5939, 0x67332667ffc00b31, 0x8eb44a8768581511,
                                       0xdb0c2e0d64f98fa7, 0x47b5481dbefa4fa4};
    // Six of the eight state words; the last two stay out of the digest.
    static constexpr size_t kDigestSize = 48;
};

// TTAS.KO-12.0011/R2
struct Has160Core {
    using State = Sha1Core::State;
    static constexpr State kInitial = Sha1Core::kInitial;
    // Must match the order in which compressBlock loads the message words.
    static constexpr std::endian kByteOrder = std::endian::little;
    static constexpr size_t kDigestSize = 20;

    static void compress(State& state, Bytes blocks);
};

// RFC 1321
struct Md5Core {
    using State = std::array<uint32_t, 4>;
    static constexpr State kInitial = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    static constexpr std::endian kByteOrder = std::endian::little;
    static constexpr size_t kDigestSize = 16;

    static void compress(State& state, Bytes blocks);
};

using Sha0 = MerkleDamgard<Sha0Core>;
using Sha1 = MerkleDamgard<Sha1Core>;
using Sha256 = MerkleDamgard<Sha256Core>;
using Sha384 = MerkleDamgard<Sha384Core>;
using Sha512 = MerkleDamgard<Sha512Core>;
using Has160 = MerkleDamgard<Has160Core>;
using Md5 = MerkleDamgard<Md5Core>;

}  // namespace vrpki
