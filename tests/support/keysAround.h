#pragma once

#include "pki/keyDerivation.h"
#include "pki/pbe.h"
#include "pki/signatures.h"
#include "support/testPki.h"

// For the tests that reach below the public functions.
namespace vrpki::test {

// A key of the NPKI scheme, with the salt "saltsalt" and 1024 iterations, around any plaintext:
// one that the library would refuse to make.
inline OctetArray npkiKeyAround(const OctetArray& plaintext,
                                std::string_view password = kKeyPassword) {
    constexpr uint32_t kIterations = 1024;
    const OctetArray salt("saltsalt");
    const OctetArray derived = Pbkdf1Sha1(asBytes(password), salt, kIterations);
    const OctetArray ivSeed = derived.slice(derived.bytes().subspan(16));
    const CbcCipher cipher{CryptoAlgorithmId::kSeed, derived,
                           vrpki::digestOf(CryptoAlgorithmId::kSha1, ivSeed)};
    return encodeEncryptedPrivateKeyInfo(oid::kPbeWithSha1AndSeedCbc,
                                         encodePbeParameter(salt, kIterations),
                                         cipher.encrypt(plaintext).value_or(OctetArray()));
}

}  // namespace vrpki::test
