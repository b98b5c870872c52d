/*
 * Sends signed and enveloped messages both ways between the library and openssl's cms command, for
 * several content sizes. The fixture writes the content to a file once, and the tests write each
 * message there before openssl reads it. Signatures are checked by comparing the content that
 * comes out of verification, envelopes by the content that comes out of decryption.
 */
#include "interop/openssl.h"
#include "support/api.h"
#include "support/testPki.h"

namespace vrpki::test {
namespace {

std::string pkiPath(const std::string& name) {
    return testsPath("data/pki/" + name);
}

// Begins with a space, as it is added to other options.
std::string asSigner(const std::string& user) {
    return " -signer " + pkiPath(user + ".der") + " -inkey " + pkiPath(user + ".rsa");
}

// Content sizes on either side of a cipher block, and with each form of DER length.
class Pkcs7Interop : public testing::TestWithParam<size_t> {
protected:
    Pkcs7Interop() { openssl.write("content", content); }

    Blob cms(const std::string& arguments) const {
        // -binary keeps openssl from turning line ends into CRLF, which would change the signed
        // bytes.
        return openssl.run("cms -binary -inform DER -outform DER" + std::string(OpenSsl::kLegacy) +
                           " " + arguments);
    }

    // What openssl finds to be the signed content, with the signers' chains checked.
    Blob verifiedByPeer(const BytesOutput& message, const std::string& options = "") const {
        // -CAfile wants PEM, hence the conversion. -partial_chain lets the chain end at this CA,
        // which is not the root.
        openssl.write("ca.pem", openssl.run("x509 -in " + pkiPath("ca.der")));
        openssl.write("message", message.bytes());
        return cms("-verify -in message -CAfile ca.pem -partial_chain" + options);
    }

    const Blob content = ramp(GetParam());
    OpenSsl openssl;
    Context context;
};

// As DER lengths, 1 and 16 take a single byte, 200 is 81 C8 and 70001 is 83 01 11 71. A size of 16
// also makes the envelope's padding a whole block.
INSTANTIATE_TEST_SUITE_P(Sizes, Pkcs7Interop, testing::Values(1, 16, 200, 70'001));

TEST_P(Pkcs7Interop, OpenSslVerifiesOurSignatures) {
    const Blob alice = pkiFile("alice-sign.der"), aliceKey = pkiFile("alice-sign.key");
    const auto sign = [&](BytesOutput& out, int32_t option) {
        return VRPK_SignDataFromCert(context, alice.data(), lengthOf(alice), aliceKey.data(),
                                     lengthOf(aliceKey), kKeyPassword, 0, content.data(),
                                     lengthOf(content), &out.data, &out.length, option);
    };
    BytesOutput attached, detached;
    ASSERT_EQ(sign(attached, VRPK_SIGN_ATTACHED), 0u);
    EXPECT_EQ(verifiedByPeer(attached), content);
    ASSERT_EQ(sign(detached, VRPK_SIGN_DETACHED), 0u);
    // A detached signature does not carry the content, so openssl is given the file.
    EXPECT_EQ(verifiedByPeer(detached, " -content content"), content);

    const Blob bob = pkiFile("bob-sign.der"), bobKey = pkiFile("bob-sign.p8");
    // The second signer is added both to a message of the library and to one of openssl.
    for (const Blob& first :
         {attached.bytes(), cms("-sign -nodetach -in content" + asSigner("alice-sign"))}) {
        BytesOutput both;
        ASSERT_EQ(VRPK_AddSignDataFromCertAndKeyInfo(context, first.data(), lengthOf(first),
                                                     bob.data(), lengthOf(bob), bobKey.data(),
                                                     lengthOf(bobKey), &both.data, &both.length, 0),
                  0u);
        // On verification -signer names an output file, to which openssl writes the signers'
        // certificates. The next step counts them there, so it must come after this one: Alice and
        // Bob make 2.
        EXPECT_EQ(verifiedByPeer(both, " -signer signers"), content);
        EXPECT_THAT(std::string(asText(openssl.run("storeutl -noout signers"))),
                    testing::HasSubstr("Total found: 2"));
    }
}

TEST_P(Pkcs7Interop, WeVerifyOpenSslsSignatures) {
    const std::string alice = asSigner("alice-sign"), bob = asSigner("bob-sign");
    // The rows differ in what is signed: with -noattr the signature covers the content directly,
    // otherwise it covers signed attributes that hold its digest. The row with two signers must
    // stay last, for the count after the loop.
    for (const std::string& options : {" -noattr" + alice, " -md sha1" + bob, alice + bob}) {
        SCOPED_TRACE(options);
        const Blob message = cms("-sign -nodetach -in content" + options);
        BytesOutput out;
        EXPECT_EQ(VRPK_VerifySignature(context, message.data(), lengthOf(message), &out.data,
                                       &out.length),
                  0u);
        EXPECT_EQ(out.bytes(), content);
    }
    // Tells of the message verified last through this context, the one signed by both.
    EXPECT_EQ(VRPK_GetSignedDataCertCount(context), 2u);

    // Without -nodetach openssl leaves the content out, so the library gets it as an argument.
    const Blob detached = cms("-sign -in content" + alice);
    EXPECT_EQ(VRPK_VerifySignatureNoContent(context, detached.data(), lengthOf(detached),
                                            content.data(), lengthOf(content)),
              0u);
}

TEST_P(Pkcs7Interop, EnvelopesOpenInBothDirections) {
    for (const std::string user : {"alice-km", "bob-km"}) {
        const Blob cert = pkiFile(user + ".der"), key = pkiFile(user + ".p8");
        BytesOutput ours;
        // No cipher is named to openssl below, as it reads the algorithm from the envelope.
        ASSERT_EQ(VRPK_EnvelopedData(context, cert.data(), lengthOf(cert), content.data(),
                                     lengthOf(content), &ours.data, &ours.length),
                  0u);
        openssl.write("envelope", ours.bytes());
        EXPECT_EQ(cms("-decrypt -in envelope -recip " + pkiPath(user + ".der") + " -inkey " +
                      pkiPath(user + ".rsa")),
                  content);

        // -keyid names the recipient by subject key identifier instead of by issuer and serial, so
        // the library has to find the recipient in either form. The strings end in a space because
        // the path follows.
        for (const std::string options : {"-seed-cbc ", "-des-ede3-cbc ", "-seed-cbc -keyid "}) {
            const Blob theirs = cms("-encrypt -in content " + options + pkiPath(user + ".der"));
            BytesOutput out;
            EXPECT_EQ(VRPK_DecEnvelopedData(context, cert.data(), lengthOf(cert), key.data(),
                                            lengthOf(key), theirs.data(), lengthOf(theirs),
                                            &out.data, &out.length),
                      0u)
                << options;
            EXPECT_EQ(out.bytes(), content);
        }
    }
}

}  // namespace
}  // namespace vrpki::test
