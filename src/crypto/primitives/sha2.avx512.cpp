// SHA-512 as the portable kernel has it, compiled to use vector rotations and three-way XOR.

#include "crypto/primitives/hashes.h"
#include "crypto/primitives/sha2Block.h"

namespace vrpki {

[[gnu::target("avx512vl,bmi,bmi2")]] void Sha512Core::compressAvx512(State& state, Bytes blocks) {
    for (size_t i = 0; i < blocks.size(); i += Sha512::kBlockSize) {
        sha2::Block<sha2::Wide>::compress(state, &blocks[i]);
    }
}

}  // namespace vrpki
