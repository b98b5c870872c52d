// Reading the CA's replies in the three exchanges. Each exchange has made its request once, new
// keys and all, and each input is read by a copy of it. Either the fuzzed bytes are a whole reply,
// or they are its body: then the header echoes the request's nonce; the certificates that the body
// carries for Alice's public keys are given the exchange's new keys instead; and a kup is
// signed with the key of the certificate that the genp named. So the nonce, the key and the
// protection hold, and the reading of the certificates, the CA's bundle and the statuses runs.
#include "asn1/types/pkcs1.h"
#include "cmp/ctGeneralMessage.h"
#include "cmp/ctPKIProtection.h"
#include "cmp/ctRevocation.h"
#include "cmp/ctUpDate.h"
#include "crypto/CryptoAsymmetric.h"
#include "crypto/CryptoSymmetric.h"
#include "fuzz.h"
#include "settings.h"

using namespace vrpki;
using namespace vrpki::fuzz;

namespace {

enum Kind : uint8_t {
    kGenp,
    kIp,
    kKup,
    kRp,
    kWholeGenp,
    kWholeIp,
    kWholeKup,
    kWholeRp,
    kIpWithKmCertificate,
    kKinds
};

const OctetArray& alice() {
    return data("pki/alice-sign.der");
}

// The header of a reply to the request, which echoes its nonce if it has one.
OctetArray header(const OctetArray& request) {
    stPKIMessage message;
    stPKIHeader sent;
    if (message.decode(request) != kDecoded || sent.decode(message.getHeader()) != kDecoded) {
        std::abort();
    }
    stPKIHeader reply = blankHeader();
    reply.setRecipNonce(sent.getSenderNonce());
    return reply.encode();
}

// The genp names Alice's certificate as the signer of the kup, and the CA's as the CA's, and
// asks for keys of 2,048 bits, and for a key-management pair too if so told.
OctetArray genp(const OctetArray& request, std::string_view parameterText = "key_size=2048") {
    stPKIHeader parameters;
    if (parameters.decode(header(request)) != kDecoded) std::abort();
    parameters.setFreeText(
        encodeSequence({encodeElement(der::kUtf8String, OctetArray(parameterText))}));
    const OctetArray header = parameters.encode();
    const auto item = [](const OctetArray& cert) {
        return encodeSequence({encodeOid("1.2.410.200004.9.1"), cert});
    };
    return encodeSequence(
        {header, explicitTag(22, encodeSequence({item(alice()), item(data("pki/ca.der"))}))});
}

OctetArray publicKeyOf(const OctetArray& privateKey) {
    const RSAPrivateKey key(privateKey);
    return encodeSequence({encodeElement(der::kInteger, key.getModulus()),
                           encodeElement(der::kInteger, key.getPublicExponent())});
}

// Every copy of the RSAPublicKey of the certificate becomes the other key, of the same size.
OctetArray withKey(const OctetArray& body, const OctetArray& key,
                   const OctetArray& certificate = alice()) {
    const OctetArray oldKey = *DecodedCertificate(certificate).publicKey();
    std::string text(body.text());
    if (key.size() == oldKey.size()) {
        for (size_t at = text.find(oldKey.text()); at != std::string::npos;
             at = text.find(oldKey.text(), at + key.size())) {
            text.replace(at, key.size(), key.text());
        }
    }
    return OctetArray(std::string_view(text));
}

OctetArray message(const OctetArray& header, const OctetArray& body, bool signedByAlice) {
    stPKIMessage message;
    message.setHeader(header);
    message.setBody(body);
    if (signedByAlice) {
        ctPKIProtection protection;
        protection.makeProtectedPart(header, body);
        message.setProtection(
            encodeBitString(signWith("alice-sign.rsa", protection.getProtectedPart())));
    }
    return message.encode();
}

// An ip of two granted responses: the fuzzed signing certificate, and the fuzzed key-management
// certificate, in which Alice's key-management key stands for the new one, under DES with a key
// that comes encrypted for the new key-management key. CertResponse ::= SEQUENCE { certReqId,
// status, certifiedKeyPair SEQUENCE { certOrEncCert } }
OctetArray ipWithKmCertificate(const OctetArray& caPubs, const OctetArray& signing,
                               const OctetArray& km, const OctetArray& kmPublicKey) {
    const OctetArray desKey(std::string_view("kmkey!!!"));
    OctetArray encryptedKey, encryptedCert;
    if (!CryptoAsymmetric().encrypt(CryptoAlgorithmId::kRsa1024, CryptoKeyType::kPublic,
                                    kmPublicKey, desKey, encryptedKey) ||
        !CryptoSymmetric().encrypt(CryptoAlgorithmId::kDes, CryptoCipherMode::kOfb, desKey,
                                   OctetArray(settings::kBuiltinIv), km, encryptedCert,
                                   CryptoPadding::kPkcs5)) {
        std::abort();
    }
    const OctetArray granted = encodeSequence({encodeInteger(0)});
    const auto response = [&](int id, const OctetArray& certOrEncCert) {
        return encodeSequence({encodeInteger(id), granted, encodeSequence({certOrEncCert})});
    };
    const OctetArray encryptedValue = encodeSequence(
        {implicitTag(2, encodeBitString(encryptedKey)), encodeBitString(encryptedCert)});
    const OctetArray content = encodeSequence(
        {explicitTag(1, caPubs), encodeSequence({response(0, explicitTag(0, signing)),
                                                 response(1, explicitTag(1, encryptedValue))})});
    return explicitTag(1, content);
}

struct Exchanges {
    Exchanges() {
        fresh.setIdn("9001012345678");
        fresh.setRefNumAndAuthCode("1234567", "authcode");
        const OctetArray genm = fresh.makeGeneralMessage();
        freshHeader = header(genm);

        issue = fresh;
        if (!issue.parseGeneralResponse(genp(genm)) || !issue.parseCaParameters()) std::abort();
        issueHeader = header(issue.makeInitializationRequest());
        if (issue.getSignPri().empty()) std::abort();
        issueKey = publicKeyOf(issue.getSignPri());

        issueWithKm = fresh;
        if (!issueWithKm.parseGeneralResponse(genp(genm, "key_size=2048$km_key_gen=user")) ||
            !issueWithKm.parseCaParameters()) {
            std::abort();
        }
        issueWithKmHeader = header(issueWithKm.makeInitializationRequest());
        issueWithKmKey = publicKeyOf(issueWithKm.getSignPri());
        kmKey = publicKeyOf(issueWithKm.getKmPri());
        if (issueWithKm.getKmPri().empty()) std::abort();

        renewal.setIdn("9001012345678");
        renewal.setOldCertAndKey(alice(), data("pki/alice-sign.rsa"));
        if (!renewal.parseGeneralResponse(genp(renewal.makeGeneralMessage()))) {
            std::abort();
        }
        renewalHeader = header(renewal.makeKeyUpdateRequest());
        renewalKey = publicKeyOf(renewal.getSignPri());

        revocation.setCertAndKey(alice(), {}, data("pki/alice-sign.rsa"));
        revocationHeader = header(revocation.makeRevocationRequest("keyCompromise"));
    }

