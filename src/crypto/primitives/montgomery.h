#pragma once

#include "crypto/primitives/limbs.h"

// Exponentiation modulo an odd number. Only the lengths of the operands, in limbs, may show in the
// time and the memory accesses; the one exception is the exponent of publicPower.
namespace vrpki::montgomery {

inline constexpr size_t kMaxModulusBits = 2048;
inline constexpr size_t kMaxModulusLimbs = kMaxModulusBits / kLimbBits;

// A number below a modulus; the limbs beyond the modulus's are zero.
using Residue = LimbArray<kMaxModulusLimbs>;

// base ^ exponent mod modulus. The modulus is odd and its top limb is not zero. Neither it nor the
// base, which may be the larger, is longer than kMaxModulusLimbs.
struct Power {
    Limbs base;
    Limbs exponent;
    Limbs modulus;
};

// One implementation. All give the same results.
struct Kernel {
    Residue (*publicPower)(const Power&);
    Residue (*secretPower)(const Power&);
    std::array<Residue, 2> (*secretPowers)(const Power&, const Power&);
};

extern const Kernel kPortableKernel;
extern const Kernel kIfmaKernel;  // needs CpuFeatures::avx512Ifma
extern const Kernel kAdxKernel;   // needs CpuFeatures::adx

const Kernel& fastestKernel();

// The power modulo p x q from the powers modulo each, by the Chinese remainder theorem. `qInverse`
// is 1/q mod p and no longer than kMaxModulusLimbs. A product p x q too long for a Residue is cut.
Residue crtPower(const Kernel& kernel, const Power& modP, const Power& modQ, Limbs qInverse);

}  // namespace vrpki::montgomery
