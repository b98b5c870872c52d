#pragma once

#include "crypto/primitives/hashes.h"

namespace vrpki {

// HMAC (RFC 2104) over one of our hashes. The two key blocks are hashed once, so a key-derivation
// loop that keeps one object pays two compressions for each short message.
template <class Hash>
class Hmac {
public:
    static constexpr size_t kDigestSize = Hash::kDigestSize;
    using Digest = typename Hash::Digest;

    explicit Hmac(Bytes key);

    Hmac& update(Bytes data);

    // Leaves the object ready for another message under the same key.
    Digest finish();

private:
    Hash keyedInner_;
    Hash keyedOuter_;
    Hash running_;
};

extern template class Hmac<Sha1>;
extern template class Hmac<Sha256>;

using HmacSha1 = Hmac<Sha1>;
using HmacSha256 = Hmac<Sha256>;

}  // namespace vrpki
