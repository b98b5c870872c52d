#include "crypto/primitives/hashes.h"
#include "crypto/primitives/sha2Block.h"
#include "platform/cpu.h"

namespace vrpki {

void Sha256Core::compress(State& state, Bytes blocks) {
    if (cpuFeatures().sha) return compressShaNi(state, blocks);
    compressPortable(state, blocks);
}

void Sha256Core::compressPortable(State& state, Bytes blocks) {
    for (size_t i = 0; i < blocks.size(); i += Sha256::kBlockSize) {
        sha2::Block<sha2::Narrow>::compress(state, &blocks[i]);
    }
}

void Sha512Core::compress(State& state, Bytes blocks) {
    if (cpuFeatures().avx512) return compressAvx512(state, blocks);
    compressPortable(state, blocks);
}

void Sha512Core::compressPortable(State& state, Bytes blocks) {
    for (size_t i = 0; i < blocks.size(); i += Sha512::kBlockSize) {
        sha2::Block<sha2::Wide>::compress(state, &blocks[i]);
    }
}

}  // namespace vrpki
