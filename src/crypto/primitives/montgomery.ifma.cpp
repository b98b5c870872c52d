#pragma GCC diagnostic push
#ifndef __clang__  // the warnings misfire inside the intrinsics (GCC bug 105593)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#pragma GCC diagnostic pop

#include "crypto/primitives/montgomeryRing.h"

// AVX-512 IFMA multiplies eight pairs of 52-bit digits at once. Five vectors hold the 40 digits of
// a 2,048-bit number, or those of two 1,024-bit numbers in alternate lanes: a multiplication waits
// on its own last step most of the time, so the second comes almost for free.
#define VRPKI_IFMA [[gnu::target("avx512f,avx512dq,avx512ifma")]]

namespace vrpki::montgomery {
namespace {

constexpr size_t kDigitBits = 52;
constexpr Limb kDigitMask = (Limb{1} << kDigitBits) - 1;
constexpr size_t kLanes = 8;
constexpr size_t kVectors = 5;

using Digits = LimbArray<kVectors * kLanes>;

// Two bits to spare make R more than four times the modulus. Then a product of numbers below twice
// the modulus is again below that, with no subtraction.
constexpr size_t digitCount(size_t limbCount) {
    return (limbCount * kLimbBits + 2 + kDigitBits - 1) / kDigitBits;
}

VRPKI_IFMA __m512i load(const Digits& digits, size_t vector) {
    return _mm512_loadu_si512(&digits[vector * kLanes]);
}

VRPKI_IFMA void store(Digits& digits, size_t vector, __m512i value) {
    _mm512_storeu_si512(&digits[vector * kLanes], value);
}

// Digit i of way w is in lane i x Ways + w.
template <size_t Ways>
class IfmaRing {
public:
    static constexpr size_t kWays = Ways;
    using Element = Digits;

    explicit IfmaRing(std::array<Limbs, Ways> moduli) : moduli_(moduli) {
        for (size_t way = 0; way < Ways; ++way) {
            digitCount_ = std::max(digitCount_, digitCount(moduli[way].size()));
            setWay(modulus_, way, moduli[way]);
            inverses_[way] = negatedInverse(moduli[way][0]);
        }
    }

    Element enter(std::array<Limbs, Ways> numbers) const {
        Element x;
        for (size_t way = 0; way < Ways; ++way) {
            setWay(x, way, timesRadix(numbers[way], digitCount_ * kDigitBits, moduli_[way]));
        }
        return x;
    }

    // Dividing by R leaves at most the modulus itself.
    std::array<Residue, Ways> leave(Element x) const {
        Element one{};
        std::fill_n(one.begin(), Ways, 1);
        multiply(x, one);
        std::array<Residue, Ways> results;
        for (size_t way = 0; way < Ways; ++way) {
            results[way] = getWay(x, way);
            reduceOnce(results[way], 0, moduli_[way]);
        }
        return results;
    }

    // For each digit of y: add x times that digit and the multiple of the modulus that clears the
    // lowest digit of the sum, and drop that digit. The upper half of a digit product belongs one
    // digit higher, so it joins after the drop, and with it the lower half for y's next digit,
    // which need not wait for the sum. Carries gather in the 12 spare bits of the lanes.
    VRPKI_IFMA void multiply(Element& x, const Element& y) const {
        const __m512i zero = _mm512_setzero_si512();
        const __m512i inverse = repeat(inverses_.data());
        __m512i sum[kVectors + 1] = {};
#pragma GCC unroll kVectors
        for (size_t v = 0; v < kVectors; ++v) {
            sum[v] = _mm512_madd52lo_epu64(zero, load(x, v), repeat(y.data()));
        }
        for (size_t i = 0; i < digitCount_; ++i) {
            const __m512i digit = repeat(&y[i * Ways]);
            const __m512i nextDigit = i + 1 < digitCount_ ? repeat(&y[(i + 1) * Ways]) : zero;
            const __m512i multiple = _mm512_madd52lo_epu64(zero, repeatLowest(sum[0]), inverse);
            __m512i later[kVectors];
#pragma GCC unroll kVectors
            for (size_t v = 0; v < kVectors; ++v) {
                sum[v] = _mm512_madd52lo_epu64(sum[v], load(modulus_, v), multiple);
                later[v] = _mm512_madd52hi_epu64(zero, load(x, v), digit);
                later[v] = _mm512_madd52lo_epu64(later[v], load(x, v), nextDigit);
                later[v] = _mm512_madd52hi_epu64(later[v], load(modulus_, v), multiple);
            }
            later[0] += _mm512_maskz_srli_epi64(kLowestDigit, sum[0], kDigitBits);
#pragma GCC unroll kVectors
            for (size_t v = 0; v < kVectors; ++v) {
                sum[v] = _mm512_alignr_epi64(sum[v + 1], sum[v], Ways) + later[v];
            }
        }
        storeWithCarries(x, sum);
    }

    void square(Element& x) const {
        multiply(x, x);
    }

