// The natives against a stand-in for the virtual machine, on every platform: no local reference,
// copy or output is left behind on any path, and nothing is asked of the machine while an exception
// of Java is pending.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vrpki/pkcs12.h>
#include <vrpki/pkcs7.h>

#include <functional>

#include "jni/FakeJvm.h"
#include "support/TimeServer.h"
#include "support/clock.h"
#include "support/testPki.h"

extern "C" {
// C linkage carries no parameter types, so the linker would not notice a declaration that differs
// from its definition. Change both together.
jint Java_veltrim_pki_toolkit_testpkiToolkit_Hash(JNIEnv*, jobject, jbyteArray, jint, jint);
jint Java_veltrim_pki_toolkit_testpkiToolkit_GetExtractCertInfo(JNIEnv*, jobject, jbyteArray);
jint Java_veltrim_pki_toolkit_testpkiToolkit_MakePfx(JNIEnv*, jobject, jbyteArray, jbyteArray,
                                                     jbyteArray, jbyteArray, jbyteArray,
                                                     jbyteArray);
jint Java_veltrim_pki_toolkit_testpkiToolkit_ParsePfx(JNIEnv*, jobject, jbyteArray, jbyteArray);
jint Java_veltrim_pki_toolkit_testpkiToolkit_VRSignedDataDo(JNIEnv*, jobject, jbyteArray);
jint Java_veltrim_pki_toolkit_testpkiToolkit_ValidateCert(JNIEnv*, jobject);
jint Java_veltrim_pki_toolkit_testpkiToolkit_SetTimeFromTimeServer(JNIEnv*, jobject, jbyteArray,
                                                                   jint, jint);
}

namespace vrpki::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

// The order is that of the calls, and one test compares the whole list. The spelling must match
// exactly, since a name that the object lacks makes the lookup fail.
const std::vector<std::string> kCertInfoCallbacks = {"SetVersion",
                                                     "SetSerial",
                                                     "SetSignatureAlgId",
                                                     "SetIssuer",
                                                     "SetSubject",
                                                     "SetSubjectPublicKeyAlgId",
                                                     "SetFrom",
                                                     "SetTo",
                                                     "Setsignature",
                                                     "SetsubjectAltName",
                                                     "SetissuerAltName",
                                                     "SetkeyUsage",
                                                     "SetextKeyUsage",
                                                     "Setpolicy",
                                                     "SetCertpolicy",
                                                     "SetCertpolicyCPSuri",
                                                     "SetCertpolicyExplicitText",
                                                     "SetpolicyMapping",
                                                     "SetbasicConstraint",
                                                     "SetpolicyConstraint",
                                                     "SetdistributionPoints",
                                                     "SetauthorityKeyId",
                                                     "SetauthorityCertIssuer",
                                                     "SetauthorityCertSerialNumber",
                                                     "SetsubjectKeyId",
                                                     "SetpublicKey",
                                                     "SetauthorityInfoAccess",
                                                     "SetPolicyIDs"};

std::vector<std::string> namesOf(const FakeJvm& jvm) {
    std::vector<std::string> names;
    for (const auto& item : jvm.received) names.push_back(item.first);
    return names;
}

class JniFrame : public testing::Test {
protected:
    // Runs after each test, so every test here also proves that its paths, successful or not, gave
    // back their references and made no call during an exception.
    ~JniFrame() override {
        EXPECT_EQ(jvm.liveReferences(), 0u);
        EXPECT_THAT(jvm.misuses, testing::IsEmpty());
    }

    jint hash() {
        return Java_veltrim_pki_toolkit_testpkiToolkit_Hash(jvm.env(), jvm.self(),
                                                            jvm.argument(blob("abc")), 1, 0);
    }

    jint certInfo(const std::string& file = "alice-sign.der") {
        return Java_veltrim_pki_toolkit_testpkiToolkit_GetExtractCertInfo(
            jvm.env(), jvm.self(), jvm.argument(pkiFile(file)));
    }

    // A complete set for one attached signature, with a certificate and key that belong together.
    // Tests remove or replace a single item, so a failure can be traced to that item.
    void setUpSigning() {
        jvm.intGetters = {{"GetSignDataSignOption", 1},
                          {"GetSignDataReturnType", 1},
                          {"GetSignDataMsgDigestOption", 2}};
        jvm.arrayGetters = {{"GetSignDataCert", {pkiFile("alice-sign.der")}},
                            {"GetSignDataPriKey", {pkiFile("alice-sign.key")}},
                            {"GetSignDataContent", {blob("content")}}};
        jvm.callbacks = {"SetSignedData"};
    }

    jint sign() {
        return Java_veltrim_pki_toolkit_testpkiToolkit_VRSignedDataDo(
            jvm.env(), jvm.self(), jvm.argument(blob(kKeyPassword)));
    }

