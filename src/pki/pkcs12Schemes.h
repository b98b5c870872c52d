#pragma once

#include "pki/pbe.h"

// The two encryption schemes and the MAC of our PFX files, for making and parsing alike.
namespace vrpki {

struct Pkcs12Scheme {
    // Nothing when the derivation refuses the password, the salt or the count.
    std::optional<CbcCipher> cipher(std::string_view password, Bytes salt,
                                    uint32_t iterations) const;

    oid::Text oid;
    CryptoAlgorithmId algorithm;
    size_t keySize;
};

inline constexpr Pkcs12Scheme kPfxKeyScheme{oid::kPbeWithShaAnd3KeyTripleDesCbc,
                                            CryptoAlgorithmId::kTripleDes, 24};
inline constexpr Pkcs12Scheme kPfxCertScheme{oid::kPbeWithShaAnd40BitRc2Cbc,
                                             CryptoAlgorithmId::kRc2, 5};

// HMAC-SHA1 of the AuthenticatedSafe; nothing when the derivation refuses.
std::optional<OctetArray> pfxMac(std::string_view password, Bytes salt, uint32_t iterations,
                                 Bytes authenticatedSafe);

}  // namespace vrpki
