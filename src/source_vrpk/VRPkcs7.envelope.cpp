#include "crypto/CryptoSymmetric.h"
#include "pki/CtEnvelopedData.h"
#include "pki/PrivateKeyInfo.h"
#include "source_vrpk/CoreCall.h"
#include "source_vrpk/VRPkcs7.errorNames.h"

using namespace vrpki;

namespace {

constexpr int kContentKeySize = 16;

uint32_t failOpening(CoreCall& call, const Error& error, int result,
                     SourceLocation where = SourceLocation::current()) {
    return call.fail(error.code, AppendEnvelopedDataErrorName(result, error.message), where);
}

// The failures of making an envelope have a detail of their own form.
uint32_t failMaking(CoreCall& call, const Error& error, std::optional<int> result,
                    SourceLocation where = SourceLocation::current()) {
    std::string message(error.message);
    if (result) message = AppendEnvelopedDataErrorName(*result, message);
    call.putMessage({error.code, message});
    call.putDetail(error.code, message + errorLocationLine({"VRPkcs7", where.line}));
    return error.code;
}

uint32_t makeEnvelope(CoreCall& call, const OctetArray& certificate, const OctetArray& content,
                      oid::Text cipherOid, Destination output) {
    CtEnvelopedData handler;
    if (const int failure = handler.SetRecipientInfo(certificate, oid::kRsaEncryption)) {
        return failMaking(call, errors::kSetRecipientFailed, failure);
    }
    OctetArray contentKey;
    if (!CryptoSymmetric().generateKey(CryptoAlgorithmId::kSeed, kContentKeySize, contentKey)) {
        return failMaking(call, errors::kContentKeyFailed, CtEnvelopedData::kOk);
    }
    OctetArray envelope;
    if (const int failure = handler.makeEnvelopedData(CtEnvelopedData::kIssuerAndSerialVersion,
                                                      content, contentKey, cipherOid, envelope)) {
        return failMaking(call, errors::kMakeEnvelopeFailed, failure);
    }
    return guarded(
        [&] { return handOver(envelope, output); },
        [&] { return failMaking(call, errors::kEnvelopeAllocationFailed, std::nullopt); });
}

// A certificate's name, in the form that an envelope uses for its recipients.
class RecipientName {
public:
    explicit RecipientName(RecipientIdentifier::Kind kind)
        : byKeyIdentifier_(kind == RecipientIdentifier::Kind::kSubjectKeyIdentifier) {}

    uint32_t read(CoreCall& call, const uint8_t* cert, uint32_t certLength) {
        const auto fetch = [&](auto getter, InnerBytes& field, std::string_view message) {
            const uint32_t code =
                getter(call.handle(), cert, certLength, &field.data, &field.length);
            return code == kOk ? kOk : call.fail(code, message);
        };
        if (byKeyIdentifier_) {
            return fetch(VRPK_GetCertSubjectKeyIdentifierFromCert, keyIdentifier_,
                         errors::kRecipientSerialUnreadable);
        }
        const uint32_t code =
            fetch(VRPK_Get_CertIssuer_A, issuer_, errors::kRecipientIssuerUnreadable);
        if (code != kOk) return code;
        return fetch(VRPK_GetCertSerialFromCert, serial_, errors::kRecipientSerialUnreadable);
    }

    // Why the identifier is not this name; null when it is.
    const Error* differenceFrom(const OctetArray& identifier) const {
        if (byKeyIdentifier_) {
            const bool same =
                keyIdentifier_.length > 0 && contentOf(identifier) == keyIdentifier_.view();
            return same ? nullptr : &errors::kOtherRecipient;
        }
        const auto name = decodeAs<IssuerAndSerialNumber>(identifier);
        if (!name) return &errors::kDecodingFailed;
        if (name->getIssuer() != issuer_.view()) return &errors::kOtherRecipientIssuer;
        return name->getSerialNumber() == serial_.view() ? nullptr : &errors::kOtherRecipientSerial;
    }

private:
    const bool byKeyIdentifier_;
    InnerBytes issuer_;
    InnerBytes serial_;
    InnerBytes keyIdentifier_;
};

// Loads the envelope and finds the certificate among its recipients. If it is none of them, the
// failure tells how it differs from the first.
uint32_t loadForRecipient(CoreCall& call, CtEnvelopedData& handler, const OctetArray& envelope,
                          const uint8_t* cert, uint32_t certLength, int& index) {
    if (handler.setEnvelopedData(envelope)) return call.fail(errors::kReadEnvelopeFailed);
    const auto [kind, identifiers] = handler.getRecipientInfos();
    RecipientName name(kind);
    if (const uint32_t code = name.read(call, cert, certLength)) return code;
    for (index = 0; index < std::ssize(identifiers); ++index) {
        if (!name.differenceFrom(identifiers[index])) return kOk;
    }
    return call.fail(*name.differenceFrom(identifiers.front()));
}

}  // namespace

