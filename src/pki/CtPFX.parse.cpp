#include "pki/CtPFX.h"

#include <vector>

#include "asn1/types/content.h"
#include "asn1/types/pkcs1.h"
#include "asn1/types/pkcs12.h"
#include "asn1/types/pkcs5.h"
#include "base/secrets.h"
#include "pki/CtPFX.places.h"
#include "pki/PrivateKeyInfo.h"
#include "pki/pkcs12Schemes.h"

namespace vrpki {
namespace {

using Result = CtPFX::Result;
using enum CtPFX::Result;

constexpr int kMaxCertificates = 4;

// Whatever fields can be read. Damage then shows at the first field that is needed, and a damaged
// bag is still known by its type.
template <class Type>
Type readFields(const OctetArray& der) {
    Type object;
    decodeInto(object, der);
    return object;
}

// Content types are compared the other way round: a beginning of the known text counts.
bool hasType(const ContentInfo& info, oid::Text known) {
    return known.starts_with(info.getContentType());
}

OctetArray octetsIn(const OctetArray& der) {
    return valueOf(decodeAs<asnOctetString>(der));
}

// The bags of a data content, of which there may be none.
std::optional<SafeContents> bagsOf(const ContentInfo& data) {
    const OctetArray list = octetsIn(data.getContent());
    return list == encodeSequence({}) ? SafeContents() : decodeAs<SafeContents>(list);
}

// The value of the localKeyId is not used.
Result checkKeyAttributes(const SafeBag& bag) {
    if (!bag.hasBagAttributes()) return kOk;
    const auto attributes = decodeAs<asnSet>(bag.getBagAttributes());
    const auto first =
        attributes ? decodeAs<PKCS12Attribute>(attributes->getElement(0)) : std::nullopt;
    if (!first) return kBadBagAttributes;
    return oid::startsAs(first->getAttrId(), oid::kLocalKeyId) ? kOk : kNoLocalKeyId;
}

// A PFX comes in two forms: a plain list of shrouded keys beside an encrypted list of
// certificates, or two plain lists in which bags of any kind stand in any order, keys among them
// either shrouded or in the clear.
class PfxParser {
public:
    explicit PfxParser(std::string_view password) : password_(password) {}

    Result readContents(const OctetArray& authenticatedSafe);
    Result checkMac(const OctetArray& macDataDer, const OctetArray& authenticatedSafe) const;
    Result finish(KeyScheme scheme, PfxItems& items);

private:
    enum class OtherCertificate { kIsTheCa, kIsRefused };

    Result readKeyList(const ContentInfo& data);
    Result readCertificateList(const ContentInfo& encryptedData);
    Result readMixedList(const ContentInfo& data);
    Result readKey(const SafeBag& bag);
    Result openKey(const SafeBag& bag, OctetArray& keyInfo) const;
    Result readCertificate(const SafeBag& bag, OtherCertificate other);
    Result decrypt(const Pkcs12Scheme& scheme, const OctetArray& algorithmDer,
                   const OctetArray& ciphertext, OctetArray& plaintext) const;
    Result protect(KeyScheme scheme, const OctetArray& keyInfo, OctetArray& output) const;

