/*
 * Turns a user's key files into a PFX protected by the same password. PfxMaker opens each key and
 * encrypts it again in a bag of its own, gathers the certificates in one encrypted list, and
 * finally computes a MAC over both. Keys are added first, so their list is the first element of
 * the AuthenticatedSafe, and finish must come last, because the MAC covers all that was added.
 * Alongside, the maker keeps the items in plain form, from which makePfx checks that they would
 * read back in the places given.
 */
#include "pki/CtPFX.h"
#include "asn1/types/content.h"
#include "asn1/types/pkcs12.h"
#include "pki/CtPFX.places.h"
#include "pki/PrivateKeyInfo.h"
#include "pki/certificateKinds.h"
#include "pki/pkcs12Schemes.h"
#include "pki/signatures.h"

namespace vrpki {
namespace {

using Result = CtPFX::Result;
using enum CtPFX::Result;

// Each count is used in a derivation and also written into the PFX beside the salt. The two uses
// must agree, or a reader would derive another key.
constexpr uint32_t kCipherIterations = 2000;
constexpr uint32_t kMacIterations = 1024;
constexpr size_t kMacSaltSize = 20;

// The number that ties a key to its certificate.
enum class KeyPair : uint8_t { kSigning = 1, kKeyManagement = 2 };

// The number fills the first of four bytes, so the key-management pair gets 02 00 00 00. A key's
// bag and its certificate's bag must be given the same pair, as equal bytes are what links them.
OctetArray localKeyIdAttributes(KeyPair pair) {
    const uint8_t id[] = {static_cast<uint8_t>(pair), 0, 0, 0};
    PKCS12Attribute attribute;
    attribute.setAttrId(oid::kLocalKeyId);
    attribute.setAttrValues(encodeSet({encodeOctetString(OctetArray::borrow(id))}));
    return encodeSet({attribute.encode()});
}

OctetArray encodeSafeBag(oid::Text type, const OctetArray& value, const OctetArray& attributes) {
    SafeBag bag;
    bag.setBagId(type);
    bag.setBagValue(value);
    bag.setBagAttributes(attributes);
    return bag.encode();
}

// The root's and the CA's certificate are bagged without attributes, as no key in the PFX belongs
// to them.
OctetArray encodeCertBag(const OctetArray& certificate, const OctetArray& attributes = {}) {
    CertBag bag;
    bag.setCertId(oid::kX509Certificate);
    bag.setCertValue(encodeOctetString(certificate));
    return encodeSafeBag(oid::kCertBag, bag.encode(), attributes);
}

// Serves at two levels: for the list of key bags within the AuthenticatedSafe, and in finish for
// the encoded AuthenticatedSafe itself.
OctetArray encodeData(const OctetArray& data) {
    return encodeContentInfo(oid::kData, encodeOctetString(data));
}

// The parameters hold the encoded salt and count, without which the key for the ciphertext could
// not be derived again.
struct Encrypted {
    OctetArray parameters;
    OctetArray ciphertext;
};

// One maker serves for one PFX: contents_ only grows, so adding keys a second time would append a
// second list.
class PfxMaker {
public:
    explicit PfxMaker(std::string_view password) : password_(password) {}

    Result addKeys(const PfxItems& items);
    Result addCertificates(const PfxItems& items);
    Result finish(OctetArray& output) const;

    // What the bags hold so far, keys in the clear.
    const PfxContent& content() const { return content_; }

private:
    Result addKeyBag(const OctetArray& encryptedKey, const OctetArray& certificate, KeyPair pair,
                     SafeContents& bags, OctetArray& keyInfo) const;
    Result addEncryptedContents(const SafeContents& bags);
    Result encrypt(const Pkcs12Scheme& scheme, const OctetArray& plaintext,
                   Encrypted& output) const;
    Result makeMacData(const OctetArray& contents, MacData& macData) const;

