#include "crypto/primitives/montgomeryRing.h"

// MULX multiplies without touching the flags, and ADCX and ADOX add through the carry flag and the
// overflow flag alone, so a row of products keeps two chains of carries at once: one through the
// low halves of the products, one through the high halves. A compiler keeps one, so each row is
// written in the assembler, which repeats its step for every limb.
namespace vrpki::montgomery {
namespace {

// The steps of a row of products, which the two functions below finish differently: row[0, Length)
// += a[0, Length) x rdx, with the limb above left in `waiting`. The high half of each product waits
// in a register for the next limb, in two registers by turns. `second` follows the step of row[1].
#define VRPKI_ROW_OF_PRODUCTS(second)                    \
    "xor %k[zero], %k[zero]\n\t" /* clears both flags */ \
    "xor %k[waiting], %k[waiting]\n\t"                   \
    ".set vrpkiOffset, 0\n\t"                            \
    ".macro vrpkiStep previous, next\n\t"                \
    "mulx vrpkiOffset(%[a]), %[low], \\next\n\t"         \
    "adcx vrpkiOffset(%[row]), %[low]\n\t"               \
    "adox \\previous, %[low]\n\t"                        \
    "mov %[low], vrpkiOffset(%[row])\n\t"                \
    ".if vrpkiOffset == 8\n\t" second                    \
    ".endif\n\t"                                         \
    ".set vrpkiOffset, vrpkiOffset+8\n\t"                \
    ".endm\n\t"                                          \
    ".rept %c[pairs]\n\t"                                \
    "vrpkiStep %[waiting], %[high]\n\t"                  \
    "vrpkiStep %[high], %[waiting]\n\t"                  \
    ".endr\n\t"                                          \
    ".if %c[odd]\n\t"                                    \
    "vrpkiStep %[waiting], %[high]\n\t"                  \
    "mov %[high], %[waiting]\n\t"                        \
    ".endif\n\t"                                         \
    ".purgem vrpkiStep\n\t"                              \
    "adcx %[zero], %[waiting]\n\t"                       \
    "adox %[zero], %[waiting]\n\t"

// row[0, Length) += a[0, Length) x factor; returns the limb above, which does not overflow.
template <size_t Length>
Limb addProducts(Limb* row, const Limb* a, Limb factor) {
    Limb low, high, waiting, zero;
    asm volatile(
        VRPKI_ROW_OF_PRODUCTS("")
        : [low] "=&r"(low), [high] "=&r"(high), [waiting] "=&r"(waiting), [zero] "=&r"(zero)
        : [row] "r"(row), [a] "r"(a), "d"(factor), [pairs] "i"(Length / 2), [odd] "i"(Length % 2)
        : "cc", "memory");
    return waiting;
}

// Adds to row[0, Length] `multiple` times the modulus `a`, which clears row[0], and `carry`, a
// mask, at row[Length]; returns the mask of the carry out of row[Length], and leaves in `multiple`
// the one that clears row[1]. `inverse` is -1/a mod 2^64. The next multiple comes from row[1] in a
// register, ready as soon as its step is, which keeps the load and the store of row[1] off the
// chain of multiples from row to row.
template <size_t Length>
Limb addReduction(Limb* row, const Limb* a, Limb inverse, Limb carry, Limb& multiple) {
    Limb low, high, waiting, zero, next;
    asm volatile(VRPKI_ROW_OF_PRODUCTS("mov %[low], %[next]\n\t")
                 "add %[carry], %[carry]\n\t"  // its top bit into CF
                 "adc %[waiting], %c[top](%[row])\n\t"
                 "sbb %[carry], %[carry]\n\t"
                 "imul %[inverse], %[next]\n\t"
                 "mov %[next], %[multiple]"
                 : [low] "=&r"(low), [high] "=&r"(high), [waiting] "=&r"(waiting),
                   [zero] "=&r"(zero), [next] "=&r"(next), [multiple] "+&d"(multiple),
                   [carry] "+&r"(carry)
                 : [row] "r"(row), [a] "r"(a), [inverse] "r"(inverse), [pairs] "i"(Length / 2),
                   [odd] "i"(Length % 2), [top] "i"(Length * sizeof(Limb))
                 : "cc", "memory");
    return carry;
}

#undef VRPKI_ROW_OF_PRODUCTS

// For 8 limbs, a window of 8 limbs of the product stays in registers, position k in register
// k mod 8, which is free again by the time the rows reach k + 8: the names of a row's positions
// turn by one from row to row. vrpkiSteps multiplies rdx by the limbs from base + offset up, adds
// the low halves at the positions named from `sum` on and the high halves one position higher.
#define VRPKI_DEFINE_STEPS                                       \
    ".macro vrpkiSteps base, offset, sum, next, rest:vararg\n\t" \
    "mulx \\offset(\\base), %[low], %[high]\n\t"                 \
    "adcx %[low], \\sum\n\t"                                     \
    "adox %[high], \\next\n\t"                                   \
    ".ifnb \\rest\n\t"                                           \
    "vrpkiSteps \\base, \\offset+8, \\next, \\rest\n\t"          \
    ".endif\n\t"                                                 \
    ".endm\n\t"

// The registers of the window, in the order of their positions at the start.
#define VRPKI_WINDOW "%[w0], %[w1], %[w2], %[w3], %[w4], %[w5], %[w6], %[w7]"

// clang-format off
#define VRPKI_LOAD_WINDOW(offset)          \
    ".set vrpkiOffset, " #offset "\n\t"    \
    ".irp limb, " VRPKI_WINDOW "\n\t"      \
    "mov vrpkiOffset(%[work]), \\limb\n\t" \
    ".set vrpkiOffset, vrpkiOffset+8\n\t"  \
    ".endr\n\t"

#define VRPKI_STORE_WINDOW(offset, base)        \
    ".set vrpkiOffset, " #offset "\n\t"         \
    ".irp limb, " VRPKI_WINDOW "\n\t"           \
    "mov \\limb, vrpkiOffset(%[" #base "])\n\t" \
    ".set vrpkiOffset, vrpkiOffset+8\n\t"       \
    ".endr\n\t"

// The eight rows of vrpkiRow, at `first` and the seven offsets after it, with the names of the
// positions turned by one from each row to the next.
#define VRPKI_ROWS_OF_THE_WINDOW(first)                                                   \
    ".macro vrpkiRows offset, count, r0, r1, r2, r3, r4, r5, r6, r7\n\t"                  \
    "vrpkiRow \\offset, \\r0, \\r1, \\r2, \\r3, \\r4, \\r5, \\r6, \\r7\n\t"               \
    ".if \\count > 1\n\t"                                                                 \
    "vrpkiRows \\offset+8, \\count-1, \\r1, \\r2, \\r3, \\r4, \\r5, \\r6, \\r7, \\r0\n\t" \
    ".endif\n\t"                                                                          \
    ".endm\n\t"                                                                           \
    "vrpkiRows " #first ", 8, " VRPKI_WINDOW "\n\t"                                       \
    ".purgem vrpkiRows\n\t"
// clang-format on

// The end of a row whose register r0 has taken on a position from memory: adds to it the carry out
// of the row before, and keeps for the next row the two carries out of it, which may reach 2.
#define VRPKI_CARRY_TO_THE_NEXT_ROW                                      \
    "mov $0, %k[low]\n\t"                                                \
    "adcx %[carry], \\r0\n\t" /* with the carry out of the row before */ \
    "mov $0, %k[carry]\n\t"                                              \
    "adcx %[low], %[carry]\n\t"                                          \
    "adox %[low], %[carry]\n\t"

#define VRPKI_WINDOW_OPERANDS                                                                   \
    [w0] "=&r"(window[0]), [w1] "=&r"(window[1]), [w2] "=&r"(window[2]), [w3] "=&r"(window[3]), \
        [w4] "=&r"(window[4]), [w5] "=&r"(window[5]), [w6] "=&r"(window[6]),                    \
        [w7] "=&r"(window[7]), [low] "=&r"(low), [high] "=&r"(high), [factor] "=&d"(factor)

// Where the functions below find their operands in `work`: the product first, then the modulus,
// -1/modulus mod 2^64 and the second factor of a multiplication.
constexpr size_t kModulusAt = 16 * sizeof(Limb);
constexpr size_t kInverseAt = 24 * sizeof(Limb);
constexpr size_t kFactorAt = 25 * sizeof(Limb);
constexpr size_t kWorkLimbs = 33;

// work[0, 16) = x times the factor. Row i multiplies x by the factor's limb i; position i is then
// done, and its register takes position i + 8.
void multiplyInRegisters(Limb* work, const Limb* x) {
    std::array<Limb, 8> window;
    Limb low, high, factor;
    asm volatile(VRPKI_DEFINE_STEPS
                 ".macro vrpkiRow offset, r0, r1, r2, r3, r4, r5, r6, r7\n\t"
                 "mov %c[factors]+\\offset(%[work]), %[factor]\n\t"
                 "xor %k[low], %k[low]\n\t"  // clears both flags
                 "vrpkiSteps %[x], 0, \\r0, \\r1\n\t"
                 "mov \\r0, \\offset(%[work])\n\t"
                 "mov $0, \\r0\n\t"
                 "vrpkiSteps %[x], 8, \\r1, \\r2, \\r3, \\r4, \\r5, \\r6, \\r7, \\r0\n\t"
                 "mov $0, %k[low]\n\t"
                 "adcx %[low], \\r0\n\t"
                 ".endm\n\t"
                 "xor %k[w0], %k[w0]\n\t"
                 "mov %[w0], %[w1]\n\t"
                 "mov %[w0], %[w2]\n\t"
                 "mov %[w0], %[w3]\n\t"
                 "mov %[w0], %[w4]\n\t"
                 "mov %[w0], %[w5]\n\t"
                 "mov %[w0], %[w6]\n\t"
                 "mov %[w0], %[w7]\n\t"
                 VRPKI_ROWS_OF_THE_WINDOW(0)
                 ".purgem vrpkiRow\n\t"
                 ".purgem vrpkiSteps\n\t" VRPKI_STORE_WINDOW(64, work)
                 : VRPKI_WINDOW_OPERANDS
                 : [work] "r"(work), [x] "r"(x), [factors] "i"(kFactorAt)
                 : "cc", "memory");
}

// work[1, 15) = the products of the limbs of x on one side of the diagonal. Row i multiplies x[i]
// by the limbs above it; positions 2i + 1 and 2i + 2 are then done.
void addSideProductsInRegisters(Limb* work, const Limb* x) {
    std::array<Limb, 8> window;
    Limb low, high, factor;
    asm volatile(
        VRPKI_DEFINE_STEPS
        ".macro vrpkiRow offset, first, second, top, positions:vararg\n\t"
        "mov \\offset-8(%[x]), %[factor]\n\t"
        "xor %k[low], %k[low]\n\t"  // clears both flags
        "mov %[low], \\top\n\t"
        "vrpkiSteps %[x], \\offset, \\positions\n\t"
        "mov $0, %k[low]\n\t"
        "adcx %[low], \\top\n\t"
        "mov \\first, 2*\\offset-8(%[work])\n\t"
        "mov \\second, 2*\\offset(%[work])\n\t"
        ".endm\n\t"
        "xor %k[w1], %k[w1]\n\t"
        "mov %[w1], %[w2]\n\t"
        "mov %[w1], %[w3]\n\t"
        "mov %[w1], %[w4]\n\t"
        "mov %[w1], %[w5]\n\t"
        "mov %[w1], %[w6]\n\t"
        "mov %[w1], %[w7]\n\t"
        "vrpkiRow 8, %[w1], %[w2], %[w0], %[w1], %[w2], %[w3], %[w4], %[w5], %[w6], %[w7], "
        "%[w0]\n\t"
        "vrpkiRow 16, %[w3], %[w4], %[w1], %[w3], %[w4], %[w5], %[w6], %[w7], %[w0], %[w1]\n\t"
        "vrpkiRow 24, %[w5], %[w6], %[w2], %[w5], %[w6], %[w7], %[w0], %[w1], %[w2]\n\t"
        "vrpkiRow 32, %[w7], %[w0], %[w3], %[w7], %[w0], %[w1], %[w2], %[w3]\n\t"
        "vrpkiRow 40, %[w1], %[w2], %[w4], %[w1], %[w2], %[w3], %[w4]\n\t"
        "vrpkiRow 48, %[w3], %[w4], %[w5], %[w3], %[w4], %[w5]\n\t"
        "vrpkiRow 56, %[w5], %[w6], %[w6], %[w5], %[w6]\n\t"
        ".purgem vrpkiRow\n\t"
        ".purgem vrpkiSteps"
        : VRPKI_WINDOW_OPERANDS
        : [work] "r"(work), [x] "r"(x)
        : "cc", "memory");
}

// work[8, 32) += the products of x[0, 8) with x[8, 16): the products off the diagonal of a square
// of 16 limbs that the two halves' own do not hold. Row i multiplies x[8, 16) by x[i]; position
// 8 + i is then done, and its register takes position 16 + i from memory. The carry between rows
// may reach 2; the one out of position 23 runs up through the limbs above.
void addCrossProductsInRegisters(Limb* work, const Limb* x) {
    std::array<Limb, 8> window;
    Limb low, high, factor, carry;
    asm volatile(
        VRPKI_DEFINE_STEPS
        ".macro vrpkiRow offset, r0, r1, r2, r3, r4, r5, r6, r7\n\t"
        "mov \\offset(%[x]), %[factor]\n\t"
        "xor %k[low], %k[low]\n\t"  // clears both flags
        "vrpkiSteps %[x], 64, \\r0, \\r1\n\t"
        "mov \\r0, 64+\\offset(%[work])\n\t"
        "mov 128+\\offset(%[work]), \\r0\n\t"
        "vrpkiSteps %[x], 72, \\r1, \\r2, \\r3, \\r4, \\r5, \\r6, \\r7, \\r0\n\t"
        VRPKI_CARRY_TO_THE_NEXT_ROW
        ".endm\n\t"
        VRPKI_LOAD_WINDOW(64)
        "xor %k[carry], %k[carry]\n\t"
        VRPKI_ROWS_OF_THE_WINDOW(0)
        ".purgem vrpkiRow\n\t"
        ".purgem vrpkiSteps\n\t" VRPKI_STORE_WINDOW(128, work)
        "add %[carry], 192(%[work])\n\t"
        ".set vrpkiOffset, 200\n\t"
        ".rept 7\n\t"
        "adcq $0, vrpkiOffset(%[work])\n\t"
        ".set vrpkiOffset, vrpkiOffset+8\n\t"
        ".endr"
        : VRPKI_WINDOW_OPERANDS, [carry] "=&r"(carry)
        : [work] "r"(work), [x] "r"(x)
        : "cc", "memory");
}

// result[0, 8) = work[0, 16) / R mod the modulus. Row i clears position i with the
// multiple of the modulus in rdx, and its register takes position i + 8. The carry between rows
// may reach 2; the last is 0 or 1. The modulus is then taken away and, unless that left a number
// below zero, given back: times 0 or 1 by MULX, which keeps the flags.
void reduceInRegisters(Limb* work, Limb* result) {
    std::array<Limb, 8> window;
    Limb low, high, factor, carry;
    asm volatile(
        VRPKI_DEFINE_STEPS
        ".macro vrpkiRow top, r0, r1, r2, r3, r4, r5, r6, r7\n\t"
        "mov \\r0, %[factor]\n\t"
        "imul %c[inverse](%[work]), %[factor]\n\t"
        "xor %k[low], %k[low]\n\t"  // clears both flags
        "vrpkiSteps %[work], %c[modulus], \\r0, \\r1\n\t"
        "mov \\top(%[work]), \\r0\n\t"
        "vrpkiSteps %[work], %c[modulus]+8, \\r1, \\r2, \\r3, \\r4, \\r5, \\r6, \\r7, \\r0\n\t"
        VRPKI_CARRY_TO_THE_NEXT_ROW
        ".endm\n\t"
        VRPKI_LOAD_WINDOW(0)
        "xor %k[carry], %k[carry]\n\t"
        VRPKI_ROWS_OF_THE_WINDOW(64)
        ".purgem vrpkiRow\n\t"
        "sub %c[modulus](%[work]), %[w0]\n\t"
        "sbb %c[modulus]+8(%[work]), %[w1]\n\t"
        "sbb %c[modulus]+16(%[work]), %[w2]\n\t"
        "sbb %c[modulus]+24(%[work]), %[w3]\n\t"
        "sbb %c[modulus]+32(%[work]), %[w4]\n\t"
        "sbb %c[modulus]+40(%[work]), %[w5]\n\t"
        "sbb %c[modulus]+48(%[work]), %[w6]\n\t"
        "sbb %c[modulus]+56(%[work]), %[w7]\n\t"
        "sbb $0, %[carry]\n\t"  // borrows only when the difference went below zero
        "sbb %[carry], %[carry]\n\t"
        "neg %[carry]\n\t"
        "mov %[carry], %[factor]\n\t"
        "clc\n\t"
        ".set vrpkiOffset, 0\n\t"
        ".irp limb, " VRPKI_WINDOW "\n\t"
        "mulx %c[modulus]+vrpkiOffset(%[work]), %[low], %[high]\n\t"
        "adc %[low], \\limb\n\t"
        ".set vrpkiOffset, vrpkiOffset+8\n\t"
        ".endr\n\t"
        ".purgem vrpkiSteps\n\t" VRPKI_STORE_WINDOW(0, result)
        : VRPKI_WINDOW_OPERANDS, [carry] "=&r"(carry)
        :
        [work] "r"(work), [result] "r"(result), [modulus] "i"(kModulusAt), [inverse] "i"(kInverseAt)
        : "cc", "memory");
}

#undef VRPKI_DEFINE_STEPS
#undef VRPKI_WINDOW
#undef VRPKI_CARRY_TO_THE_NEXT_ROW
#undef VRPKI_STORE_WINDOW
#undef VRPKI_LOAD_WINDOW
#undef VRPKI_ROWS_OF_THE_WINDOW
#undef VRPKI_WINDOW_OPERANDS

// product[0, 2 Size) = 2 x product[0, 2 Size) + the square of each limb of x at twice its place.
// The doubling carries through one flag and the squares through the other.
template <size_t Size>
void doubleAndAddSquares(Limb* product, const Limb* x) {
    Limb low, high, limb, zero, square;
    asm volatile(
        "xor %k[zero], %k[zero]\n\t"  // clears both flags
        ".set vrpkiOffset, 0\n\t"
        ".rept %c[size]\n\t"
        "mov vrpkiOffset(%[x]), %[square]\n\t"
        "mulx %[square], %[low], %[high]\n\t"
        "mov 2*vrpkiOffset(%[product]), %[limb]\n\t"
        "adcx %[limb], %[limb]\n\t"
        "adox %[low], %[limb]\n\t"
        "mov %[limb], 2*vrpkiOffset(%[product])\n\t"
        "mov 2*vrpkiOffset+8(%[product]), %[limb]\n\t"
        "adcx %[limb], %[limb]\n\t"
        "adox %[high], %[limb]\n\t"
        "mov %[limb], 2*vrpkiOffset+8(%[product])\n\t"
        ".set vrpkiOffset, vrpkiOffset+8\n\t"
        ".endr"
        : [low] "=&r"(low), [high] "=&r"(high), [limb] "=&r"(limb), [zero] "=&r"(zero),
          [square] "=&d"(square)
        : [product] "r"(product), [x] "r"(x), [size] "i"(Size)
        : "cc", "memory");
}

// result = x - modulus unless that would go below zero, for x below twice the modulus; `carry` is
// zero unless x has a bit above its limbs. The difference is kept aside, and each limb chosen under
// a mask.
template <size_t Size>
void reduceOnce(Limb* result, const Limb* x, Limb carry, const Limb* modulus) {
    LimbArray<Size> difference;
    Limb limb, other;
    asm volatile(
        "clc\n\t"
        ".set vrpkiOffset, 0\n\t"
        ".rept %c[size]\n\t"
        "mov vrpkiOffset(%[x]), %[limb]\n\t"
        "sbb vrpkiOffset(%[modulus]), %[limb]\n\t"
        "mov %[limb], vrpkiOffset(%[difference])\n\t"
        ".set vrpkiOffset, vrpkiOffset+8\n\t"
        ".endr\n\t"
        "sbb $0, %[carry]\n\t"  // borrows only when the difference went below zero
        "sbb %[carry], %[carry]\n\t"
        ".set vrpkiOffset, 0\n\t"
        ".rept %c[size]\n\t"
        "mov vrpkiOffset(%[x]), %[limb]\n\t"
        "mov vrpkiOffset(%[difference]), %[other]\n\t"
        "xor %[other], %[limb]\n\t"
        "and %[carry], %[limb]\n\t"
        "xor %[other], %[limb]\n\t"
        "mov %[limb], vrpkiOffset(%[result])\n\t"
        ".set vrpkiOffset, vrpkiOffset+8\n\t"
        ".endr"
        : [limb] "=&r"(limb), [other] "=&r"(other), [carry] "+&r"(carry)
        : [result] "r"(result), [x] "r"(x), [modulus] "r"(modulus),
          [difference] "r"(difference.data()), [size] "i"(Size)
        : "cc", "memory");
}

// For a modulus of up to Size limbs. A product is worked out whole and then reduced limb by limb
// (each row adds the multiple of the modulus that clears its lowest limb), so that every row runs
// the full length without a test. For 8 limbs, the lengths of the primes of RSA-1024, the rows run
// in registers.
template <size_t Size>
class AdxRing : public LimbRing<Size> {
public:
    using typename LimbRing<Size>::Element;

