/*
 * Computes HMAC with three hash states. Two hold the key block mixed with one pad each and stay as
 * constructed; the third runs over the message, passes through the outer state in finish and
 * returns to the inner one.
 */
#include "crypto/primitives/Hmac.h"

namespace vrpki {
namespace {

constexpr uint8_t kInnerPad = 0x36;
constexpr uint8_t kOuterPad = 0x5c;

template <class Hash>
Hash keyedHash(Bytes key, uint8_t pad) {
    // The digest of a long key fits in a block, so this recurses only once.
    if (key.size() > Hash::kBlockSize) {
        return keyedHash<Hash>(Wiped<typename Hash::Digest>(Hash::digest(key)), pad);
    }
    Wiped<std::array<uint8_t, Hash::kBlockSize>> block;
    block.fill(pad);
    // Past the key's end the pad stays as it is, as if the key were filled with zeros.
    for (size_t i = 0; i < key.size(); ++i) block[i] ^= key[i];
    return Hash().update(block);
}

}  // namespace

template <class Hash>
Hmac<Hash>::Hmac(Bytes key)
    : keyedInner_(keyedHash<Hash>(key, kInnerPad)),
      keyedOuter_(keyedHash<Hash>(key, kOuterPad)),
      running_(keyedInner_) {}

template <class Hash>
Hmac<Hash>& Hmac<Hash>::update(Bytes data) {
    running_.update(data);
    return *this;
}

template <class Hash>
typename Hmac<Hash>::Digest Hmac<Hash>::finish() {
    const Wiped<Digest> inner = running_.finish();
    running_ = keyedOuter_;
    const Digest mac = running_.update(inner).finish();
    running_ = keyedInner_;
    return mac;
}

template class Hmac<Sha1>;
template class Hmac<Sha256>;

}  // namespace vrpki
