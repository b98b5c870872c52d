/*
 * Derives the keys of a PFX file from its password, with a different key identifier for the cipher
 * key, the IV and the MAC key, so that one password and salt give unrelated bytes for each.
 */
#include "pki/pkcs12Schemes.h"

#include "crypto/primitives/Hmac.h"
#include "pki/keyDerivation.h"

namespace vrpki {

std::optional<CbcCipher> Pkcs12Scheme::cipher(std::string_view password, Bytes salt,
                                              uint32_t iterations) const {
    // Triple DES and RC2 both work on blocks of 8 bytes.
    constexpr size_t kIvSize = 8;
    const OctetArray key = Pkcs12DeriveKey(Pkcs12KeyId::kKey, password, salt, iterations, keySize);
    // One check covers the IV too: its derivation gets the same password, salt and count, and the
    // refusal depends on nothing else.
    if (key.empty()) return {};
    return CbcCipher{algorithm, key,
                     Pkcs12DeriveKey(Pkcs12KeyId::kIv, password, salt, iterations, kIvSize)};
}

std::optional<OctetArray> pfxMac(std::string_view password, Bytes salt, uint32_t iterations,
                                 Bytes authenticatedSafe) {
    const OctetArray key =
        Pkcs12DeriveKey(Pkcs12KeyId::kMacKey, password, salt, iterations, HmacSha1::kDigestSize);
    if (key.empty()) return {};
    return OctetArray(HmacSha1(key).update(authenticatedSafe).finish());
}

}  // namespace vrpki
