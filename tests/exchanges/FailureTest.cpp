/*
 * Checks how the core functions fail: the code returned, the message and detail left in the
 * context, the outputs, and what the CA saw before the connection closed. Most tests are tables of
 * Fault, which faultsOf() extends with the faults common to any reply and expectEach() runs one by
 * one, configuring the CA anew for each. Renewals and revocations work on the member held, so
 * enrol() has to fill it first.
 */
#include "exchanges/CoreCmpTest.h"

namespace vrpki::test {
namespace {

// The text that configure() puts into the context before each operation. Finding it afterwards
// means that the operation recorded no message, so the two literals must stay equal.
constexpr std::string_view kNoText = "earlier";
constexpr std::string_view kAsSent = TestCa::kRefusalText;
constexpr std::string_view kConverted = "요청이 거부되었습니다"_cp949;
constexpr std::string_view kOnlySigningRevoked =
    "revocation Error(signCert revoked, kmCert not granted)";

struct Fault {
    std::string profile;
    uint32_t code;
    std::string_view message = kNoText;
};

// What can go wrong with any reply.
std::vector<Fault> faultsOf(const std::string& reply, uint32_t refused, std::string_view errorText,
                            std::vector<Fault> own, std::string_view noReplyText = kNoText) {
    // With these the client gets no complete frame to parse, so they share one code whichever
    // reply they hit. The faults further down arrive as a frame and give the code of the step that
    // refuses them.
    for (const char* fault :
         {"closed", "cut-frame", "empty-frame", "negative-length", "oversized-frame"}) {
        own.push_back({reply + "=" + fault, 0x4000005, noReplyText});
    }
    own.push_back({reply + "=garbage", refused});
    own.push_back({reply + "=wrong-nonce", refused});
    own.push_back({reply + "=error-body", refused, errorText});
    return own;
}

class Failure : public CoreCmpTest {
protected:
    // The operation fails, writes nothing, sends nothing beyond `sent`, and closes the connection.
    void expectEach(const std::vector<Fault>& faults, const std::string& sent, auto operation) {
        for (const auto& [profile, code, message] : faults) {
            SCOPED_TRACE(profile);
            configure(profile);
            Credentials outputs;
            EXPECT_EQ(operation(outputs), code);
            EXPECT_TRUE(outputs.untouched());
            EXPECT_EQ(context.message(), message);
            // configure() empties the detail, so it stays empty unless a message is recorded. The
            // message "wrong MAC", for example, gives the detail "wrong MAC([VRCMP])".
            EXPECT_EQ(withoutLines(context.detail()),
                      message == kNoText ? "" : std::string(message) + "([VRCMP])");
            // A lone "closed" means that the client connected but sent no request, unlike "no
            // connection", where it did not get that far.
            EXPECT_EQ(ca.report(), sent.empty() ? "closed" : sent + ", closed");
        }
    }

    void expectIssue(const std::vector<Fault>& faults, const std::string& sent) {
        expectEach(faults, sent, [&](Credentials& outputs) { return issue(outputs); });
    }

    void expectRenewal(const std::vector<Fault>& faults, const std::string& sent) {
        expectEach(faults, sent, [&](Credentials& outputs) { return renew(held, outputs); });
    }

    void expectRevocation(const std::vector<Fault>& faults, const std::string& sent) {
        // A revocation has no outputs, so the check for untouched ones holds trivially here.
        expectEach(faults, sent, [&](Credentials&) { return revoke(held); });
    }

    // Changes the last place where the held signing certificate has these bytes.
    void alterCertificate(std::string_view fromHex, std::string_view toHex) {
        // The view edits the held certificate in place. An X.509 certificate names its signature
        // algorithm twice, and the last place is the outer one, after the signed part. The
        // replacement must have as many bytes as the original, or the DER lengths around it would
        // no longer fit.
        const MutableBytes certificate(held.signCert.data, held.signCert.length);
        const auto found = std::ranges::find_end(certificate, unhex(fromHex));
        ASSERT_FALSE(found.empty());
        std::ranges::copy(unhex(toHex), found.begin());
    }

