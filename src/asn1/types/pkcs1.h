#pragma once

#include "asn1/types/common.h"

// PKCS#1 (RFC 3447). These decoders check the number of fields alone; a field of the wrong type
// stays empty. Numbers are content bytes, so a leading 00 stays.
namespace vrpki {

class Digest : public asnOctetString {};

// DigestInfo ::= SEQUENCE { digestAlgorithm DigestAlgorithmIdentifier, digest Digest }
class DigestInfo {
public:
    DigestInfo() = default;
    explicit DigestInfo(const OctetArray& der) { decode(der); }

    int decode(const OctetArray& der) { return decodeLeniently(der, digestAlgorithm_, digest_); }
    OctetArray encode() const;

    std::string getDigestAlgorithm() const { return digestAlgorithm_.getAlgorithm(); }
    void setDigestAlgorithm(std::string_view oid) { digestAlgorithm_.setAlgorithm(oid); }
    const OctetArray& getDigest() const { return digest_.getValue(); }
    void setDigest(const OctetArray& digest) { digest_.setValue(digest); }

private:
    DigestAlgorithmIdentifier digestAlgorithm_;
    Digest digest_;
};

// RSAPrivateKey ::= SEQUENCE {
//     version, modulus, publicExponent, privateExponent, prime1, prime2,
//     exponent1, exponent2, coefficient }  -- all INTEGER
class RSAPrivateKey {
public:
    RSAPrivateKey() = default;
    explicit RSAPrivateKey(const OctetArray& der) { decode(der); }

    int decode(const OctetArray& der);

    const OctetArray& getVersion() const { return numbers_[0].getValue(); }
    const OctetArray& getModulus() const { return numbers_[1].getValue(); }
    const OctetArray& getPublicExponent() const { return numbers_[2].getValue(); }
    const OctetArray& getPrivateExponent() const { return numbers_[3].getValue(); }
    const OctetArray& getPrime1() const { return numbers_[4].getValue(); }
    const OctetArray& getPrime2() const { return numbers_[5].getValue(); }
    const OctetArray& getExponent1() const { return numbers_[6].getValue(); }
    const OctetArray& getExponent2() const { return numbers_[7].getValue(); }
    const OctetArray& getCoefficient() const { return numbers_[8].getValue(); }

private:
    static constexpr int kFieldCount = 9;

    std::array<asnInteger, kFieldCount> numbers_;
};

// RSAPublicKey ::= SEQUENCE { modulus INTEGER, publicExponent INTEGER }
class RSAPublicKey {
public:
    RSAPublicKey() = default;
    explicit RSAPublicKey(const OctetArray& der) { decode(der); }

    int decode(const OctetArray& der) { return decodeLeniently(der, modulus_, publicExponent_); }
    OctetArray encode() const;

    const OctetArray& getModulus() const { return modulus_.getValue(); }
    void setModulus(const OctetArray& content) { modulus_.setValue(content); }
    const OctetArray& getPublicExponent() const { return publicExponent_.getValue(); }
    void setPublicExponent(const OctetArray& content) { publicExponent_.setValue(content); }

private:
    asnInteger modulus_;
    asnInteger publicExponent_;
};

}  // namespace vrpki