    explicit AdxRing(std::array<Limbs, 1> moduli) : LimbRing<Size>(moduli) {
        if constexpr (Size == 8) {
            std::ranges::copy(padded_, product_.begin() + kModulusAt / sizeof(Limb));
            product_[kInverseAt / sizeof(Limb)] = inverse_;
        }
    }

    // Reducing x alone divides it by R, which is what a multiplication by 1 would do.
    std::array<Residue, 1> leave(Element x) {
        std::ranges::copy(x, product_.begin());
        std::fill_n(product_.begin() + Size, Size, 0);
        reduce(x);
        return toResidue(x);
    }

    void multiply(Element& x, const Element& y) {
        if constexpr (Size == 8) {
            std::ranges::copy(y, product_.begin() + kFactorAt / sizeof(Limb));
            multiplyInRegisters(product_.data(), x.data());
        } else {
            std::fill_n(product_.begin(), Size, 0);
            for (size_t i = 0; i < Size; ++i) {
                product_[i + Size] = addProducts<Size>(&product_[i], x.data(), y[i]);
            }
        }
        reduce(x);
    }

    // The products on either side of the diagonal are the same, and are worked out once.
    void square(Element& x) {
        product_[0] = product_[2 * Size - 1] = 0;
        if constexpr (Size == 8) {
            addSideProductsInRegisters(product_.data(), x.data());
        } else if constexpr (Size == 16) {
            // Each half's own products, then those between the halves.
            product_[15] = product_[16] = 0;
            addSideProductsInRegisters(product_.data(), x.data());
            addSideProductsInRegisters(product_.data() + 16, x.data() + 8);
            addCrossProductsInRegisters(product_.data(), x.data());
        } else {
            std::fill_n(product_.begin() + 1, Size - 1, 0);
            addSideProducts(x, std::make_index_sequence<Size - 1>());
        }
        doubleAndAddSquares<Size>(product_.data(), x.data());
        reduce(x);
    }

private:
    using LimbRing<Size>::toResidue;
    using LimbRing<Size>::padded_;
    using LimbRing<Size>::inverse_;

