#pragma once

#include "cmp/CertificateExchange.h"

namespace vrpki {

// The exchange for a first certificate. The client proves itself with a MAC under the code that the
// CA gave the user; nothing proves the CA, as the protection of its replies is not examined.
class ctGeneralMessage final : public CertificateExchange {
public:
    void setRefNumAndAuthCode(std::string_view referenceNumber, std::string_view authCode);

    OctetArray makeGeneralMessage() const { return makeGenm(); }
    OctetArray makeInitializationRequest();
    [[nodiscard]] bool parseInitializationResponse(const OctetArray& der);
    OctetArray makeConfirm();

private:
    OctetArray authCode_;
};

}  // namespace vrpki