    // Items 0 to 2 run from Alice through her CA to the root; item 3 is null, item 4 is empty and
    // item 5 is the root again. The count alone decides how far the native reads: 3 gives the full
    // chain, 2 ends at the CA, and 5 reaches the gap.
    void setUpChain(jint count) {
        jvm.intGetters = {{"CertFromArrayListCount", count}, {"CrlFromArrayListCount", 1}};
        jvm.arrayGetters = {{"GetCertFromArrayList",
                             {pkiFile("alice-sign.der"), pkiFile("ca.der"), pkiFile("root.der"),
                              std::nullopt, Blob{}, pkiFile("root.der")}},
                            {"GetCrlFromArrayList", {pkiFile("ca.crl")}}};
        jvm.callbacks = {"SetRevokeDate"};
    }

    jint validate() {
        return Java_veltrim_pki_toolkit_testpkiToolkit_ValidateCert(jvm.env(), jvm.self());
    }

    FakeJvm jvm;
};

TEST_F(JniFrame, HandsBackEachResultInANewArray) {
    jvm.callbacks = {"SetHash"};
    EXPECT_EQ(hash(), 0);
    // The well-known SHA-1 of "abc", handed over as 20 raw bytes and not as text.
    EXPECT_THAT(jvm.received,
                ElementsAre(Pair("SetHash", unhex("a9993e364706816aba3e25717850c26c9cd0d89d"))));
    EXPECT_FALSE(jvm.pending);
}

TEST_F(JniFrame, FailsWithoutAMethodAndLeavesNoException) {
    // No callback has been set up, so looking up SetHash raises an exception in the machine. The
    // native must clear that one itself, since it comes from the lookup and not from the caller's
    // Java code.
    EXPECT_EQ(hash(), -1);
    setUpSigning();
    // The other getters are still there, so one missing name is enough to stop the signature
    // before a result is handed over.
    jvm.arrayGetters.erase("GetSignDataPriKey");
    EXPECT_EQ(sign(), -1);
    EXPECT_THAT(jvm.received, testing::IsEmpty());
    EXPECT_FALSE(jvm.pending);
}

TEST_F(JniFrame, StopsAtAnExceptionAndLeavesItPending) {
    jvm.callbacks = {kCertInfoCallbacks.begin(), kCertInfoCallbacks.end()};
    // Here the method exists and throws when called. Such an exception belongs to the caller and
    // stays pending, unlike that of a failed lookup.
    jvm.throwing = "SetSerial";
    EXPECT_EQ(certInfo(), -1);
    EXPECT_THAT(namesOf(jvm), ElementsAre("SetVersion", "SetSerial"));
    EXPECT_TRUE(jvm.pending);
}

TEST_F(JniFrame, ReleasesEveryReferenceOfTwentyEightCallbacks) {
    jvm.callbacks = {kCertInfoCallbacks.begin(), kCertInfoCallbacks.end()};
    // Every callback gets an array of its own, and the fixture's destructor counts what is left of
    // them.
    EXPECT_EQ(certInfo(), 0);
    EXPECT_EQ(namesOf(jvm), kCertInfoCallbacks);
}

TEST_F(JniFrame, GivesTheEndOfACertificateInItsCentury) {
    jvm.callbacks = {kCertInfoCallbacks.begin(), kCertInfoCallbacks.end()};
    EXPECT_EQ(certInfo("into-2050.der"), 0);
    // The two-digit year of a UTCTime has to be placed in a century, and the wrong one would put
    // this end a hundred years off. The other callbacks are received as well, so only these two
    // are looked for.
    EXPECT_THAT(jvm.received, testing::IsSupersetOf({Pair("SetFrom", blob("2020.01.01 09:00:00")),
                                                     Pair("SetTo", blob("2050.01.01 05:00:00"))}));
}

TEST_F(JniFrame, ReadsGettersAndStopsAtOneThatThrows) {
    setUpSigning();
    EXPECT_EQ(sign(), 0);
    ASSERT_EQ(jvm.received.size(), 1u);
    EXPECT_EQ(jvm.received[0].first, "SetSignedData");
    // The tag of a SEQUENCE is 0x30, in bits 00110000. Base64 takes the first six, 001100, which
    // is 12, the letter M.
    EXPECT_EQ(jvm.received[0].second[0], 'M');  // Base64 of a SEQUENCE

    // What was received adds up over calls, so it has to be emptied before the second signature
    // can be shown to deliver nothing.
    jvm.received.clear();
    jvm.throwing = "GetSignDataCert";
    EXPECT_EQ(sign(), -1);
    EXPECT_TRUE(jvm.pending);
    EXPECT_THAT(jvm.received, testing::IsEmpty());
}

