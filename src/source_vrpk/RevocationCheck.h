#pragma once

#include "pki/CtCertificateList.h"
#include "source_vrpk/CoreCall.h"

namespace vrpki {

// What a CRL says of a certificate at the present moment, and how the verifiers report it.
class [[nodiscard]] RevocationCheck {
public:
    RevocationCheck(const DecodedCertificate& certificate, const OctetArray& crl,
                    const DecodedCertificate& ca);

    // False when the CRL could not be used for this certificate.
    bool isConclusive() const { return result_ == CtCertificateList::kNotRevoked || reason_ != 0; }

    // As it is shown; empty unless the certificate is listed.
    const std::string& date() const { return date_; }

    // 0 for a certificate that a usable CRL does not list. Anything else counts as a revocation.
    [[nodiscard]] uint32_t report(CoreCall& call,
                                  SourceLocation where = SourceLocation::current()) const;

private:
    int reason_ = 0;
    int result_;
    std::string date_;
};

}  // namespace vrpki
