#include "crypto/rsa.h"

#include "crypto/primitives/Hmac.h"
#include "crypto/randomPool.h"

namespace vrpki {
namespace {

using montgomery::fastestKernel;
using montgomery::Residue;

constexpr size_t kPaddingStart = 2;
constexpr size_t kMinPadding = 8;
constexpr size_t kMinOverhead = kPaddingStart + kMinPadding + 1;
constexpr uint8_t kSignaturePadding = 0xFF;

bool pad(RsaBlockType type, Bytes data, MutableBytes block) {
    if (data.size() + kMinOverhead > block.size()) return false;
    const size_t separator = block.size() - data.size() - 1;
    block[0] = block[separator] = 0;
    block[1] = static_cast<uint8_t>(type);
    std::ranges::copy(data, block.last(data.size()).begin());

    const MutableBytes padding = block.first(separator).subspan(kPaddingStart);
    if (type == RsaBlockType::kEncryption) return RandomPoolNonZeroBytes(padding);
    std::ranges::fill(padding, kSignaturePadding);
    return true;
}

// Moves the data to the start of the block.
std::optional<size_t> unpad(RsaBlockType type, MutableBytes block) {
    const size_t start = RsaDataOffset(type, block);
    if (start == 0) return {};
    const Bytes data = block.subspan(start);
    std::ranges::copy(data, block.begin());
    return data.size();
}

using Exponentiation = std::optional<Residue>(const RsaKey& key, Limbs x);

std::optional<Residue> publicPower(const RsaKey& key, Limbs x) {
    return fastestKernel().publicPower({x, key.e.limbs(), key.n.limbs()});
}

// A result that is right modulo one prime alone would give that prime away, so none leaves
// unchecked.
std::optional<Residue> RsaCrtPrivate(const RsaKey& key, Limbs x) {
    if (key.qInv.isZero() || !key.p.isOdd() || !key.q.isOdd()) return {};
    const Residue y = crtPower(fastestKernel(), {x, key.dP.limbs(), key.p.limbs()},
                               {x, key.dQ.limbs(), key.q.limbs()}, key.qInv.limbs());
    if (!limbs::isLess(y, key.n.limbs())) return {};
    const Residue back = fastestKernel().publicPower({y, key.e.limbs(), key.n.limbs()});
    if (limbs::isLess(back, x) || limbs::isLess(x, back)) return {};
    return y;
}

std::optional<Residue> privatePower(const RsaKey& key, Limbs x) {
    if (auto y = RsaCrtPrivate(key, x)) return y;
    if (key.d.isZero()) return {};
    return fastestKernel().secretPower({x, key.d.limbs(), key.n.limbs()});
}

// Both blocks are as long as the modulus; they may be the same.
bool raise(Exponentiation power, const RsaKey& key, Bytes input, MutableBytes output) {
    Residue buffer;
    const auto x = MutableLimbs(buffer).first(key.n.limbs().size());
    limbs::fromBytes(x, input);
    if (!limbs::isLess(x, key.n.limbs())) return false;
    const auto y = power(key, x);
    if (y) limbs::toBytes(output, *y);
    return y.has_value();
}

std::optional<size_t> encrypt(RsaBlockType type, Exponentiation power, const RsaKey& key,
                              Bytes data, RsaBuffer& output) {
    const auto block = MutableBytes(output).first(key.n.byteCount());
    if (!pad(type, data, block) || !raise(power, key, block, block)) return {};
    return block.size();
}

// As long as the modulus.
std::optional<MutableBytes> decryptBlock(Exponentiation power, const RsaKey& key, Bytes input,
                                         RsaBuffer& output) {
    const auto block = MutableBytes(output).first(key.n.byteCount());
    if (input.size() != block.size() || !raise(power, key, input, block)) return {};
    return block;
}

std::optional<size_t> decrypt(RsaBlockType type, Exponentiation power, const RsaKey& key,
                              Bytes input, RsaBuffer& output) {
    const auto block = decryptBlock(power, key, input, output);
    return block ? unpad(type, *block) : std::nullopt;
}

}  // namespace

size_t RsaDataOffset(RsaBlockType type, Bytes block) {
    using limbs::maskIfEqual;
    if (block.size() < kMinOverhead) return 0;
    const Limb anyPadding = limbs::maskOf(type == RsaBlockType::kEncryption);
    Limb good = maskIfEqual(block[0], 0) & maskIfEqual(block[1], static_cast<Limb>(type));
    Limb inPadding = ~Limb{0};
    size_t paddingSize = 0;
    for (const uint8_t byte : block.subspan(kPaddingStart)) {
        inPadding &= ~maskIfEqual(byte, 0);
        good &= ~inPadding | anyPadding | maskIfEqual(byte, kSignaturePadding);
        paddingSize += inPadding & 1;
    }
    good &= ~inPadding & ~limbs::maskIfLess(paddingSize, kMinPadding);
    return (kPaddingStart + paddingSize + 1) & good;
}

std::optional<size_t> RsaPrivateEncrypt(const RsaKey& key, Bytes data, RsaBuffer& output) {
    return encrypt(RsaBlockType::kSignature, privatePower, key, data, output);
}

std::optional<size_t> RsaPublicDecrypt(const RsaKey& key, Bytes block, RsaBuffer& output) {
    return decrypt(RsaBlockType::kSignature, publicPower, key, block, output);
}

std::optional<size_t> RsaPublicEncrypt(const RsaKey& key, Bytes data, RsaBuffer& output) {
    return encrypt(RsaBlockType::kEncryption, publicPower, key, data, output);
}

std::optional<size_t> RsaPrivateDecrypt(const RsaKey& key, Bytes block, RsaBuffer& output) {
    return decrypt(RsaBlockType::kEncryption, privatePower, key, block, output);
}

bool RsaTakeKey(Bytes block, Bytes secret, Bytes input, MutableBytes key) {
    if (key.size() > std::min(block.size(), HmacSha256::kDigestSize)) return false;
    const Wiped<HmacSha256::Digest> standIn = HmacSha256(secret).update(input).finish();
    const size_t start = RsaDataOffset(RsaBlockType::kEncryption, block);
    const Limb taken =
        ~limbs::maskIfEqual(start, 0) & limbs::maskIfEqual(block.size() - start, key.size());
    const Bytes data = block.last(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        key[i] = static_cast<uint8_t>((data[i] & taken) | (standIn[i] & ~taken));
    }
    return true;
}

bool RsaPrivateDecryptKey(const RsaKey& key, Bytes secret, Bytes input, MutableBytes contentKey) {
    RsaBuffer buffer;
    const auto block = decryptBlock(privatePower, key, input, buffer);
    return block && RsaTakeKey(*block, secret, input, contentKey);
}

}  // namespace vrpki
