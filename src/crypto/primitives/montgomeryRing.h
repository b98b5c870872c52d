#pragma once

#include <cstring>

#include "crypto/primitives/montgomery.h"

// What the kernels share: the exponentiations, written over a Ring. A Ring multiplies numbers in
// Montgomery form, x R mod m, modulo kWays moduli at once:
//
//   Ring(Ways<Limbs> moduli)
//   Element                                  one number for each modulus
//   Element enter(Ways<Limbs>)               into Montgomery form
//   Ways<Residue> leave(Element)             and out of it
//   multiply(Element& x, const Element& y)   x = x y / R
//   square(Element& x)
//   select(Element& x, Table, Ways<Limb>)    each way's number from that way's entry; reads all
namespace vrpki::montgomery {

inline constexpr size_t kWindowBits = 5;
inline constexpr size_t kTableSize = size_t{1} << kWindowBits;

template <class Element>
using Table = std::array<Element, kTableSize>;

inline constexpr std::array<Limb, 1> kOne = {1};

// -1/odd mod 2^64. An odd number is its own inverse to 3 bits, and each step doubles them.
inline Limb negatedInverse(Limb odd) {
    Limb inverse = odd;
    for (size_t bits = 3; bits < kLimbBits; bits *= 2) inverse *= 2 - odd * inverse;
    return 0 - inverse;
}

// number x 2^radixBits mod modulus. One division is cheaper than working out R^2 for a key that is
// used once. A shift by whole limbs needs no limb above the number's, and the division no digit
// for it.
inline Residue timesRadix(Limbs number, size_t radixBits, Limbs modulus) {
    LimbArray<kMaxLimbs> buffer{};
    const size_t skipped = radixBits / kLimbBits, carried = radixBits % kLimbBits != 0;
    const auto shifted = MutableLimbs(buffer).first(skipped + number.size() + carried);
    limbs::shiftLeft(shifted.subspan(skipped), number, radixBits % kLimbBits);
    Residue result{};
    limbs::reduce(result, shifted, modulus);
    return result;
}

// For a number below twice the modulus; `carry` is its bit above the limbs.
inline void reduceOnce(MutableLimbs number, Limb carry, Limbs modulus) {
    const Limb borrow = limbs::subtract(number, modulus);
    limbs::add(number, modulus, limbs::maskOf(borrow & ~carry));
}

// What the rings over whole limbs share: an element is Size limbs, fully reduced, and R is
// 2^(64 Size). A modulus may be shorter than Size limbs.
template <size_t Size>
class LimbRing {
public:
    static constexpr size_t kWays = 1;
    using Element = LimbArray<Size>;

    explicit LimbRing(std::array<Limbs, 1> moduli)
        : modulus_(moduli[0]), padded_(toElement(modulus_)), inverse_(negatedInverse(padded_[0])) {}

    Element enter(std::array<Limbs, 1> numbers) const {
        return toElement(timesRadix(numbers[0], Size * kLimbBits, modulus_));
    }

    static void select(Element& x, const Table<Element>& table, std::array<Limb, 1> indices) {
        selectPart(
            x, table, indices[0], [](const Element& entry) -> auto& { return entry; });
    }

    // x = part(table[index]), for entries of which `part` picks an Element. Two limbs at a time, in
    // the vector registers that every processor of 64 bits has. The masks come from comparisons of
    // 32-bit lanes, each of which holds the whole index, so that they need no branch and nothing
    // wider than the oldest vector instructions.
    template <class Entry, class Part>
    static void selectPart(Element& x, const Table<Entry>& table, Limb index, Part part) {
        using Pair [[gnu::vector_size(2 * sizeof(Limb))]] = Limb;
        using Lanes [[gnu::vector_size(sizeof(Pair))]] = uint32_t;
        static_assert(Size % 2 == 0);
        const auto wantedIndex = static_cast<uint32_t>(index);
        const Lanes wanted = {wantedIndex, wantedIndex, wantedIndex, wantedIndex};
        Lanes entry = {0, 0, 0, 0};
        std::array<Pair, Size / 2> found{};
        for (const Entry& candidate : table) {
            const auto mask = reinterpret_cast<Pair>(entry == wanted);
            const Element& number = part(candidate);
            for (size_t i = 0; i < found.size(); ++i) {
                Pair pair;
                std::memcpy(&pair, &number[2 * i], sizeof pair);
                found[i] |= pair & mask;
            }
            entry += 1;
        }
        std::memcpy(x.data(), found.data(), sizeof found);
    }

protected:
    static Element toElement(Limbs number) {
        Element x;
        for (size_t i = 0; i < Size; ++i) x[i] = limbs::at(number, i);
        return x;
    }

