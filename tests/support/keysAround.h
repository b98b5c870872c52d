#pragma once

#include "pki/pbe.h"
#include "support/testPki.h"

// For the tests that reach below the public functions.
namespace vrpki::test {

// A key of the NPKI scheme, with the salt "saltsalt" and 1024 iterations, around any plaintext:
// one that the library would refuse to make.
inline OctetArray npkiKeyAround(const OctetArray& plaintext,
                                std::string_view password = kKeyPassword) {
    constexpr uint32_t kIterations = 1024;
    const OctetArray salt("saltsalt");
    const auto cipher = npkiSeedCipher(asBytes(password), salt, kIterations);
    const auto ciphertext = cipher ? cipher->encrypt(plaintext) : std::nullopt;
    return encodeEncryptedPrivateKeyInfo(oid::kPbeWithSha1AndSeedCbc,
                                         encodePbeParameter(salt, kIterations),
                                         ciphertext.value_or(OctetArray()));
}

}  // namespace vrpki::test
