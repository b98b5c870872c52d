#pragma once

#include "asn1/OctetArray.h"
#include "crypto/algorithms.h"

namespace vrpki {

// The part of a message that its protection covers, and the password-based MAC over it.
class ctPKIProtection {
public:
    enum Result : int { kMatch = 0, kMismatch = -1, kUnsupportedAlgorithm = -2 };

    void setSecret(const OctetArray& secret) { secret_ = secret; }
    void setSaltAndIteration(const OctetArray& salt, int iterationCount);
    void setHashAlgorithm(CryptoAlgorithmId hash) { hash_ = hash; }
    void setMacAlgorithm(CryptoAlgorithmId mac) { mac_ = mac; }

    // ProtectedPart ::= SEQUENCE { header PKIHeader, body PKIBody }
    void makeProtectedPart(const OctetArray& header, const OctetArray& body);
    const OctetArray& getProtectedPart() const { return protectedPart_; }

    // A BIT STRING of the first eight bytes of an HMAC-SHA1 or a DES MAC, whose key comes from the
    // salt followed by the secret. Empty on failure.
    OctetArray generateMAC() const;

    // Not the counterpart of generateMAC: it takes a whole HMAC-SHA1 and nothing else, and its key
    // comes from the secret followed by the salt.
    [[nodiscard]] Result verifyMAC(const OctetArray& protection) const;

private:
    OctetArray deriveKey(const OctetArray& input) const;

    OctetArray secret_;
    OctetArray salt_;
    int iterationCount_ = 1;
    CryptoAlgorithmId hash_{};
    CryptoAlgorithmId mac_{};
    OctetArray protectedPart_;
};

}  // namespace vrpki
