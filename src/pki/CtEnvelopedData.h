#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asn1/types/envelopedData.h"
#include "pki/certificates.h"

namespace vrpki {

// Makes and opens PKCS#7 EnvelopedData (RFC 2315) with RSA key transport, also in the form of
// RFC 5652 that names recipients by key identifier. An output is written only on success.
class CtEnvelopedData {
public:
    enum [[nodiscard]] Result : int{
        kOk = 0,
        kFailed = -1,
        kBadEnvelopedData = -60601,
        kTooManyRecipients = -60602,
        kBadRecipientCertificate = -60603,
        kUnsupportedKeyEncryption = -60605,
        kUnsupportedContentEncryption = -60606,
        kUnsupportedVersion = -60607,
        kBadRecipientInfo = -60608,
        kBadRecipientInfos = -60609,
        kWrongRecipientCount = -60610,
        kWrongContentType = -60611,
        kBadKeyTransRecipientInfo = -60612,
        kNoRecipients = -60613,
        kKeyEncryptionFailed = -60614,
        kUnsupportedPrivateKeySize = -60615,
        kUnsupportedPublicKeySize = -60616,
        kContentEncryptionFailed = -60801,

        // Reserved: these have a name in messages, but no operation returns them.
        kError = -60600,
        kWrongKeyUsage = -60604,
    };

    // The name of a code in the messages of the core functions; empty for a code without one.
    static std::string_view nameOf(int code);

    // The version tells how all recipients are named. Version 1 is read as version 0.
    static constexpr int kIssuerAndSerialVersion = 0;
    static constexpr int kKeyIdentifierVersion = 2;

    static constexpr int kMaxRecipients = 5;

    // Making. The output is a ContentInfo; the only cipher is SEED-CBC, with the built-in IV.

    Result SetRecipientInfo(const OctetArray& certificate, oid::Text keyEncryptionOid);
    Result makeEnvelopedData(int version, const OctetArray& content, const OctetArray& contentKey,
                             oid::Text contentEncryptionOid, OctetArray& output) const;

    // Opening: load an envelope, find one's own index among the identifiers, and decrypt with an
    // RSAPrivateKey.

    struct RecipientIdentifiers {
        RecipientIdentifier::Kind kind;
        std::vector<OctetArray> encodings;  // an empty one for a record that does not decode
    };

    Result setEnvelopedData(const OctetArray& der);
    RecipientIdentifiers getRecipientInfos() const;
    Result OpenEnvelopedData(const OctetArray& privateKey, int index, OctetArray& content) const;

    // Opening in two steps, for a single recipient whose private key is held elsewhere.

    static Result splitEnvelopedData(const OctetArray& der, OctetArray& encryptedKey,
                                     OctetArray& encryptedContentInfo);
    static Result decryptWithSecretKey(const OctetArray& encryptedContentInfo,
                                       const OctetArray& contentKey, OctetArray& content);

private:
    struct Recipient {
        DecodedCertificate certificate;
        std::string keyEncryptionOid;

        Result encodeInfo(int version, const OctetArray& contentKey, OctetArray& info) const;
    };

    bool usesKeyIdentifiers() const { return loaded_.getVersion() == kKeyIdentifierVersion; }

    std::vector<Recipient> recipients_;
    EnvelopedData loaded_;
    RecipientInfos loadedRecipients_;
};

}  // namespace vrpki