    static std::array<Residue, 1> toResidue(const Element& x) {
        Residue result{};
        std::ranges::copy(x, result.begin());
        return {result};
    }

    Limbs modulus_;
    Element padded_;
    Limb inverse_;
};

// Two rings of one way as one ring of two, whose steps go by turns from the one to the other.
// Neither waits for the other's results, so a processor that runs ahead out of order does the next
// step of the one while the current step of the other waits on its own chain of results.
template <class Ring>
class SideBySide {
public:
    static constexpr size_t kWays = 2;
    using Element = std::array<typename Ring::Element, kWays>;

    explicit SideBySide(std::array<Limbs, kWays> moduli)
        : rings_{Ring({moduli[0]}), Ring({moduli[1]})} {}

    Element enter(std::array<Limbs, kWays> numbers) const {
        return {rings_[0].enter({numbers[0]}), rings_[1].enter({numbers[1]})};
    }

    std::array<Residue, kWays> leave(const Element& x) {
        return {rings_[0].leave(x[0])[0], rings_[1].leave(x[1])[0]};
    }

    void multiply(Element& x, const Element& y) {
        rings_[0].multiply(x[0], y[0]);
        rings_[1].multiply(x[1], y[1]);
    }

    void square(Element& x) {
        rings_[0].square(x[0]);
        rings_[1].square(x[1]);
    }

    static void select(Element& x, const Table<Element>& table, std::array<Limb, kWays> indices) {
        selectWay<0>(x, table, indices);
        selectWay<1>(x, table, indices);
    }

private:
    template <size_t Way>
    static void selectWay(Element& x, const Table<Element>& table,
                          std::array<Limb, kWays> indices) {
        const auto part = [](const Element& entry) -> auto& {
            return entry[Way];
        };
        Ring::selectPart(x[Way], table, indices[Way], part);
    }

    std::array<Ring, kWays> rings_;
};

// Bit by bit, which suits the short, sparse exponents of public keys.
template <class Ring>
Residue publicPower(const Power& power) {
    Ring ring({power.modulus});
    size_t bit = power.exponent.size() * kLimbBits;
    const auto isSet = [&](size_t index) { return limbs::bitsAt(power.exponent, index) & 1; };
    while (bit > 0 && !isSet(bit - 1)) --bit;
    if (bit == 0) return ring.leave(ring.enter({kOne}))[0];

    const auto base = ring.enter({power.base});
    auto result = base;
    for (--bit; bit-- > 0;) {
        ring.square(result);
        if (isSet(bit)) ring.multiply(result, base);
    }
    return ring.leave(result)[0];
}

// The powers 0 to kTableSize - 1.
template <class Ring, class Element>
void fillTable(Ring& ring, Table<Element>& table, const Element& one, const Element& base) {
    table[0] = one;
    table[1] = base;
    for (size_t i = 2; i < kTableSize; ++i) {
        table[i] = table[i - 1];
        ring.multiply(table[i], base);
    }
}

// One Power for each of the ring's ways, in fixed windows. An exponent counts as no shorter than
// its modulus.
template <class Ring, class... Powers>
std::array<Residue, Ring::kWays> secretPowers(const Powers&... powers) {
    Ring ring({powers.modulus...});
    Table<typename Ring::Element> table;
    std::array<Limbs, Ring::kWays> ones;
    ones.fill(kOne);
    fillTable(ring, table, ring.enter(ones), ring.enter({powers.base...}));
    const auto select = [&](auto& entry, size_t bit) {
        ring.select(entry, table, {limbs::bitsAt(powers.exponent, bit) % kTableSize...});
    };

    const size_t length = std::max({powers.exponent.size()..., powers.modulus.size()...});
    size_t bit = (length * kLimbBits - 1) / kWindowBits * kWindowBits;
    typename Ring::Element result, factor;
    select(result, bit);
    while (bit > 0) {
        bit -= kWindowBits;
        select(factor, bit);
        for (size_t i = 0; i < kWindowBits; ++i) ring.square(result);
        ring.multiply(result, factor);
    }
    return ring.leave(result);
}

template <class Ring>
Residue secretPower(const Power& power) {
    return secretPowers<Ring>(power)[0];
}

}  // namespace vrpki::montgomery