    std::string_view password_;
    std::vector<OctetArray> keyInfos_;  // in the order of their bags
    PfxPlaces places_;
};

Result PfxParser::readContents(const OctetArray& authenticatedSafe) {
    const auto contents = readFields<AuthenticatedSafe>(authenticatedSafe);
    if (contents.getCount() == 1) return kSingleContent;
    if (contents.getCount() != 2) return kBadContentCount;
    auto first = readFields<ContentInfo>(contents.getElement(0));
    auto second = readFields<ContentInfo>(contents.getElement(1));
    for (const ContentInfo* info : {&first, &second}) {
        if (!hasType(*info, oid::kData) && !hasType(*info, oid::kEncryptedData)) {
            return kUnknownContentType;
        }
    }

    if (!hasType(first, oid::kData)) std::swap(first, second);
    if (hasType(second, oid::kData)) {
        if (const Result failure = readMixedList(first)) return failure;
        return readMixedList(second);
    }
    if (const Result failure = readKeyList(first)) return failure;
    return readCertificateList(second);
}

Result PfxParser::readKeyList(const ContentInfo& data) {
    const auto bags = bagsOf(data);
    if (!bags) return kBadKeyList;
    for (const OctetArray& der : *bags) {
        const auto bag = readFields<SafeBag>(der);
        if (!oid::startsAs(bag.getBagId(), oid::kPkcs8ShroudedKeyBag)) return kBadKeyList;
        if (const Result failure = readKey(bag)) return failure;
        if (const Result failure = checkKeyAttributes(bag)) return failure;
    }
    return kOk;
}

Result PfxParser::readCertificateList(const ContentInfo& encryptedData) {
    const auto data = decodeAs<EncryptedData>(encryptedData.getContent());
    if (!data) return kBadEncryptedData;
    const auto info = readFields<EncryptedContentInfo>(data->getEncryptedContentInfo());
    OctetArray list;
    if (const Result failure = decrypt(kPfxCertScheme, info.getContentEncryptionAlgorithm(),
                                       info.getEncryptedContent(), list)) {
        return failure;
    }
    if (list.empty()) return kCertsDoNotDecrypt;

    const auto bags = decodeAs<SafeContents>(list);
    if (!bags || bags->getCount() > kMaxCertificates) return kBadCertCount;
    for (const OctetArray& der : *bags) {
        const auto bag = readFields<SafeBag>(der);
        if (!oid::startsAs(bag.getBagId(), oid::kCertBag)) return kNoCertBag;
        if (const Result failure = readCertificate(bag, OtherCertificate::kIsTheCa)) return failure;
    }
    return kOk;
}

Result PfxParser::readMixedList(const ContentInfo& data) {
    const auto bags = bagsOf(data);
    if (!bags) return kBadKeyList;
    for (const OctetArray& der : *bags) {
        const auto bag = readFields<SafeBag>(der);
        Result result = kOk;
        if (oid::startsAs(bag.getBagId(), oid::kCertBag)) {
            result = readCertificate(bag, OtherCertificate::kIsRefused);
        } else if (oid::startsAs(bag.getBagId(), oid::kPkcs8ShroudedKeyBag) ||
                   oid::startsAs(bag.getBagId(), oid::kKeyBag)) {
            result = readKey(bag);
        }
        if (result != kOk) return result;
    }
    return kOk;
}

// Where a key goes is known only when every certificate has been read.
Result PfxParser::readKey(const SafeBag& bag) {
    OctetArray keyInfo;
    if (const Result failure = openKey(bag, keyInfo)) return failure;
    keyInfos_.push_back(std::move(keyInfo));
    return kOk;
}

// A key bag holds the PrivateKeyInfo itself, which is then encrypted like any other.
Result PfxParser::openKey(const SafeBag& bag, OctetArray& keyInfo) const {
    if (oid::startsAs(bag.getBagId(), oid::kKeyBag)) {
        if (!decodeAs<PrivateKeyInfo>(bag.getBagValue())) return kBadKeyList;
        keyInfo = bag.getBagValue();
        return kOk;
    }
    const auto key = decodeAs<EncryptedPrivateKeyInfo>(bag.getBagValue());
    if (!key) return kBadShroudedKey;
    if (const Result failure = decrypt(kPfxKeyScheme, key->getEncryptionAlgorithm(),
                                       key->getEncryptedData(), keyInfo)) {
        return failure;
    }
    return keyInfo.empty() ? kKeyDoesNotDecrypt : kOk;
}

Result PfxParser::readCertificate(const SafeBag& bag, OtherCertificate other) {
    const auto certBag = decodeAs<CertBag>(bag.getBagValue());
    if (!certBag) return kBadCertBag;
    if (!oid::startsAs(certBag->getCertId(), oid::kX509Certificate)) return kUnknownCertType;
    const PfxPlace place = places_.putCertificate(octetsIn(certBag->getCertValue()));
    return place == PfxPlace::kCa && other == OtherCertificate::kIsRefused ? kUnknownCertRole : kOk;
}

// The plaintext stays empty unless it starts as a SEQUENCE.
Result PfxParser::decrypt(const Pkcs12Scheme& scheme, const OctetArray& algorithmDer,
                          const OctetArray& ciphertext, OctetArray& plaintext) const {
    const auto algorithm = readFields<AlgorithmIdentifier>(algorithmDer);
    if (!oid::startsAs(algorithm.getAlgorithm(), scheme.oid)) return kUnknownEncryption;
    const auto parameter = readFields<PBEParameter>(algorithm.getParameters());
    const auto cipher =
        scheme.cipher(password_, parameter.getSalt(), parameter.getIterationCount());
    if (!cipher) return kDerivationFailed;
    const auto decrypted = cipher->decrypt(ciphertext);
    if (decrypted && der::tagOf(*decrypted) == der::kSequence) plaintext = *decrypted;
    return kOk;
}

Result PfxParser::checkMac(const OctetArray& macDataDer,
                           const OctetArray& authenticatedSafe) const {
    const auto macData = decodeAs<MacData>(macDataDer);
    if (!macData) return kBadMacData;
    const auto expected =
        pfxMac(password_, macData->getMacSalt(), macData->getIterations(), authenticatedSafe);
    if (!expected) return kDerivationFailed;
    const auto mac = decodeAs<DigestInfo>(macData->getMac());
    if (!mac) return kBadMacDigestInfo;
    if (!oid::startsAs(mac->getDigestAlgorithm(), oid::kSha1)) return kUnknownMacHash;
    return constantTimeEqual(mac->getDigest(), *expected) ? kOk : kMacMismatch;
}

Result PfxParser::protect(KeyScheme scheme, const OctetArray& keyInfo, OctetArray& output) const {
    if (keyInfo.empty()) return kOk;
    switch (CtEncryptedPrivateKeyInfo::protect(scheme, password_, keyInfo, output)) {
        case CtEncryptedPrivateKeyInfo::kOk: return kOk;
        case CtEncryptedPrivateKeyInfo::kBadSalt: return kBadSalt;
        default: return kReencryptionFailed;
    }
}

// A key without its certificate, or a second key for one, has no place.
Result PfxParser::finish(KeyScheme scheme, PfxItems& items) {
    for (OctetArray& keyInfo : keyInfos_) {
        if (!places_.putKey(std::move(keyInfo))) return kKeyWithoutCertificate;
    }
    const PfxContent& content = places_.content();
    PfxItems found{.signCert = content.signCert, .kmCert = content.kmCert};
    if (const Result failure = protect(scheme, content.signKeyInfo, found.signKey)) return failure;
    if (const Result failure = protect(scheme, content.kmKeyInfo, found.kmKey)) return failure;
    if (!content.rootCert.empty() || !content.caCert.empty())
        found.caCerts = encodeSequence({content.rootCert, content.caCert});
    items = std::move(found);
    return kOk;
}

}  // namespace

Result CtPFX::parsePfx(std::string_view password, const OctetArray& der, PfxItems& items,
                       KeyScheme scheme) {
    const auto pfx = decodeAs<PFX>(der);
    if (!pfx) return kBadPfx;
    if (pfx->getVersion() != kVersion) return kBadVersion;
    const auto authSafe = readFields<ContentInfo>(pfx->getAuthSafe());
    if (!hasType(authSafe, oid::kData)) return kAuthSafeNotData;
    const OctetArray contents = octetsIn(authSafe.getContent());

    // The MAC comes second: callers know a wrong password by the code of the first key.
    PfxParser parser(password);
    if (const Result failure = parser.readContents(contents)) return failure;
    if (pfx->hasMacData()) {
        if (const Result failure = parser.checkMac(pfx->getMacData(), contents)) return failure;
    }
    return parser.finish(scheme, items);
}

}  // namespace vrpki
