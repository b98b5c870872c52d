#pragma once

#include "asn1/OctetArray.h"
#include "crypto/primitives/BigNum.h"

namespace vrpki {

// A public key has n and e alone. A private key whose qInv is zero is used through d alone.
struct RsaKey {
    BigNum n, e, d, p, q;
    BigNum dP;    // d mod (p - 1)
    BigNum dQ;    // d mod (q - 1)
    BigNum qInv;  // 1/q mod p
};

// The modulus has exactly `bits` bits, and p > q. The exponent is odd. Fails when the random pool
// does.
std::optional<RsaKey> RsaGenerateKey(size_t bits, const BigNum& e);

// The engine's own key forms: SEQUENCE { n, e }, which is RSAPublicKey, and the SEQUENCE of all
// eight numbers, which is RSAPrivateKey without its version.

OctetArray RsaEncodePublicKey(const RsaKey& key);
OctetArray RsaEncodePrivateKey(const RsaKey& key);

// These refuse what the arithmetic cannot take: a number above 2,048 bits, an even modulus, and a
// zero prime that would be used.
std::optional<RsaKey> RsaDecodePublicKey(Bytes der);
std::optional<RsaKey> RsaDecodePrivateKey(Bytes der);

}  // namespace vrpki
