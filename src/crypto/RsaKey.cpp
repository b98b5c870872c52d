#include "crypto/RsaKey.h"

#include "asn1/encoding.h"
#include "crypto/primes.h"
#include "crypto/primitives/montgomery.h"

namespace vrpki {
namespace {

std::optional<BigNum> generateFactor(size_t bits, const BigNum& e, const BigNum& otherFactor) {
    auto prime = generatePrime(bits);
    while (prime && (*prime == otherFactor || gcd(*prime - 1, e) != 1)) prime = generatePrime(bits);
    return prime;
}

OctetArray encodeNumber(const BigNum& number) {
    const auto write = [&](MutableBytes content) { limbs::toBytes(content, number.limbs()); };
    return encodeElement(der::kInteger, OctetArray::build(number.bitCount() / 8 + 1, write));
}

// Keys are read more leniently than other DER: of a tag only the number counts, which may take
// several bytes, and the outer length may be indefinite.

constexpr uint8_t kTagNumberMask = 0x1F;
constexpr uint8_t kIndefiniteLength = 0x80;
constexpr uint8_t kEndOfContents[] = {0, 0};

// Moves `input` on to the last byte of its tag, from where der::read can take over.
uint32_t readTagNumber(Bytes& input) {
    uint32_t number = der::tagOf(input) & kTagNumberMask;
    if (number != kTagNumberMask) return number;
    for (number = 0; input.size() > 1 && number <= kTagNumberMask;) {
        input = input.subspan(1);
        number = number << 7 | (input[0] & 0x7F);
        if (input[0] < 0x80) return number;
    }
    return 0;
}

// The content is read as an unsigned number, whatever its top bit: a key written without the 00
// byte in front of a number means that number, not a negative one.
std::optional<BigNum> decodeNumber(Bytes content) {
    if (content.size() >= BigNum::kMaxBits / 8) return {};
    const BigNum number = BigNum::fromBytes(content);
    if (number.bitCount() > montgomery::kMaxModulusBits) return {};
    return number;
}

class KeyReader {
public:
    // When the outer header is bad there is nothing to read.
    explicit KeyReader(Bytes der) {
        const uint32_t tag = readTagNumber(der);
        if (tag != (der::kSequence & kTagNumberMask) && tag != der::kOctetString &&
            tag != der::kUtf8String && tag != der::kIa5String) {
            return;
        }
        const auto outer = der::read(der);
        if (!outer) return;
        indefinite_ = der[1] == kIndefiniteLength;
        rest_ = indefinite_ ? der.subspan(outer->encoding.size()) : outer->content;
    }

    template <class... Numbers>
    bool read(Numbers&... numbers) {
        return (readOne(numbers) && ...);
    }

    bool atEnd() const {
        return indefinite_ ? asText(rest_).starts_with(asText(kEndOfContents)) : rest_.empty();
    }

private:
    bool readOne(BigNum& number) {
        if (readTagNumber(rest_) != der::kInteger) return false;
        const auto element = der::read(rest_);
        const auto value = element ? decodeNumber(element->content) : std::nullopt;
        if (!value) return false;
        number = *value;
        rest_ = rest_.subspan(element->encoding.size());
        return true;
    }

    Bytes rest_;
    bool indefinite_ = false;
};

}  // namespace

std::optional<RsaKey> RsaGenerateKey(size_t bits, const BigNum& e) {
    const auto first = generateFactor(bits / 2, e, 0);
    const auto second = first ? generateFactor(bits - bits / 2, e, *first) : std::nullopt;
    if (!second) return {};
    const auto [q, p] = std::minmax(*first, *second);
    const auto d = modularInverse(e, (p - 1) * (q - 1));
    const auto qInv = modularInverse(q, p);
    if (!d || !qInv) return {};
    return RsaKey{p * q, e, *d, p, q, *d % (p - 1), *d % (q - 1), *qInv};
}

OctetArray RsaEncodePublicKey(const RsaKey& key) {
    return encodeSequence({encodeNumber(key.n), encodeNumber(key.e)});
}

OctetArray RsaEncodePrivateKey(const RsaKey& key) {
    return encodeSequence({encodeNumber(key.n), encodeNumber(key.e), encodeNumber(key.d),
                           encodeNumber(key.p), encodeNumber(key.q), encodeNumber(key.dP),
                           encodeNumber(key.dQ), encodeNumber(key.qInv)});
}

std::optional<RsaKey> RsaDecodePublicKey(Bytes der) {
    RsaKey key;
    if (!KeyReader(der).read(key.n, key.e) || !key.n.isOdd()) return {};
    return key;
}

std::optional<RsaKey> RsaDecodePrivateKey(Bytes der) {
    RsaKey key;
    KeyReader reader(der);
    if (!reader.read(key.n, key.e, key.d, key.p, key.q, key.dP, key.dQ, key.qInv)) return {};
    if (!reader.atEnd() || !key.n.isOdd()) return {};
    if (!key.qInv.isZero() && (key.p.isZero() || key.q.isZero())) return {};
    return key;
}

}  // namespace vrpki
