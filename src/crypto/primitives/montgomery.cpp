/*
 * Picks a kernel by CPU features, IFMA before ADX, and joins two half-size secret powers into one.
 */
#include "crypto/primitives/montgomery.h"

#include "platform/cpu.h"

namespace vrpki::montgomery {

const Kernel& fastestKernel() {
    const CpuFeatures& features = cpuFeatures();
    if (features.avx512Ifma) return kIfmaKernel;
    if (features.adx) return kAdxKernel;
    return kPortableKernel;
}

// Garner's formula: with h = (mP - mQ) x qInverse mod p, the result is h x q + mQ.
Residue crtPower(const Kernel& kernel, const Power& modP, const Power& modQ, Limbs qInverse) {
    const Limbs p = modP.modulus, q = modQ.modulus;
    auto [mP, mQ] = kernel.secretPowers(modP, modQ);
    const auto h = MutableLimbs(mP).first(p.size());

    Residue result{};
    // mQ may exceed p, so it is reduced first.
    limbs::reduce(result, Limbs(mQ).first(q.size()), p);
    // A borrow adds p back through a mask, not a branch: with p = 5, q = 3, mP = 1, mQ = 2, h
    // becomes 4.
    limbs::add(h, p, limbs::maskOf(limbs::subtract(h, result)));

    LimbArray<2 * kMaxModulusLimbs> product;
    limbs::multiply(product, h, qInverse);
    limbs::reduce(h, Limbs(product).first(h.size() + qInverse.size()), p);

    // Continuing, 4 x 2 mod 5 = 3, and 3 x 3 + 2 = 11.
    limbs::multiply(product, h, q);
    result = mQ;
    limbs::add(result, Limbs(product).first(h.size() + q.size()));
    return result;
}

}  // namespace vrpki::montgomery
