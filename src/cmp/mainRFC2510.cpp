/*
 * Runs the issue, renewal and revocation of certificates against a CA, each over a single
 * connection. Issue and renewal first exchange a general message, then request the certificates,
 * and finally pass through finish, which stores the results, encrypts the new keys and confirms.
 * Revocation is one request and one reply. The exchange objects make and parse the messages; the
 * code here fixes their order and maps each failure to a return code. Some failures also leave a
 * text in errorText_.
 */
#include "cmp/mainRFC2510.h"

#include <vrpki/cmp.h>

#include "cmp/CClientSocketCMP.h"
#include "cmp/ctRevocation.h"
#include "pki/CtEncryptedPrivateKeyInfo.h"
#include "pki/PrivateKeyInfo.h"
#include "text/format.h"

namespace vrpki {

// Messages in the frames of the direct TCP transport (RFC 2510): a type byte, then the DER.
class mainRFC2510::Connection : public CClientSocketCMP {
public:
    // A request that could not be made is empty; nothing is sent then, and `notMade` returned.
    int send(const OctetArray& request, int notMade) const {
        // Lets callers pass the result of a make function straight in: its failure becomes the
        // code for that step.
        if (request.empty()) return notMade;
        const OctetArray frame = OctetArray::join(kPkiMessage, {&request, 1});
        // The type byte counts towards the capacity, so a request may have at most 10239 bytes. A
        // longer one is reported as a send error without being sent.
        return frame.size() <= kFrameCapacity && sendMessage(frame) > 0 ? 0 : VRPK_E_CMP_SEND;
    }

