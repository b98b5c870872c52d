/*
 * Chooses a SHA-2 kernel by the processor's features on each call and hands it the whole run of
 * blocks.
 */
#include "crypto/primitives/hashes.h"
#include "crypto/primitives/sha2Block.h"
#include "platform/cpu.h"

namespace vrpki {

void Sha256Core::compress(State& state, Bytes blocks) {
    if (cpuFeatures().sha) return compressShaNi(state, blocks);
    compressPortable(state, blocks);
}

void Sha256Core::compressPortable(State& state, Bytes blocks) {
    sha2::compressEach<sha2::Narrow>(state, blocks);
}

void Sha512Core::compress(State& state, Bytes blocks) {
    // Tested before AVX2, since processors with AVX-512 have AVX2 as well and would otherwise stop
    // there.
    if (cpuFeatures().avx512) return compressAvx512(state, blocks);
    if (cpuFeatures().avx2) return compressAvx2(state, blocks);
    compressPortable(state, blocks);
}

void Sha512Core::compressPortable(State& state, Bytes blocks) {
    sha2::compressEach<sha2::Wide>(state, blocks);
}

}  // namespace vrpki
