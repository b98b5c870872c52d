#pragma once

#include <array>

#include "asn1/OctetArray.h"

namespace vrpki {

// The exchange that revokes a signing certificate, and with it the key-management certificate if
// there is one: an rr signed by the holder, and an rp whose protection is not examined.
class ctRevocation {
public:
    // The names of the bits 1 to 6 of ReasonFlags (RFC 5280).
    static constexpr std::array<std::string_view, 6> kReasons = {
        "keyCompromise", "cACompromise",         "affiliationChanged",
        "superseded",    "cessationOfOperation", "certificateHold",
    };

    // The key is the DER of an RSAPrivateKey.
    void setCertAndKey(const OctetArray& certificate, const OctetArray& kmCertificate,
                       const OctetArray& privateKey);

    // What an rp says, of the certificates that the rr named.
    enum class Verdict { kRefused, kRevoked, kOnlySigningRevoked };

    // An unknown reason is sent as bit 0. Empty when the request could not be made in every part.
    OctetArray makeRevocationRequest(std::string_view reason);
    [[nodiscard]] Verdict parseRevocationResponse(const OctetArray& der) const;

private:
    OctetArray certificate_;
    OctetArray kmCertificate_;
    OctetArray privateKey_;
    OctetArray senderNonce_;
};

}  // namespace vrpki
