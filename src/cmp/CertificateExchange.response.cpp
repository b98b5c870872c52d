#include "cmp/CertificateExchange.h"
#include "cmp/protection.h"
#include "crypto/CryptoAsymmetric.h"
#include "crypto/CryptoSymmetric.h"
#include "settings.h"

// The body of an ip or a kup.
namespace vrpki {
namespace {

std::optional<stCertOrEncCert> certificateOf(const stCertResponse& response) {
    const auto pair = decodeAs<stCertifiedKeyPair>(response.getCertifiedKeyPair());
    if (!pair) return {};
    return decodeAs<stCertOrEncCert>(pair->getCertOrEncCert());
}

}  // namespace

std::optional<stCertRepMessage> CertificateExchange::readCertRep(const OctetArray& body,
                                                                 TextForm form) {
    const auto decoded = decodeAs<stPKIBody>(body);
    if (!decoded) return {};
    if (decoded->getType() != stPKIBody::Type::kError) {
        return decodeAs<stCertRepMessage>(decoded->getContent());
    }
    if (const auto status = statusOfError(*decoded)) keepErrorText(*status, form);
    return {};
}

bool CertificateExchange::acceptCertificates(const stCertRepMessage& content, TextForm form) {
    const auto responses = decodeAs<CertResponses>(content.getResponse());
    if (!responses || !acceptSigningCertificate(responses->getElement(0), form)) return false;
    caPubs_ = content.getCaPubs();
    if (!decodeAs<Certificates>(caPubs_)) return false;
    return !parameters_.wantsKmKey() || acceptKmCertificate(responses->getElement(1));
}

bool CertificateExchange::acceptSigningCertificate(const OctetArray& der, TextForm form) {
    const auto response = decodeAs<stCertResponse>(der);
    const auto status = response ? decodeAs<stPKIStatusInfo>(response->getStatus()) : std::nullopt;
    if (status && status->isRefused()) keepErrorText(*status, form);
    if (!status || !status->isGranted()) return false;

    const auto granted = certificateOf(*response);
    return granted && granted->getChoice() == stCertOrEncCert::Kind::kCertificate &&
           keepCertificate(signing_, granted->getCertificate());
}

bool CertificateExchange::keepCertificate(NewPair& pair, const OctetArray& der) {
    const DecodedCertificate certificate(der);
    if (!certificate.ok() || certificate.publicKey() != pair.publicKey) return false;
    pair.certificate = certificate.der();
    return true;
}

// The signing pair must not be lost over this one: a response that is well formed is accepted
// whatever its status, and whether or not it yields a certificate.
bool CertificateExchange::acceptKmCertificate(const OctetArray& der) {
    const auto response = decodeAs<stCertResponse>(der);
    if (!response) return false;
    if (!response->hasCertifiedKeyPair()) return true;
    const auto granted = certificateOf(*response);
    if (!granted) return false;
    if (granted->getChoice() != stCertOrEncCert::Kind::kEncryptedCert) return true;
    const auto encrypted = decodeAs<stEncryptedValue>(granted->getCertificate());
    if (encrypted) decryptKmCertificate(*encrypted);
    return encrypted.has_value();
}

// The cipher is fixed by agreement, whatever the EncryptedValue names. A plaintext that is no
// certificate for the new key is dropped, and the pair kept without one.
void CertificateExchange::decryptKmCertificate(const stEncryptedValue& encrypted) {
    OctetArray plaintext;
    const bool decrypted =
        CryptoAsymmetric().decrypt(kEitherRsaSize, CryptoKeyType::kPrivate, km_.privateKey,
                                   bitsOf(encrypted.getEncSymmKey()), kmSymmetricKey_) &&
        CryptoSymmetric().decrypt(CryptoAlgorithmId::kDes, CryptoCipherMode::kOfb, kmSymmetricKey_,
                                  OctetArray(settings::kBuiltinIv), encrypted.getEncValue(),
                                  plaintext, CryptoPadding::kPkcs5);
    if (decrypted) keepCertificate(km_, plaintext);
}

}  // namespace vrpki
