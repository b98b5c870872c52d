#pragma once

#include "cmp/CaParameterSet.h"
#include "cmp/headers.h"
#include "cmp/messages/responses.h"
#include "pki/certificates.h"

namespace vrpki {

// What an issue and a renewal share. Either runs once through these messages:
//
//   genm      -> genp      the CA's certificates and its parameters
//   ir or kur -> ip or kup certificates for one or two new key pairs
//   conf
//
// An exchange turns requests into DER and reads replies from DER; it knows no socket. A request
// that could not be made in every part is empty. A reply that is not accepted may leave a text.
class CertificateExchange {
public:
    void setIdn(std::string_view identityNumber) { identityNumber_ = OctetArray(identityNumber); }

    // The protection of a genp is not examined.
    [[nodiscard]] bool parseGeneralResponse(const OctetArray& der);
    bool parseCaParameters();

    // The private keys are the DER of an RSAPrivateKey, not encrypted.
    const OctetArray& getSignCert() const { return signing_.certificate; }
    const OctetArray& getSignPri() const { return signing_.privateKey; }
    const OctetArray& getKmCert() const { return km_.certificate; }
    const OctetArray& getKmPri() const { return km_.privateKey; }
    const OctetArray& getCaPubs() const { return caPubs_; }
    const OctetArray& getRandom() const { return randomNum_; }
    const std::string& getErrorText() const { return errorText_; }

protected:
    enum class TextForm { kAsSent, kCp949 };

    struct RequestTerms {
        stPKIBody::Type type;
        CryptoAlgorithmId keySize;
        std::string proofAlgorithm;
        OctetArray controls;
    };

    ~CertificateExchange() = default;

    static bool hasRsaKey(const DecodedCertificate& certificate);

    OctetArray makeGenm() const;

    // Makes the new keys and R, and gives the header its time and nonce.
    std::optional<stPKIBody> makeRequestBody(const RequestTerms& terms);
    static stPKIBody makeConfirmBody();

    // Checks the nonce that the CA echoes, and takes the one that the next request will echo.
    [[nodiscard]] bool acceptHeader(const OctetArray& der);

    // Nothing for an error message, whose text it keeps.
    std::optional<stCertRepMessage> readCertRep(const OctetArray& body, TextForm form);
    [[nodiscard]] bool acceptCertificates(const stCertRepMessage& content, TextForm form);

    // Whether an error message in place of the genp has a text to pass on.
    virtual bool explainsRefusal(const stPKIStatusInfo&) const { return true; }

    stPKIHeader header_ = blankHeader();  // each request keeps the fields of the one before
    CaParameterSet parameters_;
    OctetArray signerCertificate_;  // from the genp, as is the next
    OctetArray caCertificate_;
    OctetArray kmSymmetricKey_;  // the key under which the key-management certificate came

private:
    struct NewPair {
        OctetArray privateKey;
        OctetArray publicKey;
        OctetArray certificate;
    };

    static std::optional<stPKIStatusInfo> statusOfError(const stPKIBody& body);
    void keepErrorText(const stPKIStatusInfo& status, TextForm form);

    bool followNonces(const stPKIHeader& reply);
    bool readCaCertificates(const OctetArray& content);

    bool stampHeader();
    OctetArray makeRegInfo();
    static OctetArray requestPair(NewPair& pair, int id, const RequestTerms& terms,
                                  const OctetArray& controls, const OctetArray& regInfo);

    // Only a certificate for the pair's own public key.
    static bool keepCertificate(NewPair& pair, const OctetArray& der);
    bool acceptSigningCertificate(const OctetArray& der, TextForm form);
    bool acceptKmCertificate(const OctetArray& der);
    void decryptKmCertificate(const stEncryptedValue& encrypted);

    OctetArray identityNumber_;
    OctetArray senderNonce_;
    OctetArray randomNum_;
    NewPair signing_;
    NewPair km_;
    OctetArray caPubs_;
    std::string errorText_;
};

}  // namespace vrpki
