#pragma once

#include "support/derPaths.h"
#include "support/testPki.h"

// The files in tests/data/keys/, and where things are in an EncryptedPrivateKeyInfo.
namespace vrpki::test {

inline Blob keysFile(const std::string& name) {
    return fixture("keys/" + name);
}

// The CA certificates as they come out of a PFX.
inline Blob rootAndCa() {
    return tlv(0x30, {pkiFile("root.der"), pkiFile("ca.der")});
}

inline const Path kScheme = {0, 0};
inline const Path kSchemeParameters = {0, 1};
inline const Path kPbeSalt = kSchemeParameters / 0;
inline const Path kPbeCount = kSchemeParameters / 1;
inline const Path kPbkdf2 = kSchemeParameters / 0;
inline const Path kPbes2Cipher = kSchemeParameters / 1;

// Identifiers and counts, in DER.
inline const Blob kNpkiSeedOid = unhex("0608 2a831a8c9a44010f");
inline const Blob kSeedCbcOid = unhex("0608 2a831a8c9a440104");
inline const Blob kPbes2Oid = unhex("0609 2a864886f70d01050d");
inline const Blob kForeignOid = unhex("0602 2a03");
inline const Blob kStandardCount = unhex("0202 0400");
inline const Blob kTenMillionAndOne = unhex("0204 00989681");

}  // namespace vrpki::test
