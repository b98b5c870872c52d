#pragma once

#include "asn1/OctetArray.h"

// Keys from passwords, all with SHA-1. A count of 0 works as 1, and a refusal gives no bytes.
namespace vrpki {

// Counts come from files, and a hostile one must not keep the caller busy for hours. Every
// derivation refuses more than this.
inline constexpr uint32_t kMaxIterationCount = 10'000'000;

// PBKDF1 (RFC 2898, 5.1): all 20 bytes.
OctetArray Pbkdf1Sha1(Bytes password, Bytes salt, uint32_t iterations);

// PBKDF2 (RFC 2898, 5.2), with a salt of at most 96 bytes.
OctetArray Pbkdf2HmacSha1(Bytes password, Bytes salt, uint32_t iterations, size_t size);

enum class Pkcs12KeyId : uint8_t { kKey = 1, kIv = 2, kMacKey = 3 };

// Each byte of the password becomes one code unit, whatever its code page; a zero unit ends it.
OctetArray Pkcs12PasswordToBmp(std::string_view password);

// The derivation of PKCS#12 (RFC 7292, B.2). Salt and password together fill at most three blocks
// of 64 bytes, which with any usual salt allows passwords of 63 characters.
OctetArray Pkcs12DeriveKeyBmp(Bytes bmpPassword, Bytes salt, Pkcs12KeyId id, uint32_t iterations,
                              size_t size);

inline OctetArray Pkcs12DeriveKey(Pkcs12KeyId id, std::string_view password, Bytes salt,
                                  uint32_t iterations, size_t size) {
    return Pkcs12DeriveKeyBmp(Pkcs12PasswordToBmp(password), salt, id, iterations, size);
}

}  // namespace vrpki