    // Row i adds x[i] times the limbs above it. Each row has a length of its own.
    template <size_t... I>
    void addSideProducts(const Element& x, std::index_sequence<I...>) {
        ((product_[I + Size] = addProducts<Size - 1 - I>(&product_[2 * I + 1], &x[I + 1], x[I])),
         ...);
    }

    // result = product / R mod the modulus, for a product below R times the modulus.
    void reduce(Element& result) {
        if constexpr (Size == 8) {
            reduceInRegisters(product_.data(), result.data());
        } else {
            Limb carry = 0, multiple = product_[0] * inverse_;
            for (size_t i = 0; i < Size; ++i) {
                carry = addReduction<Size>(&product_[i], padded_.data(), inverse_, carry, multiple);
            }
            reduceOnce<Size>(result.data(), &product_[Size], carry, padded_.data());
        }
    }

    // The product, and for 8 limbs the other operands where the functions in registers find them.
    LimbArray<Size == 8 ? kWorkLimbs : 2 * Size> product_{};
};

// The lengths of the moduli of RSA-1024 and RSA-2048 and of their primes; the portable kernel
// takes the others.
template <class Run>
Residue onRing(const Power& power, Residue (*portable)(const Power&), Run run) {
    switch (power.modulus.size()) {
        case 8: return run(std::type_identity<AdxRing<8>>());
        case 16: return run(std::type_identity<AdxRing<16>>());
        case kMaxModulusLimbs: return run(std::type_identity<AdxRing<kMaxModulusLimbs>>());
        default: return portable(power);
    }
}

Residue adxPublicPower(const Power& power) {
    return onRing(power, kPortableKernel.publicPower,
                  [&]<class Ring>(std::type_identity<Ring>) { return publicPower<Ring>(power); });
}

Residue adxSecretPower(const Power& power) {
    return onRing(power, kPortableKernel.secretPower,
                  [&]<class Ring>(std::type_identity<Ring>) { return secretPower<Ring>(power); });
}

// The primes of RSA-1024 go side by side: a step modulo 8 limbs is short enough for the processor
// to reach into the next one while its chain of reductions waits. A longer step leaves no such
// gain.
std::array<Residue, 2> sideBySide(const Power& first, const Power& second) {
    if (first.modulus.size() == 8 && second.modulus.size() == 8)
        return secretPowers<SideBySide<AdxRing<8>>>(first, second);
    return {adxSecretPower(first), adxSecretPower(second)};
}

}  // namespace

const Kernel kAdxKernel = {adxPublicPower, adxSecretPower, sideBySide};

}  // namespace vrpki::montgomery
