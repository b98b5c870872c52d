// SHA-512 as the portable kernel has it, compiled to use three-operand vector instructions and
// rotations that leave their source alone.

#include "crypto/primitives/hashes.h"
#include "crypto/primitives/sha2Block.h"

namespace vrpki {

[[gnu::target("avx2,bmi,bmi2")]] void Sha512Core::compressAvx2(State& state, Bytes blocks) {
    sha2::compressEach<sha2::Wide>(state, blocks);
}

}  // namespace vrpki
