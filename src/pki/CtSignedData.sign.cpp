#include "asn1/types/extensions.h"
#include "asn1/types/pkcs1.h"
#include "pki/CtSignedData.reading.h"
#include "pki/PrivateKeyInfo.h"
#include "pki/certificateKinds.h"
#include "pki/oidFields.h"
#include "pki/signatures.h"

namespace vrpki {
namespace {

using Result = CtSignedData::Result;
using enum CtSignedData::Result;

constexpr int kVersion = 1;
constexpr size_t kMaxOwnCertificates = 3;

// Who signs, and with which algorithms.
struct Signer {
    DecodedCertificate certificate;
    oid::Text digestOid;
    oid::Text signatureOid;
};

// The certificate has a key usage, and each that it has is one of those allowed.
Result checkKeyUsage(const DecodedCertificate& certificate,
                     std::initializer_list<KeyUsage::Kind> allowed) {
    if (const Result failure = checkReadable(certificate)) return failure;
    const ExtensionList& extensions = certificate.extensions();
    if (extensions.fault() == ExtensionList::Fault::kList) return kBadExtensions;
    if (!extensions.ok()) return kBadExtension;
    for (const auto& [id, value] : extensions) {
        if (id != oid::kKeyUsage) continue;
        const auto usage = decodeAs<KeyUsage>(value);
        if (!usage) return kBadKeyUsage;
        if (std::ranges::count(allowed, usage->getUsageKind()) == 0) return kWrongKeyUsage;
    }
    return extensions.first(oid::kKeyUsage) ? kOk : kWrongKeyUsage;
}

Result replaceByDigest(OctetArray& content, oid::Text digestOid,
                       std::initializer_list<SignatureHash> offered) {
    const auto hash = hashOfDigestOid(digestOid, offered);
    if (!hash) return kUnsupportedDigest;
    content = digestOf(hash->id, content);
    return content.empty() ? kCryptoFailed : kOk;
}

// The hash that it names need not be the signer's digest algorithm.
bool isHashWithRsa(oid::Text text) {
    return text == oid::kSha1WithRsa || text == oid::kSha256WithRsa || text == oid::kMd5WithRsa;
}

// Every verifier would refuse a signature that the certificate's public key does not open.
Result sign(const Signer& signer, const OctetArray& privateKey, const OctetArray& digest,
            OctetArray& signature) {
    const auto key = decodeAs<RSAPrivateKey>(privateKey);
    if (!key) return kBadPrivateKey;
    const auto size = rsaSizeOf(key->getModulus());
    if (!size) return kUnsupportedPrivateKeySize;
    if (!isKeyOf(*key, signer.certificate)) return kKeyNotOfCertificate;
    signature = signDigest(*size, privateKey, signer.digestOid, digest);
    return signature.empty() ? kCryptoFailed : kOk;
}

OctetArray encodeDigestAlgorithm(oid::Text digestOid) {
    DigestAlgorithmIdentifier algorithm;
    algorithm.setAlgorithm(digestOid);
    return algorithm.encode();
}

OctetArray encodeSignerInfo(const Signer& signer, const OctetArray& signature) {
    SignerInfo info;
    info.setVersion(kVersion);
    info.setSid(signer.certificate.issuerAndSerialNumber());
    info.setDigestAlgorithm(signer.digestOid);
    info.setDigestEncryptionAlgorithm(signer.signatureOid);
    info.setEncryptedDigest(signature);
    return info.encode();
}

OctetArray encodeSignedData(const Signer& signer, const OctetArray& signature,
                            std::span<const OctetArray> certificates, const OctetArray& content,
                            bool attached) {
    SignedData signedData;
    signedData.setVersion(kVersion);
    signedData.setDigestAlgorithms(encodeSet({encodeDigestAlgorithm(signer.digestOid)}));
    signedData.setContentInfo(
        encodeContentInfo(oid::kData, attached ? encodeOctetString(content) : OctetArray()));
    signedData.setCertificates(encodeElement(der::kSet, certificates));
    signedData.setSignerInfos(encodeSet({encodeSignerInfo(signer, signature)}));
    return signedData.encode();
}

Result wrap(const OctetArray& signedData, OctetArray& output) {
    const OctetArray contentInfo = encodeContentInfo(oid::kSignedData, signedData);
    if (contentInfo.empty()) return kFailed;
    output = contentInfo;
    return kOk;
}

Result listDigestAlgorithm(SignedData& signedData, oid::Text digestOid) {
    if (!isWritableOid(digestOid)) return kUnsupportedDigest;
    auto algorithms = decodeAs<DigestAlgorithmIdentifiers>(signedData.getDigestAlgorithms());
    if (!algorithms) return kBadDigestAlgorithms;
    bool listed = false;
    for (const OctetArray& element : *algorithms) {
        const auto algorithm = decodeAs<AlgorithmIdentifier>(element);
        if (!algorithm) return kFailed;
        listed |= oid::startsAs(algorithm->getAlgorithm(), digestOid);
    }
    if (listed) return kOk;
    if (!algorithms->addElement(encodeDigestAlgorithm(digestOid))) return kBadDigestAlgorithms;
    signedData.setDigestAlgorithms(algorithms->encode());
    return kOk;
}

Result appendCertificate(SignedData& signedData, const OctetArray& certificate) {
    auto certificates = decodeAs<ExtendedCertificatesAndCertificates>(signedData.getCertificates());
    if (!certificates) return kBadCertificates;
    if (!certificates->addElement(certificate)) return kTooManyCertificates;
    if (ClassifyCertificate(certificate) != CertificateClass::kSigning) {
        return kNotASigningCertificate;
    }
    signedData.setCertificates(certificates->encode());
    return kOk;
}

// An added signer has a narrower choice of key usages and hashes than the first, and may also name
// its signature algorithm as plain RSA.
Result appendSignerInfo(SignedData& signedData, const Signer& signer, const OctetArray& privateKey,
                        const OctetArray& content) {
    auto signerInfos = decodeAs<SignerInfos>(signedData.getSignerInfos());
    if (!signerInfos) return kBadSignerInfos;
    if (signerInfos->getCount() == kPkcsCapacity) return kTooManySigners;

    const auto usages = {KeyUsage::Kind::kSignatureAndNonRepudiation};
    if (const Result failure = checkKeyUsage(signer.certificate, usages)) return failure;
    OctetArray digest = content;
    const auto offered = {hashes::kSha1, hashes::kSha256};
    if (const Result failure = replaceByDigest(digest, signer.digestOid, offered)) return failure;
    if (signer.signatureOid != oid::kRsaEncryption && !isHashWithRsa(signer.signatureOid)) {
        return kUnsupportedSignature;
    }
    OctetArray signature;
    if (const Result failure = sign(signer, privateKey, digest, signature)) return failure;

    signerInfos->addElement(encodeSignerInfo(signer, signature));
    signedData.setSignerInfos(signerInfos->encode());
    return kOk;
}

}  // namespace

void CtSignedData::setAlgorithmsAndKey(oid::Text digestOid, oid::Text signatureOid,
                                       const OctetArray& privateKey) {
    digestOid_ = digestOid;
    signatureOid_ = signatureOid;
    privateKey_ = privateKey;
}

Result CtSignedData::addCertificate(const OctetArray& certificate) {
    if (certificates_.size() >= kMaxOwnCertificates) return kTooManyOwnCertificates;
    certificates_.push_back(certificate);
    return kOk;
}

Result CtSignedData::signData(const OctetArray& content, OctetArray& output, bool attached) const {
    if (certificates_.empty()) return kNoSignerCertificate;
    const Signer signer{DecodedCertificate(certificates_.front()), digestOid_, signatureOid_};
    const auto usages = {KeyUsage::Kind::kSignatureAndNonRepudiation,
                         KeyUsage::Kind::kSignatureAndKeyEncipherment};
    if (const Result failure = checkKeyUsage(signer.certificate, usages)) return failure;

    if (!fitsAlgorithmField(digestOid_) || !isWritableOid(digestOid_)) return kUnsupportedDigest;
    OctetArray digest = content;
    if (!inputIsDigest_) {
        const auto offered = {hashes::kSha1, hashes::kMd5, hashes::kSha256};
        if (const Result failure = replaceByDigest(digest, digestOid_, offered)) return failure;
    }
    if (!isHashWithRsa(signatureOid_)) return kUnsupportedSignature;
    OctetArray signature;
    if (const Result failure = sign(signer, privateKey_, digest, signature)) return failure;
    return wrap(encodeSignedData(signer, signature, certificates_, content, attached), output);
}

Result CtSignedData::addSigner(const OctetArray& signedData, const OctetArray& certificate,
                               oid::Text digestOid, oid::Text signatureOid,
                               const OctetArray& privateKey, OctetArray& output,
                               const DetachedContent& detached) {
    auto message = unwrapSignedData(signedData);
    if (!message) return kBadSignedData;
    const auto inner = decodeAs<ContentInfo>(message->getContentInfo());
    if (!inner) return kBadContentInfo;
    OctetArray content;
    if (const Result failure = readSignedContent(*inner, detached, content)) return failure;

    const Signer signer{DecodedCertificate(certificate), digestOid, signatureOid};
    if (const Result failure = listDigestAlgorithm(*message, digestOid)) return failure;
    if (const Result failure = appendCertificate(*message, certificate)) return failure;
    if (const Result failure = appendSignerInfo(*message, signer, privateKey, content)) {
        return failure;
    }
    message->setVersion(kVersion);
    return wrap(message->encode(), output);
}

Result CtSignedData::signDataForToken(const OctetArray& content, const OctetArray& signature,
                                      const OctetArray& certificate, oid::Text digestOid,
                                      oid::Text signatureOid, OctetArray& output, bool attached) {
    const Signer signer{DecodedCertificate(certificate), digestOid, signatureOid};
    if (const Result failure = checkReadable(signer.certificate)) return failure;
    if (!isWritableOid(digestOid)) return kUnsupportedDigest;
    if (!isWritableOid(signatureOid)) return kUnsupportedSignature;
    return wrap(encodeSignedData(signer, signature, {&certificate, 1}, content, attached), output);
}

}  // namespace vrpki
