/*
 * Stretches passwords into key bytes. PBKDF1 and the PKCS#12 derivation share one iterated hash,
 * while PBKDF2 chains an HMAC that is keyed with the password. The two that give a chosen size
 * write digest after digest into the room that is left and stop when none is. Limits are checked
 * before any output is made.
 */
#include "pki/keyDerivation.h"

#include "crypto/primitives/Hmac.h"

namespace vrpki {
namespace {

constexpr size_t kMaxPbkdf2SaltSize = 96;
constexpr size_t kBlockSize = Sha1::kBlockSize;
constexpr size_t kMaxPkcs12Blocks = 3;

using SecretDigest = Wiped<Sha1::Digest>;

// The hash of the two parts, and of that hash again, `iterations` times in all.
SecretDigest iteratedHash(Bytes first, Bytes second, uint32_t iterations) {
    // One object serves all rounds, which relies on finish() leaving it ready for a new message.
    // The first hash counts as a round, so the loop starts at 1.
    Sha1 hash;
    SecretDigest digest = hash.update(first).update(second).finish();
    for (uint32_t i = 1; i < iterations; ++i) digest = hash.update(digest).finish();
    return digest;
}

// The first link is the HMAC of the salt and the big-endian index, and each later link is the HMAC
// of the one before. The block is the XOR of all links, so every round must be computed to know
// it.
SecretDigest pbkdf2Block(HmacSha1& prf, Bytes salt, uint32_t index, uint32_t iterations) {
    std::array<uint8_t, sizeof index> indexBytes;
    storeBigEndian(indexBytes.data(), index);
    SecretDigest link = prf.update(salt).update(indexBytes).finish();
    SecretDigest sum = link;
    for (uint32_t i = 1; i < iterations; ++i) {
        link = prf.update(link).finish();
        for (size_t j = 0; j < sum.size(); ++j) sum[j] ^= link[j];
    }
    return sum;
}

// Writes as much of the digest as fits; returns the room that is left.
MutableBytes emit(const SecretDigest& digest, MutableBytes room) {
    const size_t size = std::min(digest.size(), room.size());
    std::copy_n(digest.begin(), size, room.begin());
    return room.subspan(size);
}

// Rounds up to a multiple of 64: 0 stays 0, 8 gives 64, 64 stays 64 and 65 gives 128.
size_t wholeBlocks(size_t size) {
    return (size + kBlockSize - 1) / kBlockSize * kBlockSize;
}

void fillByRepeating(MutableBytes room, Bytes pattern) {
    // An empty pattern is allowed only with an empty room, where the modulo is never reached.
    // wholeBlocks(0) being 0 ensures that.
    for (size_t i = 0; i < room.size(); ++i) room[i] = pattern[i % pattern.size()];
}

// To each block adds the repeated digest and one, as big-endian numbers that wrap around.
void addToBlocks(MutableBytes blocks, const SecretDigest& digest) {
    for (; !blocks.empty(); blocks = blocks.subspan(kBlockSize)) {
        // Starting the carry at 1 adds the "one". A step adds at most 255 + 255 + 1 = 511, so the
        // shift leaves 0 or 1. For example, ff + 01 + 1 = 101 hex stores 01 and carries 1. What is
        // left after the first byte of a block is dropped.
        unsigned carry = 1;
        for (size_t i = kBlockSize; i-- > 0; carry >>= 8) {
            carry += blocks[i] + digest[i % digest.size()];
            blocks[i] = static_cast<uint8_t>(carry);
        }
    }
}

}  // namespace

OctetArray Pbkdf1Sha1(Bytes password, Bytes salt, uint32_t iterations) {
    if (iterations > kMaxIterationCount) return {};
    return OctetArray(iteratedHash(password, salt, iterations));
}

OctetArray Pbkdf2HmacSha1(Bytes password, Bytes salt, uint32_t iterations, size_t size) {
    if (iterations > kMaxIterationCount || salt.size() > kMaxPbkdf2SaltSize) return {};
    HmacSha1 prf(password);
    return OctetArray::build(size, [&](MutableBytes key) {
        // Block numbers start at 1, as the standard demands. A size of 50 takes three blocks, and
        // the last gives only 10 of its 20 bytes.
        for (uint32_t index = 1; !key.empty(); ++index) {
            key = emit(pbkdf2Block(prf, salt, index, iterations), key);
        }
    });
}

OctetArray Pkcs12PasswordToBmp(std::string_view password) {
    return OctetArray::build(2 * password.size() + 2, [&](MutableBytes bmp) {
        // The zeros serve as the high bytes and as the final unit: "ab" becomes 00 61 00 62 00 00.
        std::ranges::fill(bmp, 0);
        for (size_t i = 0; i < password.size(); ++i) bmp[2 * i + 1] = asBytes(password)[i];
    });
}

OctetArray Pkcs12DeriveKeyBmp(Bytes bmpPassword, Bytes salt, Pkcs12KeyId id, uint32_t iterations,
                              size_t size) {
    Wiped<std::array<uint8_t, kMaxPkcs12Blocks * kBlockSize>> room;
    const size_t saltPart = wholeBlocks(salt.size());
    const size_t passwordPart = wholeBlocks(bmpPassword.size());
    if (iterations > kMaxIterationCount || saltPart + passwordPart > room.size()) return {};

    const MutableBytes blocks(room.data(), saltPart + passwordPart);
    fillByRepeating(blocks.first(saltPart), salt);
    fillByRepeating(blocks.last(passwordPart), bmpPassword);
    std::array<uint8_t, kBlockSize> diversifier;
    diversifier.fill(static_cast<uint8_t>(id));

    return OctetArray::build(size, [&](MutableBytes key) {
        while (!key.empty()) {
            const SecretDigest digest = iteratedHash(diversifier, blocks, iterations);
            key = emit(digest, key);
            // Changes the input of the next digest. Without this step every 20 bytes of a longer
            // key would be the same.
            addToBlocks(blocks, digest);
        }
    });
}

}  // namespace vrpki
