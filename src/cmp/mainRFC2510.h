#pragma once

#include <string>

#include "asn1/oids.h"
#include "cmp/ctGeneralMessage.h"
#include "cmp/ctUpDate.h"

namespace vrpki {

// What an issue or a renewal yields. The keys are EncryptedPrivateKeyInfos that hold R.
struct CmpResultBuffers {
    OctetArray signCert;
    OctetArray signPri;
    OctetArray kmCert;
    OctetArray kmPri;
    OctetArray caPubs;
};

// Runs one issue, renewal or revocation over a connection of its own, which it closes on every
// path. Each returns 0 or a code of <vrpki/cmp.h>; the results are of use only after a 0.
class mainRFC2510 {
public:
    void setServerAddress(std::string_view host, uint16_t port);
    void setIdn(std::string_view identityNumber) { identityNumber_ = OctetArray(identityNumber); }

    // For new keys under the NPKI SEED scheme.
    void setPBEParameter(const OctetArray& salt, int iterationCount);

    // `keyScheme` is the NPKI SEED scheme, or a cipher for PBES2. An issue that cannot connect
    // returns the negative result of connectServer.
    [[nodiscard]] int issueCertificate(std::string_view referenceNumber, std::string_view authCode,
                                       std::string_view password, oid::Text keyScheme);
    [[nodiscard]] int renewCertificate(const OctetArray& certificate,
                                       const OctetArray& encryptedKey, std::string_view password,
                                       oid::Text keyScheme);
    [[nodiscard]] int revokeCertificate(const OctetArray& certificate,
                                        const OctetArray& kmCertificate,
                                        const OctetArray& encryptedKey, std::string_view password,
                                        std::string_view reason);

    const OctetArray& getSignCert() const { return results_.signCert; }
    const OctetArray& getSignPri() const { return results_.signPri; }
    const OctetArray& getKmCert() const { return results_.kmCert; }
    const OctetArray& getKmPri() const { return results_.kmPri; }
    const OctetArray& getCaPubs() const { return results_.caPubs; }

    // Many failures leave none.
    const std::string& getErrorText() const { return errorText_; }

private:
    class Connection;

    int fail(int code, std::string_view text);

    int issue(const Connection& ca, ctGeneralMessage& exchange);
    int renew(const Connection& ca, ctUpDate& exchange);
    template <class Exchange>
    int finish(const Connection& ca, Exchange& exchange, std::string_view password,
               oid::Text keyScheme);
    bool encryptKey(const OctetArray& keyInfo, std::string_view password, oid::Text keyScheme,
                    OctetArray& output) const;

    std::string host_;
    uint16_t port_ = 0;
    OctetArray identityNumber_;
    OctetArray salt_;
    int iterationCount_ = 0;
    CmpResultBuffers results_;
    std::string errorText_;
};

}  // namespace vrpki
