/*
 * Checks that PFX containers are made and parsed correctly, both by the Ex calls, which carry a
 * signing and a key-management pair, and by the shorter calls, which handle the signing pair
 * alone. The fixture holds one set of inputs, one output for the PFX and one set of parsed
 * outputs. Tests pack the inputs, unpack the resulting bytes and compare what comes out with what
 * went in. Refused calls are checked by return code, by the detail of the last error and by what
 * they leave in the outputs.
 */
#include "support/keyCalls.h"

namespace vrpki::test {
namespace {

// The signing pair and the CA certificates.
int32_t parseSigningPair(const Blob& der, PfxOutputs& outputs) {
    // A structured binding has to name all five members; kmCert and kmKey are not passed on and
    // stay as they were.
    auto& [signCert, signKey, kmCert, kmKey, caCerts] = outputs;
    return VRParsePFX(kKeyPassword, der.data(), lengthOf(der), &signCert.data, &signCert.length,
                      &signKey.data, &signKey.length, &caCerts.data, &caCerts.length);
}

class PfxInOneCall : public testing::Test {
protected:
    PfxInputs inputs{"bob"};
    BytesOutput pfx;
    PfxOutputs outputs;
};

TEST_F(PfxInOneCall, CarriesAllItemsAndKeepsThemThroughAFailure) {
    ASSERT_EQ(inputs.pack(pfx, VRMakePFXEx, kKeyPassword), 0);
    ASSERT_EQ(outputs.unpack(pfx.bytes(), VRParsePFXEx, kKeyPassword), 0);

    // These refusals reuse the filled pfx and outputs, so the two checks at the end can tell
    // whether a failure freed or cleared the earlier results.
    EXPECT_EQ(inputs.pack(pfx, VRMakePFXEx, ""), VR_E_INPUT);
    EXPECT_EQ(inputs.pack(pfx, VRMakePFXEx, "wrong"), VRPK_E_MAKE_PFX);
    EXPECT_EQ(outputs.unpack(pfx.bytes(), VRParsePFXEx, ""), VR_E_INPUT);
    EXPECT_EQ(outputs.unpack({}, VRParsePFXEx, kKeyPassword), VR_E_INPUT);
    // A lone 0x30 is a SEQUENCE tag without a length: it is not empty input, so it gets as far as
    // the decoder and fails there.
    EXPECT_EQ(outputs.unpack({0x30}, VRParsePFXEx, kKeyPassword), VRPK_E_PARSE_PFX);
    EXPECT_EQ(
        withoutLines(LastError().detail),
        "Parse Pfx Failed.(E_LIB_CtPFX_PFX_DECODING_FAILED[-60501])([VRPkcs12])([VRAX_Pkcs12])");
    EXPECT_NE(pfx.data, nullptr);
    outputs.expectAllOf("bob");
}

TEST_F(PfxInOneCall, IsMadeWithoutTheKeyManagementPair) {
    ASSERT_EQ(VRMakePFX(kKeyPassword, inputs.signCert.data(), lengthOf(inputs.signCert),
                        inputs.signKey.data(), lengthOf(inputs.signKey), inputs.caCerts.data(),
                        lengthOf(inputs.caCerts), &pfx.data, &pfx.length),
              0);
    // 77 is a marker. For absent items the parser must leave the lengths unwritten, not set them
    // to zero.
    outputs.kmCert.length = outputs.kmKey.length = 77;
    ASSERT_EQ(outputs.unpack(pfx.bytes(), VRParsePFXEx, kKeyPassword), 0);
    EXPECT_EQ(outputs.signCert.bytes(), inputs.signCert);
    EXPECT_TRUE(!outputs.kmCert.data && outputs.kmCert.length == 77);
    EXPECT_TRUE(!outputs.kmKey.data && outputs.kmKey.length == 77);
    EXPECT_EQ(outputs.caCerts.bytes(), rootAndCa());
}

TEST_F(PfxInOneCall, RefusesAKeyBesideACertificateNotItsOwn) {
    const std::string detail =
        "Make Pfx Failed.(E_LIB_CtPFX_PrivateKey_Does_Not_Match_Certificate[-60534])([VRPkcs12])"
        "([VRAX_Pkcs12])";
    for (const auto& [what, mismatched] : mismatchedPfxInputs("bob")) {
        SCOPED_TRACE(what);
        // A fresh output for each case makes a non-null pointer attributable to this call alone.
        BytesOutput refused;
        EXPECT_EQ(mismatched.pack(refused, VRMakePFXEx, kKeyPassword), VRPK_E_MAKE_PFX);
        EXPECT_EQ(withoutLines(LastError().detail), detail);
        EXPECT_EQ(refused.data, nullptr);
    }
    // The shorter call gets the key-management key beside the signing certificate and no CA
    // certificates, so the refusal does not depend on those being present.
    EXPECT_EQ(
        VRMakePFX(kKeyPassword, inputs.signCert.data(), lengthOf(inputs.signCert),
                  inputs.kmKey.data(), lengthOf(inputs.kmKey), nullptr, 0, &pfx.data, &pfx.length),
        VRPK_E_MAKE_PFX);
    EXPECT_EQ(withoutLines(LastError().detail), detail);
    EXPECT_EQ(pfx.data, nullptr);
}

// VRMakePFX takes the shapes without a key-management item.
TEST_F(PfxInOneCall, HandsOutOnlyAPfxThatReadsBackAsItWasGiven) {
    // A shape with readBack must be made and must parse to exactly those pairs; one without it
    // must be refused and hand out nothing.
    for (const PfxShape& shape : pfxShapes()) {
        SCOPED_TRACE(shape.what);
        const PfxInputs given = shape.inputs();
        BytesOutput made;
        const int32_t result = given.pack(made, VRMakePFXEx, kKeyPassword);
        if (shape.given.kmCert.empty()) {
            BytesOutput signingOnly;
            // The shorter call has to agree with VRMakePFXEx both in its code and in whether it
            // produces a PFX.
            EXPECT_EQ(VRMakePFX(kKeyPassword, given.signCert.data(), lengthOf(given.signCert),
                                given.signKey.data(), lengthOf(given.signKey), given.caCerts.data(),
                                lengthOf(given.caCerts), &signingOnly.data, &signingOnly.length),
                      result);
            EXPECT_EQ(signingOnly.data == nullptr, !shape.readBack);
        }
        if (!shape.readBack) {
            EXPECT_EQ(result, VRPK_E_MAKE_PFX);
            EXPECT_EQ(withoutLines(LastError().detail),
                      "Make Pfx Failed.(E_LIB_CtPFX_Certificate_or_Key_Out_Of_Its_Place[-60535])"
                      "([VRPkcs12])([VRAX_Pkcs12])");
            EXPECT_EQ(made.data, nullptr);
            continue;
        }
        ASSERT_EQ(result, 0);
        PfxOutputs found;
        ASSERT_EQ(found.unpack(made.bytes(), VRParsePFXEx, kKeyPassword), 0);
        found.expectPairs(*shape.readBack);
        EXPECT_EQ(found.caCerts.bytes(), shape.cas.empty() ? Blob() : rootAndCa());
    }
}

TEST_F(PfxInOneCall, IsParsedWithoutTheKeyManagementPair) {
    ASSERT_EQ(inputs.pack(pfx, VRMakePFXEx, kKeyPassword), 0);
    ASSERT_EQ(parseSigningPair(pfx.bytes(), outputs), 0);
    EXPECT_EQ(outputs.signCert.bytes(), inputs.signCert);
    // The key is compared after decryption, since its encrypted form need not repeat the bytes
    // that were packed.
    EXPECT_EQ(opened(outputs.signKey.bytes()), pkiFile("bob-sign.p8"));
    EXPECT_EQ(outputs.caCerts.bytes(), rootAndCa());
}

// From openssl: a signing key behind its certificate, and a key-management key beside both
// certificates, whose pair this call leaves out.
TEST_F(PfxInOneCall, HandsOutTheSigningKeyBesideItsCertificateOnly) {
    for (const auto& [file, key] :
         {std::pair("key-second.pfx", pkiFile("bob-sign.rsa")), {"km-and-sign.pfx", Blob()}}) {
        SCOPED_TRACE(file);
        PfxOutputs parsed;
        ASSERT_EQ(parseSigningPair(keysFile(file), parsed), 0);
        EXPECT_EQ(parsed.signCert.bytes(), inputs.signCert);
        const Blob keyInfo = opened(parsed.signKey.bytes());
        // Element 2 of a PKCS#8 PrivateKeyInfo is the octet string around the bare RSA key, hence
        // the .rsa file as the expected value. The second file yields a certificate but no key, so
        // there is nothing to descend into.
        EXPECT_EQ(keyInfo.empty() ? Blob() : contentAt(keyInfo, {2}), key);
    }
}

}  // namespace
}  // namespace vrpki::test
