/*
 * Runs issue, renewal and revocation through the functions that take no context, against the test
 * CA on loopback, and reads failures back through LastError. A Credentials object carries the
 * state between calls: what issue() writes into it is the input of renew() and revoke(), so a test
 * needs a successful issue before the other two have anything to work on.
 */
#include "exchanges/Credentials.h"

namespace vrpki::test {
namespace {

int32_t issue(Credentials& outputs, int32_t option = 1, const char* host = kLoopback) {
    return outputs.fill(VRIssueCertificate, host, TestCa::port(), TestCa::reference(),
                        TestCa::authCode(), kPassword, 0, option);
}

int32_t renew(const Credentials& old, Credentials& outputs, int32_t option = 1) {
    return outputs.fill(VRRenewalCertificate, kLoopback, TestCa::port(), old.signCert.data,
                        old.signCert.length, old.signKey.data, old.signKey.length, kPassword, 0,
                        option);
}

int32_t revoke(const Credentials& held) {
    return VRRevokeCertificate(kLoopback, TestCa::port(), held.signCert.data, held.signCert.length,
                               held.signKey.data, held.signKey.length, held.kmCert.data,
                               held.kmCert.length, kPassword, 0, VRPK_REVOKE_CERTIFICATE_HOLD);
}

void expectLastError(int32_t code, const std::string& message, const std::string& detail) {
    const LastError last;
    EXPECT_EQ(last.code, code);
    EXPECT_EQ(last.message, message);
    EXPECT_EQ(withoutLines(last.detail), detail);
}

TEST(ConvenienceCmp, IssuesRenewsAndRevokes) {
    TestCa ca("key_size=1024");
    for (const int32_t option : {1, 0, 3}) {
        Credentials first;
        Credentials second;
        ASSERT_EQ(issue(first, option), 0);
        ASSERT_EQ(renew(first, second, option), 0);
        // Option 1 encrypts private keys with NPKI SEED, while 0 and 3 both give PBES2 with Triple
        // DES.
        for (const BytesOutput* key : {&first.signKey, &first.kmKey, &second.kmKey}) {
            EXPECT_EQ(schemeOf(*key), option == 1 ? "NPKI SEED" : "PBES2 Triple DES");
        }
        // One DER SEQUENCE, tag 0x30, holds the CA's certificate and then the root's, in that
        // order.
        EXPECT_EQ(second.caPubs.bytes(), tlv(0x30, {ca.get("ca.der"), ca.get("root.der")}));
        EXPECT_EQ(revoke(second), 0);
        EXPECT_THAT(ca.report(), testing::EndsWith("rr certificate_hold, closed"));
    }
}

TEST(ConvenienceCmp, LeavesAloneTheOutputsThatTheCaDidNotSend) {
    const TestCa ca("key_size=1024&km_key_gen=");
    Credentials held;
    ASSERT_EQ(issue(held), 0);
    // A length still at kUntouched shows that not even a zero was written. revoke() then passes a
    // null kmCert with the length 0xABCDEF, so the null pointer alone has to mean that there is
    // none.
    EXPECT_TRUE(!held.kmCert.data && held.kmCert.length == kUntouched);
    EXPECT_TRUE(!held.kmKey.data && held.kmKey.length == kUntouched);
    EXPECT_EQ(revoke(held), 0);
}

TEST(ConvenienceCmp, RecordsAFailureAndKeepsEarlierOutputs) {
    TestCa ca("key_size=1024");
    Credentials held;
    ASSERT_EQ(issue(held), 0);
    const Blob key = held.signKey.bytes();

    ca.configure("genp=error-body&rp=refusal");
    const std::string text = TestCa::kRefusalText;
    // Inputs and outputs are the same object here. A renewal that cleared its outputs on failure
    // would destroy the credentials that revoke() needs next.
    EXPECT_EQ(renew(held, held), 0x4000006);
    expectLastError(0x4000006, text, text + "([VRCMP])([VRAX_CMP])");
    EXPECT_EQ(revoke(held), 0x4000011);
    expectLastError(0x4000011, " ", "([VRAX_CMP])");
    EXPECT_EQ(issue(held, 1, "no..such"), -1);
    expectLastError(-1, " ", "([VRAX_CMP])");
    EXPECT_EQ(held.signKey.bytes(), key);
}

TEST(ConvenienceCmp, AFailedExchangeWritesNoOutput) {
    TestCa ca("key_size=1024");
    Credentials held;
    ASSERT_EQ(issue(held), 0);

    ca.configure("genp=error-body&rp=refusal");
    Credentials renewed, issued;
    EXPECT_EQ(renew(held, renewed), 0x4000006);
    EXPECT_EQ(issue(issued, 1, "no..such"), -1);
    EXPECT_TRUE(renewed.untouched());
    EXPECT_TRUE(issued.untouched());
}

TEST(ConvenienceCmp, RejectsNullInputs) {
    Credentials none;
    EXPECT_EQ(issue(none, 1, nullptr), -1);
    // The data pointers are still null here, although the lengths beside them are not zero.
    EXPECT_EQ(renew(none, none), -1);
    EXPECT_EQ(revoke(none), -1);
    EXPECT_EQ(LastError().message, kInvalidInputMessage);
    EXPECT_TRUE(none.untouched());
}

}  // namespace
}  // namespace vrpki::test