uint32_t VRPK_EnvelopedData(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                            const uint8_t* content, uint32_t contentLength, uint8_t** envelope,
                            uint32_t* envelopeLength) {
    return coreCall(
        handle, errors::kEnvelopeAllocationFailed, [&](CoreCall& call, ApiContext& context) {
            if (anyNull(cert, content, envelope, envelopeLength)) {
                return call.fail(errors::kInvalidParameter);
            }
            return makeEnvelope(call, input(cert, certLength), input(content, contentLength),
                                context.symmetricAlg, {envelope, envelopeLength});
        });
}

uint32_t VRPK_DecEnvelopedData(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                               const uint8_t* keyInfo, uint32_t keyInfoLength,
                               const uint8_t* envelope, uint32_t envelopeLength, uint8_t** content,
                               uint32_t* contentLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(keyInfo, cert, envelope, content, contentLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        CtEnvelopedData handler;
        int recipient = 0;
        const uint32_t code = loadForRecipient(call, handler, input(envelope, envelopeLength), cert,
                                               certLength, recipient);
        if (code != kOk) return code;
        const auto key = decodeAs<PrivateKeyInfo>(input(keyInfo, keyInfoLength));
        if (!key) return call.fail(errors::kDecodingFailed);

        OctetArray plain;
        if (const int failure = handler.OpenEnvelopedData(key->getPrivateKey(), recipient, plain)) {
            return failOpening(call, errors::kOpenEnvelopeFailed, failure);
        }
        return handOver(plain, {content, contentLength});
    });
}

uint32_t VRPK_DecEnvelopedDataSplit_ST(ApiContext** handle, const uint8_t* envelope,
                                       uint32_t envelopeLength, uint8_t** encryptedKey,
                                       uint32_t* encryptedKeyLength, uint8_t** encryptedContent,
                                       uint32_t* encryptedContentLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(envelope, encryptedKey, encryptedKeyLength, encryptedContent,
                    encryptedContentLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        OctetArray key;
        OctetArray contentInfo;
        const int failure =
            CtEnvelopedData::splitEnvelopedData(input(envelope, envelopeLength), key, contentInfo);
        if (failure) return failOpening(call, errors::kSplitEnvelopeFailed, failure);
        return handOver({{key, {encryptedKey, encryptedKeyLength}},
                         {contentInfo, {encryptedContent, encryptedContentLength}}});
    });
}

uint32_t VRPK_DecEnvelopedDataWithCertandSecretKey_ST(
    ApiContext** handle, const uint8_t* envelope, uint32_t envelopeLength, const uint8_t* cert,
    uint32_t certLength, const uint8_t* contentKey, uint32_t contentKeyLength,
    const uint8_t* encryptedContent, uint32_t encryptedContentLength, uint8_t** content,
    uint32_t* contentLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(cert, envelope, contentKey, encryptedContent, content, contentLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        CtEnvelopedData handler;
        int recipient = 0;
        const uint32_t code = loadForRecipient(call, handler, input(envelope, envelopeLength), cert,
                                               certLength, recipient);
        if (code != kOk) return code;

        OctetArray plain;
        const int failure =
            CtEnvelopedData::decryptWithSecretKey(input(encryptedContent, encryptedContentLength),
                                                  input(contentKey, contentKeyLength), plain);
        if (failure) return failOpening(call, errors::kOpenEnvelopeFailed, failure);
        return handOver(plain, {content, contentLength});
    });
}
