#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asn1/OctetArray.h"
#include "asn1/oids.h"

namespace vrpki {

// Makes and verifies PKCS#7 SignedData (RFC 2315) with RSA signers. One object serves one
// operation, and an output is written only on success.
class CtSignedData {
public:
    enum [[nodiscard]] Result : int{
        kOk = 0,
        kFailed = -1,
        kTooManyOwnCertificates = -60301,
        kNoSignerCertificate = -60303,
        kBadCertificate = -60304,
        kBadTbsCertificate = -60305,
        kWrongKeyUsage = -60306,
        kBadDigestInfo = -60309,
        kUnsupportedDigest = -60310,
        kUnsupportedSignature = -60311,
        kBadSignedData = -60312,
        kBadContentInfo = -60313,
        kNoContent = -60314,
        kBadSignerInfos = -60315,
        kBadSignerInfo = -60316,
        kNoCertificates = -60317,
        kSignerNotFound = -60318,
        kBadPublicKeyInfo = -60319,
        kUnsupportedPrivateKeySize = -60320,
        kEmptySignedBlock = -60321,
        kBadDigestAlgorithms = -60322,
        kBadCertificates = -60323,
        kTooManyCertificates = -60324,
        kNotASigningCertificate = -60325,
        kTooManySigners = -60326,
        kDetachedWithSeveralSigners = -60327,
        kNoSuchCertificate = -60328,
        kDigestMismatch = -60329,
        kBadPrivateKey = -60330,
        kUnsupportedVersion = -60332,
        kBadPublicKey = -60333,
        kCryptoFailed = -60334,
        kContentNotOctets = -60335,
        kBadExtensions = -60336,
        kBadExtension = -60337,
        kBadKeyUsage = -60338,
        kUnsupportedPublicKeySize = -60339,
        kKeyNotOfCertificate = -60340,  // signing: the key is not that of the signer's certificate

        // Reserved: these have a name in messages, but no operation returns them.
        kTooManyAuthenticatedAttributes = -60307,
        kTooManyUnauthenticatedAttributes = -60308,
        kBadStructure = -60331,
    };

    // The name of a code in the messages of the core functions; empty for a code without one.
    static std::string_view nameOf(int code);

    // Content that travels beside a SignedData. It is looked at only when there is none inside.
    using DetachedContent = std::optional<OctetArray>;

    // With this set, signData and verifySignedData take the content to be its own digest.
    void setHashedInput(bool hashed) { inputIsDigest_ = hashed; }

    // Signing. Private keys are RSAPrivateKeys, each that of its signer's certificate, and the
    // output is a ContentInfo. No attributes are written: a signature covers the digest of the
    // content itself.

    void setAlgorithmsAndKey(oid::Text digestOid, oid::Text signatureOid,
                             const OctetArray& privateKey);
    Result addCertificate(const OctetArray& certificate);  // at most three, the signer's first
    Result signData(const OctetArray& content, OctetArray& output, bool attached) const;

    // All else that the SignedData holds is carried over as it is.
    static Result addSigner(const OctetArray& signedData, const OctetArray& certificate,
                            oid::Text digestOid, oid::Text signatureOid,
                            const OctetArray& privateKey, OctetArray& output,
                            const DetachedContent& detached = {});

    // Wraps a signature that was made elsewhere, without looking at it.
    static Result signDataForToken(const OctetArray& content, const OctetArray& signature,
                                   const OctetArray& certificate, oid::Text digestOid,
                                   oid::Text signatureOid, OctetArray& output, bool attached);

    // Checks every signature against a certificate that travels with it. Whether that certificate
    // deserves trust is for the caller to find out.
    Result verifySignedData(const OctetArray& signedData, const DetachedContent& detached = {});

    // What a successful verification found. The certificates keep the order of the message, which
    // no signature covers: any of them may be a bystander's.
    const OctetArray& getContent() const { return content_; }
    const std::vector<OctetArray>& getCertificates() const { return certificates_; }
    int getCertificateCount() const { return static_cast<int>(certificates_.size()); }
    Result getCertificate(int index, OctetArray& certificate) const;
    int getFirstSignerIndex() const { return firstSignerIndex_; }  // among the certificates

private:
    std::string digestOid_;
    std::string signatureOid_;
    OctetArray privateKey_;
    std::vector<OctetArray> certificates_;
    OctetArray content_;
    int firstSignerIndex_ = -1;
    bool inputIsDigest_ = false;
};

}  // namespace vrpki