    // The type of the reply's frame is not examined.
    int ask(const OctetArray& request, int notMade, OctetArray& reply) const {
        if (const int code = send(request, notMade)) return code;
        std::array<uint8_t, kFrameCapacity> frame;
        const int length = receiveMessage(frame);
        if (length <= 0) return VRPK_E_CMP_RECEIVE;
        // Drops the type byte. A frame of that byte alone gives an empty reply, which is left to
        // the parser to refuse. The reply is assigned only on success.
        reply = OctetArray(Bytes(frame).first(length).subspan(sizeof kPkiMessage));
        return 0;
    }

private:
    static constexpr size_t kFrameCapacity = 10240;
    // Serves as the prefix of a sent frame, and by its size of one as the number of bytes to strip
    // from a received one.
    static constexpr uint8_t kPkiMessage[] = {0};
};

void mainRFC2510::setServerAddress(std::string_view host, uint16_t port) {
    host_ = host;
    port_ = port;
}

// encryptKey uses these only for the scheme kPbeWithSha1AndSeedCbc; with any other scheme they
// have no effect.
void mainRFC2510::setPBEParameter(const OctetArray& salt, int iterationCount) {
    salt_ = salt;
    iterationCount_ = iterationCount;
}

int mainRFC2510::issueCertificate(std::string_view referenceNumber, std::string_view authCode,
                                  std::string_view password, oid::Text keyScheme) {
    Connection ca;
    if (const int code = ca.connectServer(host_.c_str(), port_); code <= 0) {
        errorText_ =
            code == Connection::kUnknownHost ? format("invalid IP[%s]", host_) : "CMP Error";
        return code;
    }
    ctGeneralMessage exchange;
    exchange.setIdn(identityNumber_.text());
    exchange.setRefNumAndAuthCode(referenceNumber, authCode);
    if (const int code = issue(ca, exchange)) return code;
    return finish(ca, exchange, password, keyScheme);
}

int mainRFC2510::renewCertificate(const OctetArray& certificate, const OctetArray& encryptedKey,
                                  std::string_view password, oid::Text keyScheme) {
    Connection ca;
    // The connection comes before the password, so if both would fail the caller gets the
    // connection error. With a wrong password nothing has been sent to the CA.
    if (ca.connectServer(host_.c_str(), port_) <= 0) return VRPK_E_CMP_CONNECT;
    const auto opened = openPrivateKey(password, encryptedKey);
    if (!opened) return fail(VRPK_E_CMP_PASSWORD, "invalid password");
    const auto keyInfo = decodeAs<PrivateKeyInfo>(*opened);
    if (!keyInfo) return fail(VRPK_E_CMP_KEY_DECODING, "CMP PrivatekeyInfo decoding fail");

    ctUpDate exchange;
    exchange.setIdn(identityNumber_.text());
    // The decrypted file is a PrivateKeyInfo, while the exchange wants the RSAPrivateKey inside
    // it.
    exchange.setOldCertAndKey(certificate, keyInfo->getPrivateKey());
    if (const int code = renew(ca, exchange)) return code;
    return finish(ca, exchange, password, keyScheme);
}

int mainRFC2510::revokeCertificate(const OctetArray& certificate, const OctetArray& kmCertificate,
                                   const OctetArray& encryptedKey, std::string_view password,
                                   std::string_view reason) {
    Connection ca;
    if (ca.connectServer(host_.c_str(), port_) <= 0) return VRPK_E_CMP_CONNECT;
    const auto opened = openPrivateKey(password, encryptedKey);
    if (!opened) return fail(VRPK_E_CMP_PASSWORD, "invalid password");
    const auto keyInfo = decodeAs<PrivateKeyInfo>(*opened);
    if (!keyInfo) return VRPK_E_CMP_PASSWORD;

    ctRevocation exchange;
    exchange.setCertAndKey(certificate, kmCertificate, keyInfo->getPrivateKey());
    OctetArray rp;
    // An empty request, for instance because a certificate could not be decoded, comes back as
    // VRPK_E_CMP_RR.
    if (const int code = ca.ask(exchange.makeRevocationRequest(reason), VRPK_E_CMP_RR, rp)) {
        return code;
    }
    // The caller must learn that the signing certificate is gone all the same.
    const auto verdict = exchange.parseRevocationResponse(rp);
    if (verdict == ctRevocation::Verdict::kOnlySigningRevoked) {
        return fail(VRPK_E_CMP_RP, "revocation Error(signCert revoked, kmCert not granted)");
    }
    return verdict == ctRevocation::Verdict::kRevoked ? 0 : VRPK_E_CMP_RP;
}

int mainRFC2510::issue(const Connection& ca, ctGeneralMessage& exchange) {
    OctetArray genp;
    if (const int code = ca.ask(exchange.makeGeneralMessage(), VRPK_E_CMP_GENM, genp)) {
        return code;
    }
    if (!exchange.parseGeneralResponse(genp)) return fail(VRPK_E_CMP_GENP, exchange.getErrorText());
    // The parameters must be read before the ir is made: they give the key size, without which
    // there is no request, and tell whether a key-management pair is wanted.
    if (!exchange.parseCaParameters()) return VRPK_E_CMP_CA_PARAMETERS;

    OctetArray ip;
    if (const int code = ca.ask(exchange.makeInitializationRequest(), VRPK_E_CMP_IR, ip)) {
        return code;
    }
    // Success means that the new certificates are held by the exchange. They reach results_ only
    // in finish.
    return exchange.parseInitializationResponse(ip) ? 0
                                                    : fail(VRPK_E_CMP_IP, exchange.getErrorText());
}

int mainRFC2510::renew(const Connection& ca, ctUpDate& exchange) {
    OctetArray genp;
    if (const int code = ca.ask(exchange.makeGeneralMessage(), VRPK_E_CMP_GENM, genp)) {
        // The text is replaced for every failure here: a code other than VRPK_E_CMP_RECEIVE sets
        // it to empty, so no message from an earlier call remains.
        return fail(code, code == VRPK_E_CMP_RECEIVE ? "renewal Error(CMP_SOCKET_READ_ERROR)" : "");
    }
    if (!exchange.parseGeneralResponse(genp)) return fail(VRPK_E_CMP_GENP, exchange.getErrorText());
    exchange.parseCaParameters();  // a renewal can do without them

    OctetArray kup;
    if (const int code = ca.ask(exchange.makeKeyUpdateRequest(), VRPK_E_CMP_KUR, kup)) {
        return code;
    }
    return exchange.parseKeyUpdateResponse(kup) ? 0 : fail(VRPK_E_CMP_KUP, exchange.getErrorText());
}

// The CA is told that all is well only once the new keys are safe.
template <class Exchange>
int mainRFC2510::finish(const Connection& ca, Exchange& exchange, std::string_view password,
                        oid::Text keyScheme) {
    const auto wrap = [&](const OctetArray& key, OctetArray& output) {
        // A missing key is no error, because an exchange without a key-management pair has only
        // the signing key to wrap. The output is then left as it was.
        if (key.empty()) return true;
        const OctetArray keyInfo =
            CtPrivateKeyInfo::makePrivateKeyInfo(oid::kRsaEncryption, key, exchange.getRandom());
        return encryptKey(keyInfo, password, keyScheme, output);
    };
    // The certificates are stored before the keys are encrypted, so results_ may be partly filled
    // when an error is returned. Callers have to go by the return code.
    results_.signCert = exchange.getSignCert();
    results_.kmCert = exchange.getKmCert();
    results_.caPubs = exchange.getCaPubs();
    // If the signing key cannot be encrypted, the other one is not tried. Either failure returns
    // before the confirmation is made.
    if (!wrap(exchange.getSignPri(), results_.signPri) ||
        !wrap(exchange.getKmPri(), results_.kmPri)) {
        return VRPK_E_CMP_KEY_ENCRYPTION;
    }
    // The confirmation is sent without waiting for a reply. Should sending fail, the caller gets
    // an error although results_ is complete.
    return ca.send(exchange.makeConfirm(), VRPK_E_CMP_CONF);
}

bool mainRFC2510::encryptKey(const OctetArray& keyInfo, std::string_view password,
                             oid::Text keyScheme, OctetArray& output) const {
    CtEncryptedPrivateKeyInfo keys;
    // Every scheme but this one is treated as PBES2, through a static call that takes all it needs
    // as arguments and leaves the keys object unused.
    if (keyScheme != oid::kPbeWithSha1AndSeedCbc) {
        return CtEncryptedPrivateKeyInfo::makeEncryptedPrivateKeyInfoPbes2(
                   keyScheme, password, keyInfo, output) == CtEncryptedPrivateKeyInfo::kOk;
    }
    keys.setPassword(password);
    keys.setPbeAlgorithmOid(keyScheme);
    // The salt and count must be accepted before encryption is tried; the short circuit sees to
    // that.
    return keys.setParameter(salt_.text(), iterationCount_) == keys.kOk &&
           keys.makeEncryptedPrivateKeyInfo(keyInfo, output) == keys.kOk;
}

// Hands the code back so that a caller can record the text and return in one statement.
int mainRFC2510::fail(int code, std::string_view text) {
    errorText_ = text;
    return code;
}

}  // namespace vrpki
