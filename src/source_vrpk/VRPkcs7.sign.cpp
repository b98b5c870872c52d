#include "asn1/types/certificate.h"
#include "pki/CtSignedData.h"
#include "pki/PrivateKeyInfo.h"
#include "pki/signatures.h"
#include "source_vrpk/CoreCall.h"

using namespace vrpki;

namespace {

const SignatureHash& selectedHash(int32_t selector) {
    if (selector == VRPK_HASH_SHA256) return hashes::kSha256;
    return selector == VRPK_HASH_MD5 ? hashes::kMd5 : hashes::kSha1;
}

const SignatureHash& selectedSignature(int32_t selector) {
    if (selector == VRPK_SIGNATURE_SHA256_RSA) return hashes::kSha256;
    return selector == VRPK_SIGNATURE_MD5_RSA ? hashes::kMd5 : hashes::kSha1;
}

void setAlgorithms(ApiContext& context, const SignatureHash& hash, const SignatureHash& signature) {
    std::string hashOid(hash.digestOid);
    context.asymmetricAlg = signature.signatureOid;
    context.hashAlg = std::move(hashOid);  // both change, or neither
}

// A user signs as the CA signed the user's certificate, if that is a known way.
uint32_t followCertificate(CoreCall& call, ApiContext& context, const OctetArray& certificate) {
    context.certificateSlot.emplace(certificate);
    const auto decoded = decodeAs<Certificate>(certificate);
    const std::string algorithm = decoded ? decoded->getSignatureAlgorithm() : "";
    for (const SignatureHash& hash : {hashes::kSha1, hashes::kSha256, hashes::kMd5}) {
        if (algorithm == hash.signatureOid) setAlgorithms(context, hash, hash);
    }
    if (context.hashAlg.empty()) return call.fail(errors::kNoSigningHash);
    return context.asymmetricAlg.empty() ? call.fail(errors::kNoSigningAlgorithm) : kOk;
}

// One call of a function that makes or extends a SignedData.
class Signing {
public:
    enum class Detail { kTagged, kLineForm };  // how a failure of the last step is told

    Signing(CoreCall& call, ApiContext& context, OctetArray certificate, int32_t option,
            Detail detail = Detail::kTagged)
        : call_(call),
          context_(context),
          certificate_(std::move(certificate)),
          option_(option),
          detail_(detail) {}

    uint32_t sign(const OctetArray& keyInfo, const OctetArray& data, Destination output) {
        if (const uint32_t code = prepare(keyInfo)) return code;
        CtSignedData handler;
        handler.setHashedInput(option_ == VRPK_SIGN_SHA1_DIGEST);
        handler.setAlgorithmsAndKey(context_.hashAlg, context_.asymmetricAlg, privateKey_);
        int result = handler.addCertificate(certificate_);
        if (result == CtSignedData::kOk) result = handler.signData(data, signedData_, attached());
        return deliver(result, output);
    }

    uint32_t addTo(const OctetArray& existing, const OctetArray& keyInfo, Destination output) {
        if (const uint32_t code = prepare(keyInfo)) return code;
        return deliver(CtSignedData::addSigner(existing, certificate_, context_.hashAlg,
                                               context_.asymmetricAlg, privateKey_, signedData_),
                       output);
    }

    uint32_t wrap(const OctetArray& signature, const OctetArray& data, Destination output) {
        if (const uint32_t code = followCertificate(call_, context_, certificate_)) return code;
        return deliver(
            CtSignedData::signDataForToken(data, signature, certificate_, context_.hashAlg,
                                           context_.asymmetricAlg, signedData_, attached()),
            output);
    }

private:
    bool attached() const { return option_ == VRPK_SIGN_ATTACHED; }

    // Takes the key out of its PrivateKeyInfo, and settles the context's algorithms.
    uint32_t prepare(const OctetArray& keyInfo) {
        const auto info = decodeAs<PrivateKeyInfo>(keyInfo);
        if (!info) return call_.fail(errors::kDecodingFailed);
        privateKey_ = info->getPrivateKey();
        if (privateKey_.empty()) return call_.fail(errors::kEmptySigningKey);
        if (option_ != VRPK_SIGN_SHA1_DIGEST) {
            return followCertificate(call_, context_, certificate_);
        }
        setAlgorithms(context_, hashes::kSha1, hashes::kSha1);
        return kOk;
    }

    uint32_t deliver(int result, Destination output) {
        if (result == CtSignedData::kKeyNotOfCertificate) {
            return fail(errors::kKeyNotOfCertificate);
        }
        if (result != CtSignedData::kOk) return fail(errors::kSignDataFailed);
        return guarded([&] { return handOver(signedData_, output); },
                       [&] { return fail(errors::kAllocationFailed); });
    }

    uint32_t fail(const Error& error, SourceLocation where = SourceLocation::current()) {
        return detail_ == Detail::kLineForm ? call_.failInLineForm(error, where)
                                            : call_.fail(error, where);
    }