    ctGeneralMessage fresh;
    OctetArray freshHeader;
    ctGeneralMessage issue;
    OctetArray issueHeader;
    OctetArray issueKey;
    ctGeneralMessage issueWithKm;
    OctetArray issueWithKmHeader;
    OctetArray issueWithKmKey;
    OctetArray kmKey;
    ctUpDate renewal;
    OctetArray renewalHeader;
    OctetArray renewalKey;
    ctRevocation revocation;
    OctetArray revocationHeader;
};

// A copy of the exchange that accepted the reply and made its confirmation.
template <class Exchange>
std::optional<Exchange> confirmed(Exchange exchange, bool (Exchange::*parse)(const OctetArray&),
                                  const OctetArray& reply) {
    if (!(exchange.*parse)(reply)) return {};
    exchange.makeConfirm();
    return exchange;
}

Tally accepted[kKinds] = {
    Tally("genp"),      Tally("ip"),         Tally("kup"),
    Tally("rp"),        Tally("whole genp"), Tally("whole ip"),
    Tally("whole kup"), Tally("whole rp"),   Tally("ip with a km certificate")};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const Exchanges exchanges;
    Input input(bytes, size);
    const uint8_t kind = input.byte() % kKinds;
    const OctetArray caPubs = kind == kIpWithKmCertificate ? input.part() : OctetArray();
    const OctetArray signing = kind == kIpWithKmCertificate ? input.part() : OctetArray();
    const OctetArray rest = input.rest();
    bool result = false;
    switch (kind) {
        case kGenp:
        case kWholeGenp: {
            ctGeneralMessage issue = exchanges.fresh;
            ctUpDate renewal = exchanges.renewal;
            const OctetArray reply =
                kind == kWholeGenp ? rest : message(exchanges.freshHeader, rest, false);
            result = issue.parseGeneralResponse(reply);
            if (result) (void)issue.parseCaParameters();
            (void)renewal.parseGeneralResponse(reply);
            break;
        }
        case kIp:
        case kWholeIp:
            result = confirmed(exchanges.issue, &ctGeneralMessage::parseInitializationResponse,
                               kind == kWholeIp ? rest
                                                : message(exchanges.issueHeader,
                                                          withKey(rest, exchanges.issueKey), false))
                         .has_value();
            break;
        case kIpWithKmCertificate: {
            if (rest.empty()) return 0;  // no cipher takes it
            const OctetArray body = ipWithKmCertificate(
                caPubs, withKey(signing, exchanges.issueWithKmKey),
                withKey(rest, exchanges.kmKey, data("pki/alice-km.der")), exchanges.kmKey);
            const auto issue =
                confirmed(exchanges.issueWithKm, &ctGeneralMessage::parseInitializationResponse,
                          message(exchanges.issueWithKmHeader, body, false));
            result = issue && !issue->getKmCert().empty();
            break;
        }
        case kKup:
        case kWholeKup:
            result =
                confirmed(exchanges.renewal, &ctUpDate::parseKeyUpdateResponse,
                          kind == kWholeKup ? rest
                                            : message(exchanges.renewalHeader,
                                                      withKey(rest, exchanges.renewalKey), true))
                    .has_value();
            break;
        case kRp:
        case kWholeRp: {
            const auto reply =
                kind == kWholeRp ? rest : message(exchanges.revocationHeader, rest, false);
            using Verdict = ctRevocation::Verdict;
            result = exchanges.revocation.parseRevocationResponse(reply) != Verdict::kRefused;
            break;
        }
    }
    accepted[kind](result);
    return 0;
}
