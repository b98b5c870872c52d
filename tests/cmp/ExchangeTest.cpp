/*
 * Feeds hand-built DER replies to the issuing and renewing exchanges and runs whole engines
 * against a test CA on loopback. The exchange tests call one parse function and then look at the
 * error text or the confirmation that the same object makes. The engine tests compare the result
 * code and text of mainRFC2510, and most then read from the CA's report how far the conversation
 * got before it was closed.
 */
#include "cmp/ctGeneralMessage.h"
#include "cmp/ctUpDate.h"
#include "cmp/mainRFC2510.h"
#include "pki/pbe.h"
#include "settings.h"
#include "support/TestCa.h"
#include "support/keysAround.h"
#include "support/octets.h"
#include "support/testPki.h"

// What cannot be brought about through the public functions and the test CA's faults.
namespace vrpki::test {
namespace {

// Nine bytes of content: the INTEGER 1, then two names under [1], each of the single byte 0x20.
const Blob kHeader = unhex("3009 020101 810120 810120");

// The status and its one UTF8String form the inner SEQUENCE; 0xB7 is the constructed tag [23],
// under which a body is an error message. The status has to fit one byte.
OctetArray errorMessage(const Blob& header, uint8_t status, std::string_view text) {
    const Blob info = tlv(0x30, {{2, 1, status}, tlv(0x30, {tlv(0x0C, {blob(text)})})});
    return OctetArray(tlv(0x30, {header, tlv(0xB7, {tlv(0x30, {info})})}));
}

// A new exchange for each reply keeps the text of an earlier failure from being taken for this
// one's.
template <class Exchange>
std::string textOf(bool (Exchange::*parse)(const OctetArray&), const OctetArray& reply) {
    Exchange exchange;
    EXPECT_FALSE((exchange.*parse)(reply));
    return exchange.getErrorText();
}

TEST(Exchange, PassesOnTheTextOfAnErrorInPlaceOfTheGenp) {
    const auto issue = [](const OctetArray& reply) {
        return textOf<ctGeneralMessage>(&ctGeneralMessage::parseGeneralResponse, reply);
    };
    const auto renewal = [](const OctetArray& reply) {
        return textOf<ctUpDate>(&ctUpDate::parseGeneralResponse, reply);
    };
    // The same bytes give different results: issuing passes on the text even with status 0, while
    // renewal gives none under kHeader, and does give it when the header is an empty SEQUENCE.
    EXPECT_EQ(issue(errorMessage(kHeader, 0, "why")), "why");
    EXPECT_EQ(renewal(errorMessage(kHeader, 0, "why")), "");
    EXPECT_EQ(renewal(errorMessage(unhex("3000"), 0, "why")), "why");
}

TEST(Exchange, CutsALongErrorTextBetweenCharacters) {
    // The single x shifts the characters so that a cut at 960 bytes falls inside one in either
    // encoding. In UTF-8, 1 + 319 * 3 = 958 bytes fit and the next character would end at 961; in
    // CP949, 1 + 479 * 2 = 959 fit and the next also ends at 961.
    std::string utf8 = "x";
    std::string converted = "x";
    for (int i = 0; i < 2000; ++i) {
        utf8 += "가";
        converted += "가"_cp949;
    }
    const OctetArray reply = errorMessage(kHeader, 2, utf8);
    EXPECT_EQ(textOf(&ctGeneralMessage::parseInitializationResponse, reply), utf8.substr(0, 958));
    EXPECT_EQ(textOf(&ctUpDate::parseKeyUpdateResponse, reply), converted.substr(0, 959));
}

TEST(Exchange, SendsBackAFreeTextThatItCannotRead) {
    // One string more than the twenty that stPKIFreeText accepts, so the text does not decode and
    // can only be sent back as the bytes that came in.
    const Blob freeText = tlv(0xA7, {tlv(0x30, std::vector(21, unhex("0c0161")))});
    const Blob header = tlv(0x30, {unhex("020101 810120 810120"), freeText});
    const Blob item = tlv(0x30, {unhex("06012a"), pkiFile("ca.der")});
    ctUpDate exchange;
    exchange.setOldCertAndKey(OctetArray(pkiFile("alice-sign.der")),
                              OctetArray(pkiFile("alice-sign.rsa")));

    // The unreadable free text does not fail the genp. Only the search for the CA's parameters
    // fails, and the exchange can still make its confirmation afterwards.
    const Blob genp = tlv(0x30, {header, tlv(0xB6, {tlv(0x30, {item, item})})});
    ASSERT_TRUE(exchange.parseGeneralResponse(OctetArray(genp)));
    EXPECT_FALSE(exchange.parseCaParameters());
    EXPECT_THAT(hex(exchange.makeConfirm()), testing::HasSubstr(hex(freeText)));
}

TEST(Exchange, MakesNoConfirmationThatItCannotSign) {
    const OctetArray certificate(pkiFile("alice-sign.der"));
    ctUpDate exchange;
    exchange.setOldCertAndKey(certificate, OctetArray(pkiFile("alice-sign.rsa")));
    // The sound key comes first to show that the certificate is good enough for a confirmation, so
    // that the empty result below is due to the key alone.
    EXPECT_FALSE(exchange.makeConfirm().empty());
    exchange.setOldCertAndKey(certificate, OctetArray(unhex("3003 020100")));
    EXPECT_TRUE(exchange.makeConfirm().empty());
}

// A key that opens to a SEQUENCE which is no PrivateKeyInfo cannot be told from a wrong password:
// the padding of a wrong one is valid often enough.
TEST(Engine, TakesAKeyThatDoesNotDecodeForAWrongPassword) {
    // The password is the right one here: the decryption succeeds, and only the content, a
    // SEQUENCE with nothing but the INTEGER 0, fails to decode.
    const OctetArray key = npkiKeyAround(OctetArray(unhex("3003 020100")), "password");
    const OctetArray certificate(pkiFile("alice-sign.der"));
    TestCa ca;
    mainRFC2510 renewing;
    renewing.setServerAddress(kLoopback, ca.port());
    EXPECT_EQ(renewing.renewCertificate(certificate, key, "password", oid::kPbeWithSha1AndSeedCbc),
              0x400000c);
    mainRFC2510 revoking;
    revoking.setServerAddress(kLoopback, ca.port());
    EXPECT_EQ(revoking.revokeCertificate(certificate, {}, key, "password", "superseded"),
              0x400000c);
    for (const mainRFC2510* engine : {&renewing, &revoking}) {
        EXPECT_EQ(engine->getErrorText(), "invalid password");
    }
    // Both engines had connected, but neither sent a message before it found the key unusable.
    EXPECT_EQ(ca.report(), "closed, closed");
}

TEST(Engine, DoesNotConfirmAKeyThatItCouldNotEncrypt) {
    // Each row spoils one thing: the scheme, the password, which is empty, or the salt, which has
    // five bytes where the others have eight.
    const std::tuple<oid::Text, const char*, const char*> cases[] = {
        {oid::kDesCbc, "password", "8 bytes."},
        {oid::kSeedCbc, "", "8 bytes."},
        {oid::kPbeWithSha1AndSeedCbc, "password", "short"},
    };
    for (const auto& [scheme, password, salt] : cases) {
        TestCa ca("key_size=1024&km_key_gen=");
        mainRFC2510 engine;
        engine.setServerAddress(kLoopback, ca.port());
        engine.setIdn(settings::kCmpIdentityNumber);
        engine.setPBEParameter(OctetArray(salt), 1024);
        EXPECT_EQ(engine.issueCertificate(ca.reference(), ca.authCode(), password, scheme),
                  0x400000a);
        // No conf follows the ir. The engine gives up the new certificate, since the user would
        // have no stored key for it.
        EXPECT_EQ(ca.report(), "genm, ir 1024 sha256, closed") << scheme;
    }
}

// Key files take their salts as text.
TEST(Engine, DrawsSaltsWithoutZeroBytes) {
    // Eight random bytes contain a zero in about 3% of draws, so a thousand salts would show some
    // thirty if zeros were not kept out.
    for (int i = 0; i < 1000; ++i) {
        const OctetArray salt = drawSalt();
        ASSERT_EQ(salt.size(), 8u);
        ASSERT_EQ(std::ranges::count(salt.bytes(), 0), 0) << hex(salt);
    }
}

TEST(Engine, NamesAHostThatDoesNotResolve) {
    mainRFC2510 engine;
    // The empty label between the dots makes the name invalid, so the test does not depend on what
    // a name server answers, and port 1 is not reached.
    engine.setServerAddress("no..such", 1);
    EXPECT_EQ(engine.issueCertificate("1", "2", "password", oid::kSeedCbc), -3);
    EXPECT_EQ(engine.getErrorText(), "invalid IP[no..such]");
}

}  // namespace
}  // namespace vrpki::test
