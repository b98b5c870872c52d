#include "crypto/primitives/montgomeryRing.h"

namespace vrpki::montgomery {
namespace {

// The sum of one column of a long multiplication, three limbs wide.
class Column {
public:
    void add(Limb a, Limb b) { add(DoubleLimb{a} * b); }

    // Adds a[i] x b[column - i] for each i in [begin, end).
    void addProducts(const Limb* a, const Limb* b, size_t column, size_t begin, size_t end) {
#pragma GCC unroll 4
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

// R is 2^64 to the length of the modulus, and every element is fully reduced.
class PortableRing {
public:
    static constexpr size_t kWays = 1;
    using Element = Residue;

    explicit PortableRing(std::array<Limbs, 1> moduli)
        : modulus_(moduli[0]), inverse_(negatedInverse(modulus_[0])) {}

    Element enter(std::array<Limbs, 1> numbers) const {
        return timesRadix(numbers[0], modulus_.size() * kLimbBits, modulus_);
    }

    std::array<Residue, 1> leave(Element x) {
        multiply(x, Element({1}));
        return {x};
    }

    void multiply(Element& x, const Element& y) {
        reduceProduct(x, [&](Column& sum, size_t column, size_t begin, size_t end) {
            sum.addProducts(x.data(), y.data(), column, begin, end);
        });
    }

    // The products on either side of the diagonal are the same, and are worked out once.
    void square(Element& x) {
        reduceProduct(x, [&](Column& sum, size_t column, size_t begin, size_t) {
            Column side;
            side.addProducts(x.data(), x.data(), column, begin, (column + 1) / 2);
            sum.addTwice(side);
            if (column % 2 == 0) sum.add(x[column / 2], x[column / 2]);
        });
    }

    void select(Element& x, const Table<Element>& table, std::array<Limb, 1> indices) const {
        x.fill(0);
        for (size_t entry = 0; entry < table.size(); ++entry) {
            const Limb mask = limbs::maskIfEqual(entry, indices[0]);
            for (size_t i = 0; i < modulus_.size(); ++i) x[i] |= table[entry][i] & mask;
        }
    }

private:
    // Sums a product column by column, together with the multiple of the modulus that clears its
    // lower half. A limb of the result is written only when no later column reads that limb of an
    // operand, so the result may be one.
    template <class AddProduct>
    void reduceProduct(Element& result, AddProduct addProduct) {
        const size_t size = modulus_.size();
        Column sum;
        for (size_t column = 0; column < size; ++column) {
            addProduct(sum, column, 0, column + 1);
            sum.addProducts(multiple_.data(), modulus_.data(), column, 0, column);
            multiple_[column] = sum.lowLimb() * inverse_;
            sum.add(multiple_[column], modulus_[0]);
            sum.dropLowLimb();
        }
        for (size_t column = size; column < 2 * size; ++column) {
            const size_t begin = column - size + 1;
            addProduct(sum, column, begin, size);
            sum.addProducts(multiple_.data(), modulus_.data(), column, begin, size);
            result[column - size] = sum.lowLimb();
            sum.dropLowLimb();
        }
        reduceOnce(MutableLimbs(result).first(size), sum.lowLimb(), modulus_);
    }

    Limbs modulus_;
    Limb inverse_;
    Residue multiple_{};
};

std::array<Residue, 2> oneAfterTheOther(const Power& first, const Power& second) {
    return {secretPower<PortableRing>(first), secretPower<PortableRing>(second)};
}

}  // namespace

const Kernel kPortableKernel = {publicPower<PortableRing>, secretPower<PortableRing>,
                                oneAfterTheOther};

}  // namespace vrpki::montgomery
