#pragma once

#include "asn1/der.h"
#include "support/octets.h"
#include "support/rsa.h"

// The vectors of tests/data/rsa/ as the engine takes them.
namespace vrpki::test {

struct Vector {
    OctetArray privateKey, publicKey, message, block;
};

inline std::vector<Vector> readVectors(const std::string& name) {
    std::vector<Vector> vectors;
    for (const RsaVector& line : rsaVectors(name)) {
        vectors.push_back({OctetArray(line.privateKey), OctetArray(line.publicKey),
                           OctetArray(line.message), OctetArray(line.block)});
    }
    return vectors;
}

// The engine's form of an RSAPrivateKey.
inline Blob withoutVersion(Bytes privateKey) {
    return tlv(der::kSequence, {blob(der::read(privateKey)->content.subspan(3))});
}

}  // namespace vrpki::test
