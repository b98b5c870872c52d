// Reading the CA's replies in the three exchanges. Each exchange has made its request once, new
// keys and all, and each input is read by a copy of it. Either the fuzzed bytes are a whole reply,
// or they are its body: then the header echoes the request's nonce; the signing certificate that
// the body carries for Alice's public key is given the exchange's new key instead; and a kup is
// signed with the key of the certificate that the genp named. So the nonce, the key and the
// protection hold, and the reading of the certificates, the CA's bundle and the statuses runs.
#include "asn1/types/pkcs1.h"
#include "cmp/ctGeneralMessage.h"
#include "cmp/ctPKIProtection.h"
#include "cmp/ctRevocation.h"
#include "cmp/ctUpDate.h"
#include "fuzz.h"

using namespace vrpki;
using namespace vrpki::fuzz;

namespace {

enum Kind : uint8_t { kGenp, kIp, kKup, kRp, kWholeGenp, kWholeIp, kWholeKup, kWholeRp, kKinds };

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
// asks for a signing key of 2,048 bits.
OctetArray genp(const OctetArray& request) {
    stPKIHeader parameters;
    if (parameters.decode(header(request)) != kDecoded) std::abort();
    parameters.setFreeText(encodeSequence(
        {encodeElement(der::kUtf8String, OctetArray(std::string_view("key_size=2048")))}));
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

// Every copy of Alice's RSAPublicKey becomes the other key, of the same size.
OctetArray withKey(const OctetArray& body, const OctetArray& key) {
    const OctetArray alicesKey = *DecodedCertificate(alice()).publicKey();
    std::string text(body.text());
    if (key.size() == alicesKey.size()) {
        for (size_t at = text.find(alicesKey.text()); at != std::string::npos;
             at = text.find(alicesKey.text(), at + key.size())) {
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
    ctUpDate renewal;
    OctetArray renewalHeader;
    OctetArray renewalKey;
    ctRevocation revocation;
    OctetArray revocationHeader;
};

Tally accepted[kKinds] = {Tally("genp"),      Tally("ip"),         Tally("kup"),
                          Tally("rp"),        Tally("whole genp"), Tally("whole ip"),
                          Tally("whole kup"), Tally("whole rp")};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const Exchanges exchanges;
    Input input(bytes, size);
    const uint8_t kind = input.byte() % kKinds;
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
        case kWholeIp: {
            ctGeneralMessage issue = exchanges.issue;
            result = issue.parseInitializationResponse(
                kind == kWholeIp
                    ? rest
                    : message(exchanges.issueHeader, withKey(rest, exchanges.issueKey), false));
            if (result) issue.makeConfirm();
            break;
        }
        case kKup:
        case kWholeKup: {
            ctUpDate renewal = exchanges.renewal;
            result = renewal.parseKeyUpdateResponse(
                kind == kWholeKup
                    ? rest
                    : message(exchanges.renewalHeader, withKey(rest, exchanges.renewalKey), true));
            if (result) renewal.makeConfirm();
            break;
        }
        case kRp:
        case kWholeRp:
            result = exchanges.revocation.parseRevocationResponse(
                kind == kWholeRp ? rest : message(exchanges.revocationHeader, rest, false));
            break;
    }
    accepted[kind](result);
    return 0;
}
