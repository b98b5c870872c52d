/*
 * Verifies a PKCS#7 or CMS SignedData whose content is embedded or handed over separately.
 * verifySignedData decodes the outer layers and obtains the content, then passes each SignerInfo
 * to one SignerCheck, which finds the signer's certificate, opens the RSA signature with its key
 * and compares digests. The first failure ends the run with its code. SignerCheck carries decoded
 * certificates and content hashes from one signer to the next. The members that getCertificate
 * reads are assigned after the last signer has passed.
 */
#include <map>

#include "pki/CtSignedData.reading.h"
#include "pki/signatures.h"

namespace vrpki {
namespace {

using Result = CtSignedData::Result;
using enum CtSignedData::Result;

constexpr uint32_t kPkcs7Version = 1;
constexpr uint32_t kCmsVersion = 3;

// rsaEncryption names no hash and the other two do. In each case the hash used is that of the
// SignerInfo's digest algorithm, so this test settles the RSA scheme alone.
bool isAcceptedSignatureAlgorithm(oid::Text text) {
    return text == oid::kRsaEncryption || text == oid::kSha1WithRsa || text == oid::kSha256WithRsa;
}

// The caller tests the result as a condition, so kNone has to map to kOk, the zero value. Without
// a default label the compiler can warn about a new Fault that has no case.
Result resultOf(SignedDigest::Fault fault) {
    switch (fault) {
        case SignedDigest::Fault::kNone: return kOk;
        case SignedDigest::Fault::kNoRsaPublicKey: return kBadPublicKey;
        case SignedDigest::Fault::kKeySize: return kUnsupportedPublicKeySize;
        case SignedDigest::Fault::kEmptyBlock: return kEmptySignedBlock;
        case SignedDigest::Fault::kNoDigestInfo: return kBadDigestInfo;
        case SignedDigest::Fault::kRsaFailed: break;
    }
    return kCryptoFailed;
}

bool isMessageDigest(const OctetArray& der, const OctetArray& digest) {
    const auto attribute = decodeAs<Attribute>(der);
    if (!attribute || attribute->getType() != oid::kMessageDigest) return false;
    const auto values = decodeAs<asnSet>(attribute->getValues());
    // Of the attribute's SET of values, the first is the one compared.
    const auto value = values ? decodeAs<asnOctetString>(values->getElement(0)) : std::nullopt;
    return value && value->getValue() == digest;
}

// One matching attribute is enough. An attribute that does not decode or has another type is no
// match, and the search goes on.
bool holdsMessageDigest(const OctetArray& der, const OctetArray& digest) {
    const auto attributes = decodeAs<Attributes>(der);
    if (!attributes) return false;
    // NOLINTNEXTLINE(readability-use-anyofallof): the one-pass element range is no std range
    for (const OctetArray& attribute : *attributes) {
        if (isMessageDigest(attribute, digest)) return true;
    }
    return false;
}

// Checks the signers of one SignedData. However many there are, the certificates are decoded once
// and the content is hashed once for each algorithm.
class SignerCheck {
public:
    // The message and the content are kept by reference, so both must outlive this object.
    SignerCheck(const SignedData& signedData, const OctetArray& content, bool contentIsDigest)
        : signedData_(signedData), content_(content), contentIsDigest_(contentIsDigest) {}

    Result verify(const OctetArray& signerInfo) {
        const auto signer = decodeAs<SignerInfo>(signerInfo);
        if (!signer) return kBadSignerInfo;
        // An empty list means "not decoded yet". A failed decoding can leave some entries behind,
        // which a later call would take for the whole list, so the object must not be used after a
        // failure.
        if (certificates_.empty()) {
            if (const Result failure = decodeCertificates()) return failure;
        }
        const auto index = findCertificate(signer->getSid());
        if (!index) return kSignerNotFound;
        // Set once: when the signers use certificates 2 and then 0, it stays 2.
        if (!firstSignerIndex_) firstSignerIndex_ = index;
        return verifySignature(*signer, certificates_[*index]);
    }

    const std::vector<DecodedCertificate>& certificates() const { return certificates_; }
    int firstSignerIndex() const { return firstSignerIndex_.value_or(-1); }

private:
    Result decodeCertificates() {
        if (!signedData_.hasCertificates()) return kNoCertificates;
        const auto set =
            decodeAs<ExtendedCertificatesAndCertificates>(signedData_.getCertificates());
        if (!set) return kBadCertificates;
        for (const OctetArray& der : *set) {
            if (const Result failure = checkReadable(certificates_.emplace_back(der))) {
                return failure;
            }
        }
        return kOk;
    }

