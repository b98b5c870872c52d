#pragma once

#include "crypto/primitives/hashes.h"

namespace vrpki {

// HMAC (RFC 2104) with SHA-1. The two key blocks are hashed once, so a key-derivation loop that
// keeps one object pays two compressions for each short message.
class HmacSha1 {
public:
    static constexpr size_t kDigestSize = Sha1::kDigestSize;
    using Digest = Sha1::Digest;

    explicit HmacSha1(Bytes key);

    HmacSha1& update(Bytes data);

    // Leaves the object ready for another message under the same key.
    Digest finish();

private:
    Sha1 keyedInner_;
    Sha1 keyedOuter_;
    Sha1 running_;
};

}  // namespace vrpki
