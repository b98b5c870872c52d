#include "crypto/primitives/montgomeryRing.h"

namespace vrpki::montgomery {
namespace {

// The sum of one column of a long multiplication, three limbs wide.
class Column {
public:
    void add(Limb a, Limb b) { add(DoubleLimb{a} * b); }

    // Adds a[i] x b[column - i] for each i in [begin, end).
    void addProducts(const Limb* a, const Limb* b, size_t column, size_t begin, size_t end) {
#pragma GCC unroll 32
        for (size_t i = begin; i < end; ++i) add(a[i], b[column - i]);
    }

    void addTwice(const Column& other) {
        add(other.low_);
        add(other.low_);
        top_ += 2 * other.top_;
    }

    Limb lowLimb() const {
        return static_cast<Limb>(low_);
    }

    // Leaves the carry into the next column.
    void dropLowLimb() {
        low_ = DoubleLimb{top_} << kLimbBits | low_ >> kLimbBits;
        top_ = 0;
    }

private:
    void add(DoubleLimb value) {
        top_ += __builtin_add_overflow(low_, value, &low_);
    }

    DoubleLimb low_ = 0;
    Limb top_ = 0;
};

// For a modulus of up to Size limbs: with the length known, the loops unroll completely, once for
// each of multiply and square, even for the longest modulus; a test of the bounds at each product
// costs more than the longer code.
template <size_t Size>
class PortableRing : public LimbRing<Size> {
public:
    using typename LimbRing<Size>::Element;
    using LimbRing<Size>::LimbRing;

    std::array<Residue, 1> leave(Element x) {
        multiply(x, toElement(kOne));
        return toResidue(x);
    }

    [[gnu::noinline, gnu::flatten]] void multiply(Element& x, const Element& y) {
        reduceProduct(x, [&](Column& sum, size_t column, size_t begin, size_t end) {
            sum.addProducts(x.data(), y.data(), column, begin, end);
        });
    }

    // The products on either side of the diagonal are the same, and are worked out once.
    [[gnu::noinline, gnu::flatten]] void square(Element& x) {
        reduceProduct(x, [&](Column& sum, size_t column, size_t begin, size_t) {
            Column side;
            side.addProducts(x.data(), x.data(), column, begin, (column + 1) / 2);
            sum.addTwice(side);
            if (column % 2 == 0) sum.add(x[column / 2], x[column / 2]);
        });
    }

private:
    using LimbRing<Size>::toElement;
    using LimbRing<Size>::toResidue;
    using LimbRing<Size>::padded_;
    using LimbRing<Size>::inverse_;

    // Sums a product column by column, together with the multiple of the modulus that clears its
    // lower half. A limb of the result is written only when no later column reads that limb of an
    // operand, so the result may be one of them.
    template <class AddProduct>
    void reduceProduct(Element& result, AddProduct addProduct) {
        Column sum;
#pragma GCC unroll 64
        for (size_t column = 0; column < Size; ++column) {
            addProduct(sum, column, 0, column + 1);
            sum.addProducts(multiple_.data(), padded_.data(), column, 0, column);
            multiple_[column] = sum.lowLimb() * inverse_;
            sum.add(multiple_[column], padded_[0]);
            sum.dropLowLimb();
        }
#pragma GCC unroll 64
        for (size_t column = Size; column < 2 * Size; ++column) {
            const size_t begin = column - Size + 1;
            addProduct(sum, column, begin, Size);
            sum.addProducts(multiple_.data(), padded_.data(), column, begin, Size);
            result[column - Size] = sum.lowLimb();
            sum.dropLowLimb();
        }
        reduceOnce(result, sum.lowLimb(), padded_);
    }

    Element multiple_{};
};

Residue portablePublicPower(const Power& power) {
    return power.modulus.size() <= 16 ? publicPower<PortableRing<16>>(power)
                                      : publicPower<PortableRing<kMaxModulusLimbs>>(power);
}

Residue portableSecretPower(const Power& power) {
    if (power.modulus.size() <= 8) return secretPower<PortableRing<8>>(power);
    if (power.modulus.size() <= 16) return secretPower<PortableRing<16>>(power);
    return secretPower<PortableRing<kMaxModulusLimbs>>(power);
}

std::array<Residue, 2> oneAfterTheOther(const Power& first, const Power& second) {
    return {portableSecretPower(first), portableSecretPower(second)};
}

}  // namespace

const Kernel kPortableKernel = {portablePublicPower, portableSecretPower, oneAfterTheOther};

}  // namespace vrpki::montgomery