    // Only a view, so the caller's password must outlive the maker.
    std::string_view password_;
    AuthenticatedSafe contents_;
    PfxContent content_;
};

Result PfxMaker::addKeys(const PfxItems& items) {
    SafeContents bags;
    Result result =
        addKeyBag(items.signKey, items.signCert, KeyPair::kSigning, bags, content_.signKeyInfo);
    // Only the key-management key may be left out; the signing key goes to addKeyBag even when
    // empty.
    if (result == kOk && !items.kmKey.empty()) {
        result =
            addKeyBag(items.kmKey, items.kmCert, KeyPair::kKeyManagement, bags, content_.kmKeyInfo);
    }
    // This list goes in as plain data because the key in each bag is already encrypted. It is
    // added only after all keys have succeeded.
    if (result == kOk) contents_.addElement(encodeData(bags.encode()));
    return result;
}

// Readers find a key's certificate by the number they share, so a key beside a certificate not its
// own, or beside none, would be lost.
Result PfxMaker::addKeyBag(const OctetArray& encryptedKey, const OctetArray& certificate,
                           KeyPair pair, SafeContents& bags, OctetArray& keyInfo) const {
    const auto opened = openPrivateKey(password_, encryptedKey);
    if (!opened) return kKeyDoesNotOpen;
    if (!isKeyOf(*opened, certificate)) return kKeyNotOfCertificate;
    Encrypted key;
    if (const Result failure = encrypt(kPfxKeyScheme, *opened, key)) return failure;
    const OctetArray shrouded =
        encodeEncryptedPrivateKeyInfo(kPfxKeyScheme.oid, key.parameters, key.ciphertext);
    bags.addElement(encodeSafeBag(oid::kPkcs8ShroudedKeyBag, shrouded, localKeyIdAttributes(pair)));
    // Set last, so a key that fails leaves nothing in content_.
    keyInfo = *opened;
    return kOk;
}

Result PfxMaker::addCertificates(const PfxItems& items) {
    content_.signCert = items.signCert;
    content_.kmCert = items.kmCert;
    SafeContents bags;
    bags.addElement(encodeCertBag(items.signCert, localKeyIdAttributes(KeyPair::kSigning)));
    // Bagged even if kmKey is empty; its number 2 then matches no key bag.
    if (!items.kmCert.empty()) {
        bags.addElement(encodeCertBag(items.kmCert, localKeyIdAttributes(KeyPair::kKeyManagement)));
    }
    if (!items.caCerts.empty()) {
        // The pair may come in either order. It is sorted into content_ first, and the bags are
        // then made from there, root before CA.
        if (OrderRootCaPair(items.caCerts, content_.rootCert, content_.caCert) != kDecoded) {
            return kBadCaCerts;
        }
        bags.addElement(encodeCertBag(content_.rootCert));
        bags.addElement(encodeCertBag(content_.caCert));
    }
    return addEncryptedContents(bags);
}

Result PfxMaker::addEncryptedContents(const SafeContents& bags) {
    Encrypted list;
    // Unlike the keys, which are encrypted one by one, the certificates are encrypted together,
    // with the whole encoded list as the plaintext.
    if (const Result failure = encrypt(kPfxCertScheme, bags.encode(), list)) return failure;
    EncryptedContentInfo info;
    info.setContentType(oid::kData);
    info.setContentEncryptionAlgorithm(kPfxCertScheme.oid, list.parameters);
    info.setEncryptedContent(list.ciphertext);
    EncryptedData data;
    data.setVersion(0);
    data.setEncryptedContentInfo(info.encode());
    contents_.addElement(encodeContentInfo(oid::kEncryptedData, data.encode()));
    return kOk;
}

// Draws a salt on every call, so each key and the certificate list has its own, though they share
// password and count. The salt that went into the derivation must be the one encoded in the
// parameters.
Result PfxMaker::encrypt(const Pkcs12Scheme& scheme, const OctetArray& plaintext,
                         Encrypted& output) const {
    const OctetArray salt = drawSalt();
    if (salt.empty()) return kEncryptionFailed;
    const auto cipher = scheme.cipher(password_, salt, kCipherIterations);
    if (!cipher) return kDerivationFailed;
    const auto ciphertext = cipher->encrypt(plaintext);
    if (!ciphertext) return kEncryptionFailed;
    output = {encodePbeParameter(salt, kCipherIterations), *ciphertext};
    return kOk;
}

Result PfxMaker::makeMacData(const OctetArray& contents, MacData& macData) const {
    const OctetArray salt = drawSalt(kMacSaltSize);
    // An empty salt means that none could be drawn, and no MAC is made without one.
    if (salt.empty()) return kMacFailed;
    const auto mac = pfxMac(password_, salt, kMacIterations, contents);
    if (!mac) return kDerivationFailed;
    // The digest named here must be the one pfxMac computes with, since a reader goes by this name
    // to check the MAC.
    macData.setMac(encodeDigestInfo(oid::kSha1, *mac));
    macData.setMacSalt(salt);
    macData.setIterations(kMacIterations);
    return kOk;
}

Result PfxMaker::finish(OctetArray& output) const {
    // Encoded once, and the same bytes go into the MAC and into authSafe. The MAC is over these
    // bytes alone, without the ContentInfo that encodeData puts around them.
    const OctetArray contents = contents_.encode();
    MacData macData;
    if (const Result failure = makeMacData(contents, macData)) return failure;
    PFX pfx;
    pfx.setVersion(CtPFX::kVersion);
    pfx.setAuthSafe(encodeData(contents));
    pfx.setMacData(macData.encode());
    const OctetArray encoding = pfx.encode();
    if (encoding.empty()) return kEncryptionFailed;
    output = encoding;
    return kOk;
}

}  // namespace

// The reader places certificates by key usage, so two of one role, or a CA's where a user's should
// be, would come back elsewhere or leave a key without a place.
Result CtPFX::makePfx(std::string_view password, const PfxItems& items, OctetArray& output) {
    PfxMaker maker(password);
    if (const Result failure = maker.addKeys(items)) return failure;
    if (const Result failure = maker.addCertificates(items)) return failure;
    // Needs the opened keys from addKeys and the sorted certificates from addCertificates, so it
    // follows both. It precedes finish, so a refused set of items leaves output untouched.
    if (!readsBackAsGiven(maker.content())) return kOutOfPlace;
    return maker.finish(output);
}

}  // namespace vrpki