    Credentials held;
};

TEST_F(Failure, OfAnIssueAtTheGenp) {
    // The key_size entries follow the key_size=1024 that configure() puts first, and override it.
    // The report ends at genm, so none of these faults lets an ir go out.
    expectIssue(faultsOf("genp", 0x4000006, kAsSent,
                         {
                             {"genp=one-value", 0x4000006},
                             {"genp=no-parameters", 0x4000007},
                             {"genp=bad-ca-certificate", 0x4000008},
                             {"genp=bad-ca-key", 0x4000008},
                             {"key_size=3072", 0x4000008},
                             {"key_size=", 0x4000008},
                         }),
                "genm");
}

TEST_F(Failure, OfAnIssueAtTheIp) {
    expectIssue(faultsOf("ip", 0x4000009, kAsSent,
                         {
                             {"ip=refusal", 0x4000009, kAsSent},
                             {"ip=granted-with-mods", 0x4000009, kAsSent},
                             {"ip=short-nonce", 0x4000009},
                             {"ip=no-ca-pubs", 0x4000009},
                             {"ip=no-certificate", 0x4000009},
                             {"ip=foreign-certificate", 0x4000009},
                             {"ip=one-status", 0x4000009},
                         }),
                "genm, ir 1024 sha256");
}

TEST_F(Failure, OfARenewalAtTheGenp) {
    enrol(held);
    // The bad CA values give 0x400000e here but 0x4000008 in an issue, and a renewal records a
    // text of its own when no usable frame arrives.
    expectRenewal(faultsOf("genp", 0x4000006, kAsSent,
                           {{"genp=bad-ca-certificate", 0x400000e}, {"genp=bad-ca-key", 0x400000e}},
                           "renewal Error(CMP_SOCKET_READ_ERROR)"),
                  "genm");
}

TEST_F(Failure, OfARenewalAtTheKup) {
    enrol(held);
    expectRenewal(faultsOf("kup", 0x400000f, kConverted,
                           {
                               {"kup=refusal", 0x400000f, kConverted},
                               {"kup=unsigned", 0x400000f},
                               {"kup=wrong-signer", 0x400000f},
                               {"kup=changed-after-signing", 0x400000f},
                               {"kup=no-ca-pubs", 0x400000f},
                               {"kup=no-certificate", 0x400000f},
                               {"kup=foreign-certificate", 0x400000f},
                           }),
                  "genm, kur 1024 sha256");
}

TEST_F(Failure, OfARevocation) {
    enrol(held);
    // A revocation starts with the rr, without a genm before it. Text from the CA is not recorded,
    // even for error-body; a message appears just when the signing certificate was revoked and the
    // other was not.
    expectRevocation(faultsOf("rp", 0x4000011, kNoText,
                              {
                                  {"rp=refusal", 0x4000011},
                                  {"rp=granted-with-mods", 0x4000011},
                                  {"rp=short-nonce", 0x4000011},
                                  {"rp=second-refused", 0x4000011, kOnlySigningRevoked},
                                  {"rp=one-status", 0x4000011, kOnlySigningRevoked},
                              }),
                     "rr key_compromise");

    // Without a key-management certificate, a second status says nothing new.
    held.kmCert.length = 0;
    for (const char* profile : {"rp=second-refused", "rp=one-status"}) {
        configure(profile);
        EXPECT_EQ(revoke(held), 0u) << profile;
    }
}

TEST_F(Failure, WithAWrongCodeOrPassword) {
    enrol(held);
    authCode = "0000";
    // The genm still succeeds with the wrong code; the CA refuses at the ir, whose text is
    // recorded.
    expectIssue({{"", 0x4000009, "wrong MAC"}}, "genm, ir, refused: wrong MAC");
    password = "wrong";
    // The password is changed after the issue, because the held keys are encrypted under the
    // earlier one. It fails locally, before a request is sent.
    expectRenewal({{"", 0x400000c, "invalid password"}}, "");
    expectRevocation({{"", 0x400000c, "invalid password"}}, "");
}

TEST_F(Failure, SendsNothingThatIsHalfMade) {
    enrol(held);
    // Overwrites the SEQUENCE tag, so that the certificate no longer parses.
    held.kmCert.data[0] = 0;
    expectRevocation({{"", 0x4000010}}, "");
    // Leaves the broken certificate out, so that the last revocation below fails because of the
    // signing certificate.
    held.kmCert.length = 0;

    // The certificate still parses, so the genm goes out and the renewal stops before the kur.
    // With its first byte gone, further down, not even the genm is sent.
    alterCertificate("2a864886f70d01010b", "2afdfbdcf7614cdeec");  // signed with MD5
    expectRenewal({{"", 0x400000e}}, "genm");

    held.signCert.data[0] = 0;
    expectRenewal({{"", 0x4000003}}, "");
    expectRevocation({{"", 0x4000010}}, "");
}

// The request goes out with a protection that holds no signature, and the CA has the last word.
TEST_F(Failure, OfARevocationThatCannotBeSigned) {
    enrol(held);
    alterCertificate("2a864886f70d01010b", "2afdfbdcf7614cdeec");  // signed with MD5
    expectRevocation({{"", 0x4000011}}, "rr, refused: empty signature");
}

TEST_F(Failure, WithARequestBeyondTheFrame) {
    // With 10198 digits the genm has 10239 bytes and reaches the CA, which does not know the
    // reference. One digit more makes 10240, and the client gives up before sending.
    constexpr size_t kLongestReference = 10239 - 41;  // the rest of the genm has 41 bytes
    reference.assign(kLongestReference, '1');
    expectIssue({{"", 0x4000006, "wrong sender_kid"}}, "genm, refused: wrong sender_kid");
    reference += '1';
    expectIssue({{"", 0x4000004}}, "");
}

TEST_F(Failure, ToReachTheCa) {
    enrol(held);
    Credentials outputs;
    host = "no..such";
    EXPECT_EQ(issue(outputs), 0xFFFFFFFF);
    EXPECT_EQ(renew(held, outputs), 0x4000001u);

    // Must outlive the calls below, which count on being refused at its port.
    const ReservedPort closed;
    host = kLoopback;
    port = closed.port();
    EXPECT_EQ(renew(held, outputs), 0x4000001u);
    EXPECT_EQ(revoke(held), 0x4000001u);
    // The calls so far recorded nothing, so the refused issue has to come after this check: it
    // records "CMP Error".
    EXPECT_EQ(context.message(), kNoText);

    // ECONNREFUSED and WSAECONNREFUSED
    EXPECT_THAT(static_cast<int32_t>(issue(outputs)), testing::AnyOf(-111, -10061));
    EXPECT_EQ(context.message(), "CMP Error");
    EXPECT_TRUE(outputs.untouched());
}

TEST_F(Failure, OfAnArgumentComesBeforeTheConnection) {
    // 100 characters are still accepted, as the enrolment shows, and 101 are not.
    const std::string longest(100, 'p');
    const std::string tooLong = longest + 'p';
    password = longest.c_str();
    enrol(held);

    Credentials outputs;
    for (const char* unusable : {"", tooLong.c_str(), static_cast<const char*>(nullptr)}) {
        password = unusable;
        EXPECT_EQ(issue(outputs), 6u);
    }
    // The password is still null here, from the last round of the loop.
    EXPECT_EQ(renew(held, outputs), 6u);
    EXPECT_EQ(revoke(held), 6u);
    // With a good password again, the next two calls can fail only over the empty credentials.
    password = longest.c_str();
    EXPECT_EQ(renew(outputs, outputs), 6u);
    EXPECT_EQ(revoke(outputs), 6u);
    EXPECT_EQ(outputs.fill(VRPK_IssueCertificate, nullptr, host, port, "1", "2", password, 0, 1),
              6u);
    EXPECT_EQ(
        outputs.fill(VRPK_RenewalCertificate, nullptr, host, port, held.signCert.data,
                     held.signCert.length, held.signKey.data, held.signKey.length, password, 0, 1),
        6u);
    EXPECT_EQ(
        VRPK_RevokeCertificate(nullptr, host, port, held.signCert.data, held.signCert.length,
                               held.signKey.data, held.signKey.length, nullptr, 0, password, 0, 1),
        6u);

    // One valid pair stands in for the outputs, so the null pointer for the last length is the
    // sole fault. It must be found before anything is written through the others.
    auto& [data, length] = outputs.signCert;
    EXPECT_EQ(VRPK_IssueCertificate(context, host, port, "1", "2", password, 0, 1, &data, &length,
                                    &data, &length, &data, &length, &data, &length, &data, nullptr),
              6u);
    EXPECT_EQ(context.message(), kInvalidParameterMessage);
    EXPECT_TRUE(outputs.untouched());
    // enrol() has already taken the report of its own exchange, so this one covers the rejected
    // calls alone.
    EXPECT_EQ(ca.report(), "no connection");
}

}  // namespace
}  // namespace vrpki::test