    CoreCall& call_;
    ApiContext& context_;
    const OctetArray certificate_;
    const int32_t option_;
    const Detail detail_;
    OctetArray privateKey_;
    OctetArray signedData_;
};

}  // namespace

uint32_t VRPK_SetHashAlgAsymmetricAlg(ApiContext** handle, int32_t hash, int32_t signature) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall&, ApiContext& context) {
        setAlgorithms(context, selectedHash(hash), selectedSignature(signature));
        return kOk;
    });
}

uint32_t VRPK_GetHashAlgAsymmetricAlg(ApiContext** handle, char** hashOid, char** signatureOid) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(hashOid, signatureOid)) return call.fail(errors::kInvalidParameter);
        return handOver({{context.hashAlg, hashOid}, {context.asymmetricAlg, signatureOid}});
    });
}

uint32_t VRPK_SetContentHash(ApiContext** handle, uint32_t flag) {
    return coreCall(handle, [&](CoreCall&, ApiContext& context) {
        context.contentHash = flag;
        return kOk;
    });
}

uint32_t VRPK_GetContentHash(ApiContext** handle, uint32_t* flag) {
    return coreCall(handle, [&](CoreCall& call, ApiContext& context) {
        if (!flag) return call.fail(errors::kInvalidParameter);
        *flag = context.contentHash;
        return kOk;
    });
}

uint32_t VRPK_SignDataFromCert(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                               const uint8_t* encryptedKey, uint32_t encryptedKeyLength,
                               const char* password, uint32_t /*passwordLength*/,
                               const uint8_t* data, uint32_t dataLength, uint8_t** signedData,
                               uint32_t* signedDataLength, int32_t option) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(cert, encryptedKey, data, signedData, signedDataLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        InnerBytes keyInfo;
        const uint32_t code = VRPK_DecryptPrivateKey(
            handle, password, encryptedKey, encryptedKeyLength, &keyInfo.data, &keyInfo.length);
        if (code != kOk) return call.passOn(code);
        return Signing(call, context, input(cert, certLength), option, Signing::Detail::kLineForm)
            .sign(keyInfo.view(), input(data, dataLength), {signedData, signedDataLength});
    });
}

uint32_t VRPK_SignDataFromCertAndKeyInfo(ApiContext** handle, const uint8_t* cert,
                                         uint32_t certLength, const uint8_t* keyInfo,
                                         uint32_t keyInfoLength, const uint8_t* data,
                                         uint32_t dataLength, uint8_t** signedData,
                                         uint32_t* signedDataLength, int32_t option) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(cert, keyInfo, data, signedData, signedDataLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        return Signing(call, context, input(cert, certLength), option)
            .sign(input(keyInfo, keyInfoLength), input(data, dataLength),
                  {signedData, signedDataLength});
    });
}

uint32_t VRPK_AddSignDataFromCert(ApiContext** handle, const uint8_t* existing,
                                  uint32_t existingLength, const uint8_t* cert, uint32_t certLength,
                                  const uint8_t* encryptedKey, uint32_t encryptedKeyLength,
                                  const char* password, uint32_t /*passwordLength*/,
                                  uint8_t** signedData, uint32_t* signedDataLength,
                                  int32_t option) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(cert, encryptedKey, existing, signedData, signedDataLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        InnerBytes keyInfo;
        const uint32_t code = VRPK_DecryptPrivateKey(
            handle, password, encryptedKey, encryptedKeyLength, &keyInfo.data, &keyInfo.length);
        if (code != kOk) return call.passOn(code);
        return Signing(call, context, input(cert, certLength), option)
            .addTo(input(existing, existingLength), keyInfo.view(), {signedData, signedDataLength});
    });
}

uint32_t VRPK_AddSignDataFromCertAndKeyInfo(ApiContext** handle, const uint8_t* existing,
                                            uint32_t existingLength, const uint8_t* cert,
                                            uint32_t certLength, const uint8_t* keyInfo,
                                            uint32_t keyInfoLength, uint8_t** signedData,
                                            uint32_t* signedDataLength, int32_t option) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(cert, keyInfo, existing, signedData, signedDataLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        return Signing(call, context, input(cert, certLength), option)
            .addTo(input(existing, existingLength), input(keyInfo, keyInfoLength),
                   {signedData, signedDataLength});
    });
}

uint32_t VRPK_SignDataFromCert_ST(ApiContext** handle, const uint8_t* cert, uint32_t certLength,
                                  const uint8_t* signature, uint32_t signatureLength,
                                  const uint8_t* data, uint32_t dataLength, const char* /*hashOid*/,
                                  const char* /*signatureOid*/, uint8_t** signedData,
                                  uint32_t* signedDataLength, int32_t option) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call, ApiContext& context) {
        if (anyNull(cert, signature, data, signedData, signedDataLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        return Signing(call, context, input(cert, certLength), option, Signing::Detail::kLineForm)
            .wrap(input(signature, signatureLength), input(data, dataLength),
                  {signedData, signedDataLength});
    });
}