TEST_F(JniFrame, SignsWithTheCertificatesOwnKeyAlone) {
    setUpSigning();
    for (const jint option : {0, 1, 2}) {  // detached, attached, a bare signature
        SCOPED_TRACE(option);
        jvm.intGetters["GetSignDataSignOption"] = option;
        // Alice's key stays in place, so this pairs it with Bob's certificate. Her own certificate
        // then succeeds under the same option, which shows that the mismatch alone caused the
        // refusal.
        jvm.arrayGetters["GetSignDataCert"] = {pkiFile("bob-sign.der")};
        EXPECT_EQ(sign(), VRPK_E_KEY_NOT_OF_CERTIFICATE);
        EXPECT_THAT(jvm.received, testing::IsEmpty());
        jvm.arrayGetters["GetSignDataCert"] = {pkiFile("alice-sign.der")};
        EXPECT_EQ(sign(), 0);
        EXPECT_THAT(namesOf(jvm), ElementsAre("SetSignedData"));
        // The next option starts by expecting nothing received.
        jvm.received.clear();
    }
}

TEST_F(JniFrame, TakesIndexedItemsUpToFive) {
    setUpChain(3);
    EXPECT_EQ(validate(), 0);
    setUpChain(5);  // the item that is missing ends the chain
    EXPECT_EQ(validate(), 0);
    setUpChain(2);  // whose last certificate must be one that the caller trusts
    EXPECT_NE(validate(), 0);
    // One more than is accepted. Cutting the list down to five would return 0, as the case of five
    // above does, so -1 shows that the count itself is refused.
    setUpChain(6);
    EXPECT_EQ(validate(), -1);
    setUpChain(5);
    // The count is back at five, which passed before, so the exception alone accounts for the
    // failure.
    jvm.throwing = "GetCertFromArrayList";
    EXPECT_EQ(validate(), -1);
    EXPECT_TRUE(jvm.pending);
}

TEST_F(JniFrame, MakesNoPfxThatItsReaderWouldNotGiveBack) {
    jvm.callbacks = {"SetPfx"};
    // The last three arrays are null, so the single certificate and key decide the result.
    const auto makePfx = [&](const std::string& cert, const std::string& key) {
        return Java_veltrim_pki_toolkit_testpkiToolkit_MakePfx(
            jvm.env(), jvm.self(), jvm.argument(blob(kKeyPassword)), jvm.argument(pkiFile(cert)),
            jvm.argument(pkiFile(key)), nullptr, nullptr, nullptr);
    };
    // This key is Alice's other one, not the one her signing certificate holds, so the pair does
    // not match.
    EXPECT_EQ(makePfx("alice-sign.der", "alice-km.key"), VRPK_E_MAKE_PFX);
    EXPECT_EQ(makePfx("ca.der", "ca.key"), VRPK_E_MAKE_PFX);  // whose reader takes it for the CA's
    // Both refusals must come before the callback: a file that could not be read back is not
    // handed out at all.
    EXPECT_THAT(jvm.received, testing::IsEmpty());
    EXPECT_EQ(makePfx("alice-sign.der", "alice-sign.key"), 0);
    EXPECT_THAT(namesOf(jvm), ElementsAre("SetPfx"));
}

// The clock is set through the stand-in that every test program has (support/clock.h).
TEST_F(JniFrame, SetsTheClockToTheServersInstantWhateverTheFlag) {
    // POSIX counts zones west of Greenwich as positive, so KST-9 is nine hours ahead of UTC. Under
    // UTC itself a mistaken shift to local time would go unseen; here it would show as 32400
    // seconds.
    const TimeZone korea("KST-9");
    // The subtraction moves the origin from 1900 to 1970: 3910953472 less 2208988800 is
    // 1701964672.
    constexpr int64_t kInstant = 0xe91c6a00 - 2208988800;  // TimeServer's, counted from 1900
    const auto setTime = [&](const TimeServer& server, jint local) {
        return Java_veltrim_pki_toolkit_testpkiToolkit_SetTimeFromTimeServer(
            jvm.env(), jvm.self(), jvm.argument(blob("127.0.0.1")), server.port(), local);
    };
    for (const jint local : {0, 1}) {
        // The list of settings is shared by the whole program, and ElementsAre below demands
        // exactly one entry for each round.
        vrpki_test_clock_settings.times.clear();
        // The temporary server lives until the end of the full expression, which is long enough to
        // answer the native.
        EXPECT_EQ(setTime(TimeServer(), local), 0);
        EXPECT_THAT(vrpki_test_clock_settings.times, ElementsAre(kInstant)) << local;
    }
    // With permission withdrawn, setting the clock fails and the native reports -1. The check must
    // not be a fatal one, since it would return before permission is given back and spoil later
    // tests.
    vrpki_test_clock_settings.permitted = false;
    EXPECT_EQ(setTime(TimeServer(), 0), -1);
    vrpki_test_clock_settings.permitted = true;
}

}  // namespace
}  // namespace vrpki::test
