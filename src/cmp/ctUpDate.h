#pragma once

#include "cmp/CertificateExchange.h"

namespace vrpki {

// The exchange that renews a certificate. The client signs with the old key. The kup must be signed
// too, but its signer is whoever the genp or the kup itself names, which proves nothing of the CA.
class ctUpDate final : public CertificateExchange {
public:
    // The key is the DER of an RSAPrivateKey.
    void setOldCertAndKey(const OctetArray& certificate, const OctetArray& privateKey);

    OctetArray makeGeneralMessage();
    OctetArray makeKeyUpdateRequest();
    [[nodiscard]] bool parseKeyUpdateResponse(const OctetArray& der);
    OctetArray makeConfirm();

private:
    bool explainsRefusal(const stPKIStatusInfo& status) const override {
        return status.isRefused();
    }

    std::string oldAlgorithm() const { return old_.certificate().getSignatureAlgorithm(); }

    DecodedCertificate old_{{}};
    OctetArray oldKey_;
};

}  // namespace vrpki
