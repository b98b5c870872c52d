#pragma once

#include "asn1/OctetArray.h"

namespace vrpki {

// Encrypts the holder's virtual ID and R for the CA that is asked for a certificate.
class CtEncrypedVID {
public:
    enum Result : int {
        kOk = 0,
        kUnsupportedAlgorithm = -1,
        kCryptoFailed = -63205,
    };

    // Makes the DER of an EncryptedVID, with rsaEncryption and SHA-1 alone. `recipient` is the
    // IssuerAndSerialNumber of the CA certificate whose RSAPublicKey is `publicKey`.
    [[nodiscard]] static Result makeEncryptedVid(std::string_view identityNumber,
                                                 const OctetArray& randomNum,
                                                 const OctetArray& recipient,
                                                 const OctetArray& publicKey,
                                                 std::string_view encryptionOid,
                                                 std::string_view hashOid, OctetArray& output);
};

}  // namespace vrpki
