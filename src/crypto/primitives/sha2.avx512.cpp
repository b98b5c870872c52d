// SHA-512 as the portable kernel has it, compiled to use vector rotations and three-way XOR.

#include "crypto/primitives/hashes.h"
#include "crypto/primitives/sha2Block.h"

namespace vrpki {

[[gnu::target("avx512vl,bmi,bmi2")]] void Sha512Core::compressAvx512(State& state, Bytes blocks) {
    sha2::compressEach<sha2::Wide>(state, blocks);
}

}  // namespace vrpki
