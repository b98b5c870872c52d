#pragma once

#include "crypto/primitives/BigNum.h"

// Random numbers for RSA keys. All of these fail when the random pool does.
namespace vrpki {

enum class TopBits { kOne, kTwo };
enum class Parity { kAny, kOdd };

// A number of exactly `bits` bits, from 2 to BigNum::kMaxBits, with that many top bits set.
std::optional<BigNum> BigNumRandom(size_t bits, TopBits top, Parity parity);

// Whether the base proves an odd number composite, by the test of Miller and Rabin.
bool isWitness(const BigNum& base, const BigNum& candidate);

// A probable prime p of exactly `bits` bits, from 32 to 2,048. Its top two bits are set, and p - 1
// has no small odd factor.
std::optional<BigNum> generatePrime(size_t bits);

}  // namespace vrpki
