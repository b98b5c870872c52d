/*
 * Computes HMAC-SHA-1 by copying prepared states instead of hashing the key again. The constructor
 * absorbs the two padded key blocks, update feeds the message to the running state, and finish
 * hashes the inner digest from the outer state.
 */
#include "crypto/primitives/HmacSha1.h"

namespace vrpki {
namespace {

constexpr uint8_t kInnerPad = 0x36;
constexpr uint8_t kOuterPad = 0x5c;

Sha1 keyedHash(Bytes key, uint8_t pad) {
    if (key.size() > Sha1::kBlockSize)
        return keyedHash(Wiped<Sha1::Digest>(Sha1::digest(key)), pad);
    Wiped<std::array<uint8_t, Sha1::kBlockSize>> block;
    block.fill(pad);
    for (size_t i = 0; i < key.size(); ++i) block[i] ^= key[i];
    return Sha1().update(block);
}

}  // namespace

HmacSha1::HmacSha1(Bytes key)
    : keyedInner_(keyedHash(key, kInnerPad)),
      keyedOuter_(keyedHash(key, kOuterPad)),
      running_(keyedInner_) {}

HmacSha1& HmacSha1::update(Bytes data) {
    running_.update(data);
    return *this;
}

HmacSha1::Digest HmacSha1::finish() {
    const Wiped<Digest> inner = running_.finish();
    running_ = keyedOuter_;
    const Digest mac = running_.update(inner).finish();
    // Without this the next message would continue from the outer state and get a wrong MAC.
    running_ = keyedInner_;
    return mac;
}

}  // namespace vrpki