    // Of several with the same name, the last.
    std::optional<int> findCertificate(const OctetArray& sid) const {
        const auto name = decodeAs<IssuerAndSerialNumber>(sid);
        if (!name) return {};
        // Walking backwards makes the last one win: if certificates 0 and 2 both fit, 2 is
        // returned.
        for (int index = static_cast<int>(certificates_.size()) - 1; index >= 0; --index) {
            const TBSCertificate& tbs = certificates_[index].tbs();
            if (tbs.getIssuer() == name->getIssuer() &&
                tbs.getSerialNumber() == name->getSerialNumber()) {
                return index;
            }
        }
        return {};
    }

    // The hash is the one that the SignerInfo names; the one inside the signature is not compared.
    Result verifySignature(const SignerInfo& signer, const DecodedCertificate& certificate) {
        const auto publicKey = certificate.publicKey();
        if (!publicKey) return kBadPublicKeyInfo;
        if (!isAcceptedSignatureAlgorithm(signer.getDigestEncryptionAlgorithm())) {
            return kUnsupportedSignature;
        }
        const SignedDigest opened = openSignature(*publicKey, signer.getEncryptedDigest());
        if (const Result failure = resultOf(opened.fault)) return failure;
        const auto hash = hashOfDigestOid(signer.getDigestAlgorithm(),
                                          {hashes::kSha1, hashes::kSha256}, OidMatch::kWhole);
        if (!hash) return kUnsupportedDigest;

        // A copy, because the digest may be replaced below while the cached one must still serve
        // the next signer.
        OctetArray digest = contentIsDigest_ ? content_ : contentDigest(hash->id);
        if (digest.empty()) return kCryptoFailed;
        // With authenticated attributes the signature covers them and not the content directly.
        // Their messageDigest ties them to the content, so it is compared first, and then the hash
        // of the attributes takes the digest's place. A missing messageDigest gives the same code
        // as a wrong one.
        if (signer.hasAuthenticatedAttributes()) {
            const OctetArray& attributes = signer.getAuthenticatedAttributes();
            if (!holdsMessageDigest(attributes, digest)) return kDigestMismatch;
            digest = digestOf(hash->id, attributes);
        }
        return opened.matches(digest) ? kOk : kDigestMismatch;
    }

    // Two SHA-256 signers and one SHA-1 signer cost two hashes. An empty entry counts as not
    // computed, so a failed hash is tried again. The reference stays valid when the map gains
    // other entries.
    const OctetArray& contentDigest(CryptoAlgorithmId hash) {
        OctetArray& digest = digests_[hash];
        if (digest.empty()) digest = digestOf(hash, content_);
        return digest;
    }

    const SignedData& signedData_;
    const OctetArray& content_;
    const bool contentIsDigest_;
    std::vector<DecodedCertificate> certificates_;
    std::map<CryptoAlgorithmId, OctetArray> digests_;
    std::optional<int> firstSignerIndex_;
};

}  // namespace

Result CtSignedData::verifySignedData(const OctetArray& signedData,
                                      const DetachedContent& detached) {
    const auto message = unwrapSignedData(signedData);
    if (!message) return kBadSignedData;
    const uint32_t version = message->getVersion();
    if (version != kPkcs7Version && version != kCmsVersion) return kUnsupportedVersion;
    const auto inner = decodeAs<ContentInfo>(message->getContentInfo());
    if (!inner) return kBadContentInfo;
    const auto signers = decodeAs<SignerInfos>(message->getSignerInfos());  // never empty
    if (!signers) return kBadSignerInfos;
    // Content from outside the message is accepted for a single signer.
    if (!inner->hasContent() && signers->getCount() > 1) return kDetachedWithSeveralSigners;
    OctetArray content;
    if (const Result failure = readSignedContent(*inner, detached, content)) return failure;

    SignerCheck check(*message, content, inputIsDigest_);
    for (const OctetArray& signer : *signers) {
        if (const Result failure = check.verify(signer)) return failure;
    }

    // A failure above returns before these assignments. The order of the certificates is kept,
    // since firstSignerIndex_ counts into this list.
    certificates_.clear();
    for (const auto& certificate : check.certificates()) certificates_.push_back(certificate.der());
    firstSignerIndex_ = check.firstSignerIndex();
    content_ = content;
    return kOk;
}

// Indexes start at 0: with a count of 2, 0 and 1 are accepted, while -1 and 2 are refused and
// leave the output untouched.
Result CtSignedData::getCertificate(int index, OctetArray& certificate) const {
    if (index < 0 || index >= getCertificateCount()) return kNoSuchCertificate;
    certificate = certificates_[index];
    return kOk;
}

}  // namespace vrpki
