/*
 * Checks making and opening PKCS #7 enveloped data, from the content key in each recipient's entry
 * to the content itself. Envelopes are made here or read from files, then altered at one element,
 * so that each failure has a single known cause and can be matched with its code and message.
 * Opening works in one call with the private key, or in two: a split hands out the encrypted key
 * and content, and a second call takes the content key recovered elsewhere. Several tests require
 * that different flaws in a key block cannot be told apart by the answer.
 */
#include "support/Draft.h"
#include "support/api.h"
#include "support/pkcs7Data.h"

namespace vrpki::test {
namespace {

using testing::EndsWith;
using testing::StartsWith;

const std::string kOtherRecipient("암호화시 사용된 인증서가 아닙니다."_cp949);
const std::string kOpenFailed =
    "DecEnvelopedData OpenEnvelopedData Process Fail (setEnvelopedData)!![ -1 ]";

class EnvelopedDataApi : public testing::Test {
protected:
    // The envelope is overwritten on failure too, so after one it is empty and holds nothing from
    // an earlier call.
    uint32_t make(const Blob& cert, Blob& envelope, const Blob& content = pkcs7Content()) {
        BytesOutput out;
        const uint32_t code =
            VRPK_EnvelopedData(context, cert.data(), lengthOf(cert), content.data(),
                               lengthOf(content), &out.data, &out.length);
        envelope = out.bytes();
        return code;
    }

    // Each call also checks the output: the known content on success and nothing at all on
    // failure. It suits cases where a success must be a true one.
    uint32_t open(const Blob& envelope, const Blob& cert, const Blob& keyInfo) {
        BytesOutput out;
        const uint32_t code = VRPK_DecEnvelopedData(
            context, cert.data(), lengthOf(cert), keyInfo.data(), lengthOf(keyInfo),
            envelope.data(), lengthOf(envelope), &out.data, &out.length);
        EXPECT_EQ(out.bytes(), code == 0 ? pkcs7Content() : Blob());
        return code;
    }

    // The code and the content that Alice's key gives.
    std::pair<uint32_t, Blob> answerTo(const Blob& envelope) {
        // Unlike open, this expects nothing of the content, because a wrong key may end in code 0
        // with garbage.
        BytesOutput out;
        const uint32_t code = VRPK_DecEnvelopedData(
            context, alice.data(), lengthOf(alice), aliceKey.data(), lengthOf(aliceKey),
            envelope.data(), lengthOf(envelope), &out.data, &out.length);
        return {code, out.bytes()};
    }

    // A wrong key gives good padding about once in 256 times, and garbage for content; so an
    // envelope that is to fail is tried up to three times for its failure.
    uint32_t failureOf(const Blob& envelope) {
        for (int tries = 0; tries < 3; ++tries) {
            const auto [code, content] = answerTo(envelope);
            if (code != 0) return code;
            EXPECT_FALSE(content == pkcs7Content()) << "it opened";
        }
        // Zero says that no try failed, which the caller's comparison with 0x1600008 then reports.
        return 0;
    }

    uint32_t openAs(const std::string& user, const Blob& envelope) {
        return open(envelope, pkiFile(user + ".der"), pkiFile(user + ".p8"));
    }

