/*
 * Makes and opens RSA signatures around a DigestInfo, the structure that names a hash and holds
 * its digest. Signing hashes the data, wraps the digest and applies the private key. Checking goes
 * the other way: the public key yields the block, the block is read strictly, and its digest is
 * compared with a fresh one of the data. Failures travel as empty arrays when signing and as a
 * Fault when opening.
 */
#include "pki/signatures.h"

#include "asn1/types/pkcs1.h"
#include "crypto/CryptoAsymmetric.h"
#include "crypto/CryptoHash.h"

namespace vrpki {
namespace {

using Fault = SignedDigest::Fault;

// The member pointer selects which of the two identifiers is compared, so one loop serves both
// public lookups. The first match wins, so the order of the offered hashes matters if one
// identifier begins like another.
std::optional<SignatureHash> findHash(oid::Text text, oid::Text SignatureHash::*identifier,
                                      std::initializer_list<SignatureHash> offered,
                                      OidMatch match) {
    for (const SignatureHash& hash : offered) {
        const oid::Text known = hash.*identifier;
        if (match == OidMatch::kWhole ? text == known : oid::startsAs(text, known)) return hash;
    }
    return {};
}

// The decoders pass over much: long lengths, padded identifiers, parameters, further elements.
// So the block counts only if writing down what they found gives the same bytes again.
SignedDigest readDigestInfo(const OctetArray& block) {
    const DigestInfo info(block);
    std::string digestOid = info.getDigestAlgorithm();
    // The constructor gives no result to test, so a missing identifier is the sign that the block
    // was no DigestInfo.
    if (digestOid.empty()) return {Fault::kNoDigestInfo};

    const OctetArray identifier = encodeOid(digestOid);
    const OctetArray digest = encodeOctetString(info.getDigest());
    // The empty array adds no bytes to the sequence and so stands for absent parameters. With
    // SHA-256 the two accepted blocks have 51 bytes with NULL and 49 without.
    for (const OctetArray& parameters : {encodeNull(), OctetArray()}) {
        if (block == encodeSequence({encodeSequence({identifier, parameters}), digest})) {
            return {Fault::kNone, std::move(digestOid), info.getDigest()};
        }
    }
    return {Fault::kNoDigestInfo};
}

}  // namespace

std::optional<SignatureHash> hashOfDigestOid(oid::Text text,
                                             std::initializer_list<SignatureHash> offered,
                                             OidMatch match) {
    return findHash(text, &SignatureHash::digestOid, offered, match);
}

std::optional<SignatureHash> hashOfSignatureOid(oid::Text text,
                                                std::initializer_list<SignatureHash> offered,
                                                OidMatch match) {
    return findHash(text, &SignatureHash::signatureOid, offered, match);
}

OctetArray digestOf(CryptoAlgorithmId hash, const OctetArray& data) {
    OctetArray digest;
    return CryptoHash().digest(hash, data, digest) ? digest : OctetArray();
}

std::optional<CryptoAlgorithmId> rsaSizeOf(Bytes modulus) {
    const auto hasBits = [&](size_t bits) {
        // DER puts a zero byte before a modulus whose top bit is set, so RSA-2048 shows as 257
        // bytes, or as 256 without it. Other sizes, such as the 192 bytes of a 1536-bit key, give
        // nothing.
        return modulus.size() == bits / 8 || modulus.size() == bits / 8 + 1;
    };
    if (hasBits(1024)) return CryptoAlgorithmId::kRsa1024;
    if (hasBits(2048)) return CryptoAlgorithmId::kRsa2048;
    return {};
}

OctetArray encodeDigestInfo(oid::Text digestOid, const OctetArray& digest) {
    DigestInfo info;
    info.setDigestAlgorithm(digestOid);
    info.setDigest(digest);
    return info.encode();
}

OctetArray signDigest(CryptoAlgorithmId rsaSize, const OctetArray& privateKey, oid::Text digestOid,
                      const OctetArray& digest) {
    // signMessage relies on this: digestOf gives an empty digest when hashing fails, and without
    // the test a DigestInfo around nothing would be signed.
    if (digest.empty()) return {};
    OctetArray signature;
    const bool made = CryptoAsymmetric().encrypt(rsaSize, CryptoKeyType::kPrivate, privateKey,
                                                 encodeDigestInfo(digestOid, digest), signature);
    return made ? signature : OctetArray();
}

OctetArray signMessage(CryptoAlgorithmId rsaSize, const OctetArray& privateKey,
                       const SignatureHash& hash, const OctetArray& data) {
    return signDigest(rsaSize, privateKey, hash.digestOid, digestOf(hash.id, data));
}

SignedDigest openSignature(const OctetArray& publicKey, const OctetArray& signature) {
    // The key is decoded here only to learn its size. The other overload gets the same DER again.
    const auto key = decodeAs<RSAPublicKey>(publicKey);
    if (!key) return {Fault::kNoRsaPublicKey};
    const auto rsaSize = rsaSizeOf(key->getModulus());
    if (!rsaSize) return {Fault::kKeySize};
    return openSignature(*rsaSize, publicKey, signature);
}

SignedDigest openSignature(CryptoAlgorithmId rsaSize, const OctetArray& publicKey,
                           const OctetArray& signature) {
    OctetArray block;
    if (!CryptoAsymmetric().decrypt(rsaSize, CryptoKeyType::kPublic, publicKey, signature, block)) {
        return {Fault::kRsaFailed};
    }
    // An empty block is told apart from a failed RSA operation, so the caller can see that the key
    // was applied.
    return block.empty() ? SignedDigest{Fault::kEmptyBlock} : readDigestInfo(block);
}

bool signs(const SignedDigest& opened, const OctetArray& data,
           std::initializer_list<SignatureHash> offered, OidMatch match) {
    // The signature names its hash, but the caller limits the choice: one that names MD5 where
    // only SHA-256 is offered finds no hash and fails before the data is hashed.
    const auto hash = hashOfDigestOid(opened.digestOid, offered, match);
    return hash && opened.matches(digestOf(hash->id, data));
}

}  // namespace vrpki