    // Whole entries are read and then masked, since a masked load may skip its memory access.
    VRPKI_IFMA static void select(Element& x, const Table<Element>& table,
                                  std::array<Limb, Ways> indices) {
        const __m512i wanted = repeat(indices.data());
        __m512i found[kVectors] = {};
        for (size_t entry = 0; entry < table.size(); ++entry) {
            __m512i mask =
                _mm512_movm_epi64(_mm512_cmpeq_epi64_mask(wanted, _mm512_set1_epi64(entry)));
            asm("" : "+v"(mask));
#pragma GCC unroll kVectors
            for (size_t v = 0; v < kVectors; ++v) found[v] |= load(table[entry], v) & mask;
        }
        for (size_t v = 0; v < kVectors; ++v) store(x, v, found[v]);
    }

private:
    static constexpr size_t kMaxDigits = kVectors * kLanes / Ways;
    static constexpr __mmask8 kLowestDigit = (1 << Ways) - 1;

    static void setWay(Digits& digits, size_t way, Limbs number) {
        for (size_t i = 0; i < kMaxDigits; ++i) {
            digits[i * Ways + way] = limbs::bitsAt(number, i * kDigitBits) & kDigitMask;
        }
    }

    static Residue getWay(const Digits& digits, size_t way) {
        Residue number{};
        for (size_t i = 0; i < kMaxDigits; ++i) {
            const size_t limb = i * kDigitBits / kLimbBits;
            const auto shifted = DoubleLimb{digits[i * Ways + way]} << i * kDigitBits % kLimbBits;
            number[limb] |= static_cast<Limb>(shifted);
            if (limb + 1 < number.size())
                number[limb + 1] |= static_cast<Limb>(shifted >> kLimbBits);
        }
        return number;
    }

    // One value for each way, in all the lanes of that way.
    VRPKI_IFMA static __m512i repeat(const Limb* values) {
        if constexpr (Ways == 1) return _mm512_set1_epi64(*values);
        return _mm512_broadcast_i64x2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(values)));
    }

    VRPKI_IFMA static __m512i repeatLowest(__m512i vector) {
        if constexpr (Ways == 1) return _mm512_broadcastq_epi64(_mm512_castsi512_si128(vector));
        return _mm512_shuffle_i64x2(vector, vector, 0);
    }

    // Given a bit for each lane that overflows and for each that is all ones, the lanes that
    // receive a carry. An integer addition ripples them, passing over the lanes of the other way.
    static uint64_t rippleCarries(uint64_t overflowing, uint64_t full) {
        constexpr uint64_t kFirstWay = ~uint64_t{0} / kLowestDigit;
        uint64_t receiving = 0;
        for (size_t way = 0; way < Ways; ++way) {
            const uint64_t lanes = kFirstWay << way;
            const uint64_t passing = full | ~lanes;
            receiving |= ((((overflowing & lanes) << 1) + passing) ^ passing) & lanes;
        }
        return receiving;
    }

    // Moves the spare bits of each lane one digit up, after which a lane overflows by one at most.
    VRPKI_IFMA static void storeWithCarries(Digits& result, __m512i* sum) {
        const __m512i mask = _mm512_set1_epi64(kDigitMask);
        __m512i below = _mm512_setzero_si512();
        uint64_t overflowing = 0, full = 0;
#pragma GCC unroll kVectors
        for (size_t v = 0; v < kVectors; ++v) {
            const __m512i spare = _mm512_srli_epi64(sum[v], kDigitBits);
            sum[v] = (sum[v] & mask) + _mm512_alignr_epi64(spare, below, kLanes - Ways);
            below = spare;
            overflowing |= uint64_t{_mm512_cmpgt_epu64_mask(sum[v], mask)} << v * kLanes;
            full |= uint64_t{_mm512_cmpeq_epu64_mask(sum[v], mask)} << v * kLanes;
        }
        const uint64_t receiving = rippleCarries(overflowing, full);
#pragma GCC unroll kVectors
        for (size_t v = 0; v < kVectors; ++v) {
            const auto lanes = static_cast<__mmask8>(receiving >> v * kLanes);
            store(result, v, (sum[v] + _mm512_maskz_set1_epi64(lanes, 1)) & mask);
        }
    }

    std::array<Limbs, Ways> moduli_;
    size_t digitCount_ = 0;
    Digits modulus_;
    LimbArray<Ways> inverses_;
};

std::array<Residue, 2> sideBySide(const Power& first, const Power& second) {
    const size_t longer = std::max(first.modulus.size(), second.modulus.size());
    if (2 * digitCount(longer) <= kVectors * kLanes)
        return secretPowers<IfmaRing<2>>(first, second);
    return {secretPower<IfmaRing<1>>(first), secretPower<IfmaRing<1>>(second)};
}

}  // namespace

const Kernel kIfmaKernel = {publicPower<IfmaRing<1>>, secretPower<IfmaRing<1>>, sideBySide};

}  // namespace vrpki::montgomery