    Context context;
    const Blob alice = pkiFile("alice-km.der");
    const Blob aliceKey = pkiFile("alice-km.p8");
};

// Certificate and content are the same both times, so the encrypted parts can differ only by what
// was newly drawn for each envelope.
TEST_F(EnvelopedDataApi, EachEnvelopeHasAKeyOfItsOwn) {
    Blob first, second;
    ASSERT_EQ(make(alice, first), 0u);
    ASSERT_EQ(make(alice, second), 0u);
    EXPECT_NE(elementAt(first, kEncryptedContentInfo), elementAt(second, kEncryptedContentInfo));
    EXPECT_EQ(openAs("alice-km", first), 0u);
}

TEST_F(EnvelopedDataApi, ReportsWhyItCannotMakeOne) {
    Blob envelope;
    EXPECT_EQ(make(Draft(alice).dropExtensions().withOldSignature(), envelope), 0x1600005u);
    EXPECT_EQ(context.message(),
              "EnvelopedData Process Fail (SetRecipientInfo)!!"
              "(E_LIB_CtEnvelopedData_Invalid_Recipient_Certificate[ -60603 ]");
    EXPECT_THAT(context.detail(), StartsWith(context.message() + "Line : "));
    EXPECT_THAT(context.detail(), EndsWith(", Filename : [VRPkcs7]\n"));

    // The two bytes 05 00 are an ASN.1 NULL, where the list of extensions calls for a sequence.
    // The certificate is then refused with another code than one without extensions.
    EXPECT_EQ(make(Draft(alice).addExtension(unhex("0500")).withOldSignature(), envelope),
              0x160000cu);
    EXPECT_EQ(context.message(), "공개키 암호메시지 생성에 실패했습니다.[ -1 ]"_cp949);
    EXPECT_TRUE(envelope.empty());
    // Content of no bytes is refused as an invalid parameter.
    EXPECT_EQ(make(alice, envelope, {}), 6u);
}

TEST_F(EnvelopedDataApi, EveryRecipientCanOpenIt) {
    for (const char* name : {"two-recipients.p7m", "key-ids.p7m"}) {
        const Blob envelope = pkcs7File(name);
        EXPECT_EQ(openAs("alice-km", envelope), 0u);
        EXPECT_EQ(openAs("bob-km", envelope), 0u);
        // The first entry becomes an ASN.1 NULL, and Alice must still get in: an entry that cannot
        // be read is passed over and does not end the search for hers.
        EXPECT_EQ(openAs("alice-km", replaced(envelope, kFirstRecipient, {unhex("0500")})), 0u);
    }
}

TEST_F(EnvelopedDataApi, ReportsWhyItCannotOpenOne) {
    const Blob seed = pkcs7File("seed.p7m");
    const Blob keyIds = pkcs7File("key-ids.p7m");
    const Blob other = pkiFile("alice-sign.der");
    // An ASN.1 NULL is well formed in itself, so these rows fail on the kind of element and not on
    // a broken length.
    const Blob junk = unhex("0500");
    struct Case {
        Blob envelope, cert, keyInfo;
        uint32_t code;
        std::string message;
    };
    // The text in brackets tells how far the match went: the CA's certificate differs by issuer,
    // Alice's signing certificate only by serial number. Recipients named by key identifier get no
    // such text. In one row the envelope holds an empty identifier (80 00) and the certificate has
    // none, and these two must not count as equal.
    const Case cases[] = {
        {pkcs7File("alice.p7s"), alice, aliceKey, 0x1600007,
         "DecEnvelopedData Process Fail (setEnvelopedData)!!"},
        {seed, pkiFile("ca.der"), aliceKey, 0x1400008,
         kOtherRecipient + "[different issuer of Certificate]"},
        {pkcs7File("two-recipients.p7m"), other, aliceKey, 0x1400008,
         kOtherRecipient + "[different serial number of Certificate]"},
        {keyIds, other, aliceKey, 0x1400008, kOtherRecipient},
        {replaced(keyIds, kFirstRecipient / 1, {unhex("8000")}),
         Draft(alice).dropExtension(Draft::kSubjectKeyId).withOldSignature(), aliceKey, 0x1400008,
         kOtherRecipient},
        {seed, junk, aliceKey, 0x1100003, "Not found Issuer of certificate"},
        {keyIds, junk, aliceKey, 0x1100003, "Not found Serial of certificate"},
        {replaced(seed, kFirstRecipient / 1, {junk}), alice, aliceKey, 0x1100003,
         "ASN.1 Decoding Fail."},
        {seed, alice, junk, 0x1100003, "ASN.1 Decoding Fail."},
        {seed, alice, pkiFile("alice-sign.p8"), 0x1600008, kOpenFailed},
        {seed, alice, {}, 6, std::string(kInvalidParameterMessage)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        EXPECT_EQ(open(row.envelope, row.cert, row.keyInfo), row.code);
        EXPECT_EQ(context.message(), row.message);
        // Details of earlier rows stay in the context, so only the end of the text belongs to this
        // call.
        EXPECT_THAT(withoutLines(context.detail()), EndsWith(row.message + "([VRPkcs7])"));
    }
}

// Whatever is wrong with the block that holds the content key, or with the key in it, the call
// fails as it does for a wrong key. A key must be as long as the cipher's: SEED's 16 bytes, DES's
// 8 and Triple DES's 24.
TEST_F(EnvelopedDataApi, AnyFlawInTheKeyBlockFailsAsAWrongKeyDoes) {
    const Blob seed = pkcs7File("seed.p7m");
    const Blob des = pkcs7File("des.p7m");
    const Blob desEde3Cbc = unhex("06082a864886f70d0307");
    // The same replacement with a good block opens, so the failures below come from the flaws and
    // not from the exchange of the block.
    EXPECT_EQ(open(withKeyBlock(seed, "seed-key"), alice, aliceKey), 0u);
    // PKCS #1 lays the block out as 00, 02, at least eight padding bytes other than zero, a 00 and
    // then the key; the rows from the first byte to the separator break one of these rules each.
    // The last row leaves the block alone and renames the cipher, so a key of 8 bytes meets one
    // that needs 24.
    const std::pair<std::string, Blob> flawed[] = {
        {"a wrong key", withKeyBlock(seed, "other-seed-key")},
        {"the key and 8 bytes more", withKeyBlock(seed, "seed-key-and-more")},
        {"all of the key but its last byte", withKeyBlock(seed, "seed-key-less-one")},
        {"no key", withKeyBlock(seed, "nothing")},
        {"a first byte not zero", withKeyBlock(seed, "lead-not-zero")},
        {"block type 1", withKeyBlock(seed, "type-1")},
        {"seven bytes of padding", withKeyBlock(seed, "short-padding")},
        {"no end to the padding", withKeyBlock(seed, "no-separator")},
        {"a DES key filled up to 24 bytes", withKeyBlock(des, "des-key-filled")},
        {"a DES key for Triple DES", replaced(des, kEncryptedContentInfo / 1 / 0, {desEde3Cbc})},
    };
    for (const auto& [flaw, envelope] : flawed) {
        SCOPED_TRACE(flaw);
        EXPECT_EQ(failureOf(envelope), 0x1600008u);
        // Code, message and detail are all compared, since a difference in any of them would tell
        // one flaw from another.
        EXPECT_EQ(context.message(), kOpenFailed);
        EXPECT_THAT(withoutLines(context.detail()), EndsWith(kOpenFailed + "([VRPkcs7])"));
    }
}

// One who may send envelopes to be opened, under IVs of their own, learns from the answers no more
// than how some fixed key decrypts: a block that holds no key of the cipher's length stands for a
// key of its own, the same on every call, as a block that holds a wrong key does. Under the 256
// last bytes of an IV, one block of content opens at least once, as under any key, and opens again
// every time, with the same content.
TEST_F(EnvelopedDataApi, AnEnvelopeGivesTheSameAnswerOnEveryCall) {
    const Blob seed = pkcs7File("seed.p7m");
    const std::pair<Blob, std::string> blocks[] = {
        {seed, "other-seed-key"},
        {seed, "seed-key-and-more"},
        {seed, "seed-key-less-one"},
        {seed, "nothing"},
        {seed, "lead-not-zero"},
        {seed, "type-1"},
        {seed, "short-padding"},
        {seed, "no-separator"},
        {pkcs7File("des.p7m"), "des-key-filled"},
    };
    for (const auto& [envelope, block] : blocks) {
        SCOPED_TRACE(block);
        const Blob asked = withKeyBlock(envelope, block);
        int opening = 0;
        // In CBC the first block of content is the decrypted block XORed with the IV. As the last
        // IV byte runs through its 256 values, so does the last byte of content, and one of them
        // makes it 01, which is valid padding of one byte. So even an unknown key opens at least
        // one probe.
        for (int last = 0; last < 256; ++last) {
            const Blob probe = withFirstBlockUnderIv(asked, static_cast<uint8_t>(last));
            const auto first = answerTo(probe);
            if (first.first != 0) continue;
            ++opening;
            // Code and content are compared together. A key drawn anew on each call would open the
            // same probe only about once in 256 times, and with other content.
            for (int again = 0; again < 5; ++again) EXPECT_EQ(answerTo(probe), first) << last;
        }
        EXPECT_GE(opening, 1);
    }
}

TEST_F(EnvelopedDataApi, OpensInTwoStepsWithAKeyHeldElsewhere) {
    BytesOutput encryptedKey, encryptedContent;
    const auto split = [&](const Blob& envelope) {
        return VRPK_DecEnvelopedDataSplit_ST(context, envelope.data(), lengthOf(envelope),
                                             &encryptedKey.data, &encryptedKey.length,
                                             &encryptedContent.data, &encryptedContent.length);
    };
    const Blob twoRecipients = pkcs7File("two-recipients.p7m");
    // The split hands out a single encrypted key, so it refuses an envelope with two recipients,
    // and signed data as well. These cases run before the good one because they expect the key
    // output to be null still.
    const std::pair<Blob, std::string> refused[] = {
        {twoRecipients, "Invalid_Recipient_Size[ -60610 ]"},
        {pkcs7File("alice.p7s"), "Invalid_ContentType[ -60611 ]"},
    };
    for (const auto& [envelope, cause] : refused) {
        EXPECT_EQ(split(envelope), 0x160000du);
        const std::string message =
            "DecEnvelopedData Process Fail (split)!!(E_LIB_CtEnvelopedData_";
        EXPECT_EQ(context.message(), message + cause);
        EXPECT_THAT(withoutLines(context.detail()), EndsWith(message + cause + "([VRPkcs7])"));
        EXPECT_EQ(encryptedKey.data, nullptr);
    }
    const Blob seed = pkcs7File("seed.p7m");
    ASSERT_EQ(split(seed), 0u);
    // Element 3 of a recipient's entry, counted from 0, is the encrypted key. The split hands it
    // out as it stands, without opening it.
    EXPECT_EQ(encryptedKey.bytes(), contentAt(seed, kFirstRecipient / 3));

    // The content to decrypt is what the split left in encryptedContent, whichever envelope is
    // passed, so a successful split has to come first.
    const auto finish = [&](const Blob& envelope, const Blob& cert, const Blob& key) {
        BytesOutput out;
        const uint32_t code = VRPK_DecEnvelopedDataWithCertandSecretKey_ST(
            context, envelope.data(), lengthOf(envelope), cert.data(), lengthOf(cert), key.data(),
            lengthOf(key), encryptedContent.data, encryptedContent.length, &out.data, &out.length);
        EXPECT_EQ(out.bytes(), code == 0 ? pkcs7Content() : Blob());
        return code;
    };
    // This file stands in for the step done elsewhere, where the private key turns the encrypted
    // key into the content key.
    const Blob contentKey = pkcs7File("seed.secret");
    EXPECT_EQ(finish(seed, alice, contentKey), 0u);
    EXPECT_EQ(finish(twoRecipients, alice, contentKey), 0u);  // it only names the recipients
    // Having the right content key is not enough: the certificate must still belong to a recipient
    // of the envelope.
    EXPECT_EQ(finish(seed, pkiFile("bob-km.der"), contentKey), 0x1400008u);
    // Eight bytes are half a SEED key, and the code is the one that a wrong key gives.
    EXPECT_EQ(finish(seed, alice, Blob(8, 1)), 0x1600008u);
}

}  // namespace
}  // namespace vrpki::test
