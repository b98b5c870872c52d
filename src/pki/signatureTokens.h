#pragma once

#include <string>

#include "asn1/strings.h"
#include "asn1/values.h"

// Signed token lists: the SHA-1 digests of named pieces of data under one signature. The library
// checks them and never writes one.
namespace vrpki {

// SignatureValue ::= SEQUENCE {
//     content SEQUENCE OF SignatureToken, signatureAlgorithm AlgorithmIdentifier,
//     signer IssuerAndSerialNumber, signature OCTET STRING }  -- over the DER of content
class stSignatureValue {
public:
    int decode(const OctetArray& der);

    const OctetArray& getContent() const { return content_; }
    const OctetArray& getSignatureAlgorithm() const { return signatureAlgorithm_; }
    const OctetArray& getSigner() const { return signer_; }
    const OctetArray& getSignature() const { return signature_.getValue(); }

private:
    OctetArray content_;
    OctetArray signatureAlgorithm_;
    OctetArray signer_;
    asnOctetString signature_;
};

// SignatureToken ::= SEQUENCE {
//     name PrintableString, hashAlgorithm AlgorithmIdentifier, hashValue OCTET STRING }
class stSignatureToken {
public:
    int decode(const OctetArray& der);

    std::string getName() const { return name_.getStringValue(); }
    const OctetArray& getHashAlgorithm() const { return hashAlgorithm_; }
    const OctetArray& getHashValue() const { return hashValue_.getValue(); }

private:
    asnPrintableString name_;
    OctetArray hashAlgorithm_;
    asnOctetString hashValue_;
};

class ctSignatureValue {
public:
    enum [[nodiscard]] Result : int{
        kOk = 0,
        kEmptyCertificate = 0x3000002,
        kEmptySignedList = 0x3000003,
        kBadCertificate = 0x3000004,
        kBadTbsCertificate = 0x3000005,
        kBadSignedList = 0x3000006,
        kOtherSigner = 0x3000007,
        kBadSignatureAlgorithm = 0x3000008,
        kRsaFailed = 0x3000009,
        kBadDigestInfo = 0x300000a,
        kHashingFailed = 0x300000b,
        kDigestMismatch = 0x300000c,
        kUnsupportedSignature = 0x300000d,
    };

    // Hands out the token list if it is signed with SHA-1 and the certificate's RSA-2048 key.
    static Result verifySignatureValue(const OctetArray& certificate, const OctetArray& signedList,
                                       OctetArray& tokenList);
};

// Both checks are for a token list that ctSignatureValue handed out.
class ctSignatureToken {
public:
    enum [[nodiscard]] Result : int{
        kOk = 0,
        kEmptyList = 0x300000e,
        kEmptyData = 0x300000f,
        kBadList = 0x3000010,
        kBadToken = 0x3000011,
        kBadHashAlgorithm = 0x3000012,
        kDigestMismatch = 0x3000013,
        kUnsupportedHash = 0x3000014,
        kNoSuchToken = 0x3000015,
        kNameNotAllowed = 0x3000016,
    };

    // The first token of that name decides.
    static Result verifyToken(const OctetArray& tokenList, std::string_view name,
                              const OctetArray& data);

    // Every token's name occurs somewhere in the text, if only as a part of a longer name.
    static Result checkTokenNames(const OctetArray& tokenList, std::string_view allowedNames);
};

}  // namespace vrpki
