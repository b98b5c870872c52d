/*
 * Turns random numbers into probable primes. generatePrime draws an odd start, sieveFrom steps up
 * from it past numbers the small primes rule out, and isWitness then tests the candidate with
 * random bases. A composite or overlong candidate leads to a new draw, a failing pool to an empty
 * result.
 */
#include "crypto/primes.h"

#include <ctime>

#include "crypto/randomPool.h"

namespace vrpki {
namespace {

constexpr int kWitnessRounds = 5;

// The odd primes up to 17,863.
constexpr auto kSmallPrimes = [] {
    std::array<uint32_t, 2047> primes{};
    std::array<bool, 17864> composite{};
    for (uint32_t number = 3, count = 0; count < primes.size(); number += 2) {
        if (composite[number]) continue;
        primes[count++] = number;
        for (size_t i = number * number; i < composite.size(); i += 2 * number) composite[i] = true;
    }
    return primes;
}();

void stirInTime() {
    std::array<uint8_t, sizeof(uint64_t)> seconds;
    storeLittleEndian<uint64_t>(seconds.data(), std::time(nullptr));
    RandomPoolSeed(seconds);
}

// The first odd number from `start` on that is neither 0 nor 1 modulo any of the small primes.
BigNum sieveFrom(const BigNum& start) {
    Wiped<std::array<uint32_t, kSmallPrimes.size()>> rests;
    // The long division is done once for each prime; after that only the offset grows. With a rest
    // of 2 modulo 3, offset 0 passes, 2 gives 1, 4 gives 0, and 6 passes again.
    for (size_t i = 0; i < rests.size(); ++i) rests[i] = start.moduloWord(kSmallPrimes[i]);
    for (uint32_t offset = 0;; offset += 2) {
        size_t i = 0;
        while (i < rests.size() && (rests[i] + offset) % kSmallPrimes[i] > 1) ++i;
        if (i == rests.size()) return start + offset;
    }
}

}  // namespace

std::optional<BigNum> BigNumRandom(size_t bits, TopBits top, Parity parity) {
    Wiped<std::array<uint8_t, BigNum::kMaxBits / 8>> buffer{};
    const auto bytes = MutableBytes(buffer).first((bits + 7) / 8);
    stirInTime();
    if (!RandomPoolBytesForRsa(bytes)) return {};

    const auto setBit = [&](size_t index) {
        bytes[bytes.size() - 1 - index / 8] |= static_cast<uint8_t>(1 << index % 8);
    };
    setBit(bits - 1);
    if (top == TopBits::kTwo) setBit(bits - 2);
    if (parity == Parity::kOdd) setBit(0);
    return BigNum::fromBytes(bytes).lowBits(bits);
}

bool isWitness(const BigNum& base, const BigNum& candidate) {
    const BigNum minusOne = candidate - 1;
    size_t twos = 1;
    while (!minusOne.testBit(twos)) ++twos;
    // For candidate 13 and base 2, 12 is 3 * 2^2. 2^3 is 8, and its square 64 leaves 12, which is
    // minusOne, so 2 is no witness.
    BigNum power = modularPower(base, minusOne >> twos, candidate);
    if (power == 1) return false;
    while (power != minusOne && --twos > 0) power = power.squared() % candidate;
    return power != minusOne;
}

std::optional<BigNum> generatePrime(size_t bits) {
    // Two top bits make each factor at least 3/4 of its power of two. The product is then at least
    // 9/16, so an RSA modulus keeps its full length.
    while (const auto start = BigNumRandom(bits, TopBits::kTwo, Parity::kOdd)) {
        const BigNum candidate = sieveFrom(*start);
        if (candidate.bitCount() != bits) continue;
        for (int round = 1;; ++round) {
            // One bit shorter than the candidate, so the base lies strictly between 1 and
            // candidate - 1.
            const auto base = BigNumRandom(bits - 1, TopBits::kOne, Parity::kAny);
            if (!base) return {};
            if (isWitness(*base, candidate)) break;
            if (round == kWitnessRounds) return candidate;
        }
    }
    return {};
}

}  // namespace vrpki
