/*
 * Checks that a PFX built from certificates and keys reads back as the same items, and that a
 * refused one yields a code, a message and no output. The fixture's make() packs its inputs into
 * pfx; a test then hands pfx.bytes() or a stored file to parse(), which fills outputs. One context
 * serves both calls, so its detail text can hold more than one failure; the loops that compare
 * that text exactly take a new Context each turn.
 */
#include "support/keyCalls.h"

namespace vrpki::test {
namespace {

class Pkcs12 : public testing::Test {
protected:
    uint32_t make(const char* password = kKeyPassword) {
        return inputs.pack(pfx, VRPK_MakePFX, context, password);
    }

    uint32_t parse(const Blob& der, const char* password = kKeyPassword) {
        return outputs.unpack(der, VRPK_ParsePFX, context, password);
    }

    Context context;
    PfxInputs inputs{"alice"};
    BytesOutput pfx;
    PfxOutputs outputs;
};

TEST_F(Pkcs12, CarriesAllFiveItems) {
    ASSERT_EQ(make(), 0u);
    ASSERT_EQ(parse(pfx.bytes()), 0u);
    outputs.expectAllOf("alice");
    EXPECT_EQ(elementAt(outputs.signKey.bytes(), kScheme), kNpkiSeedOid);
}

// openssl's "-keypbe NONE": the key stands in a plain bag, and comes out as the others do.
TEST_F(Pkcs12, EncryptsAKeyThatThePfxHoldsInTheClear) {
    ASSERT_EQ(parse(keysFile("plain-key.pfx")), 0u);
    EXPECT_EQ(outputs.signCert.bytes(), pkiFile("bob-sign.der"));
    ASSERT_NE(outputs.signKey.length, 0u);
    EXPECT_EQ(elementAt(outputs.signKey.bytes(), kScheme), kNpkiSeedOid);
    // Place 2 of a PrivateKeyInfo is the OCTET STRING with the key itself, so its content must
    // equal the bare RSA key.
    EXPECT_EQ(contentAt(opened(outputs.signKey.bytes()), {2}), pkiFile("bob-sign.rsa"));
}

TEST_F(Pkcs12, LeavesTheOutputsOfAbsentItemsAlone) {
    // With these three empty, only the signing pair goes into the PFX.
    inputs.kmCert = inputs.kmKey = inputs.caCerts = {};
    ASSERT_EQ(make(), 0u);
    // 77 is a marker: if parse() wrote a length of 0 for an absent item, the check below would see
    // it.
    outputs.kmCert.length = outputs.kmKey.length = outputs.caCerts.length = 77;
    ASSERT_EQ(parse(pfx.bytes()), 0u);
    EXPECT_EQ(outputs.signCert.bytes(), inputs.signCert);
    for (const BytesOutput* absent : {&outputs.kmCert, &outputs.kmKey, &outputs.caCerts}) {
        EXPECT_EQ(absent->data, nullptr);
        EXPECT_EQ(absent->length, 77u);
    }
}

TEST_F(Pkcs12, NamesTheCauseOfAFailureAndHandsOutNothing) {
    // The password must also open the signing key given as input, so a wrong one fails here before
    // there is a PFX.
    EXPECT_EQ(make("wrong"), VRPK_E_MAKE_PFX);
    EXPECT_EQ(withoutLines(context.detail()),
              "Make Pfx Failed.(E_LIB_CtPFX_Wrong_PASSWORD_or_Invalid_EncryptedPrivateKeyInfo"
              "[-60529])([VRPkcs12])");
    EXPECT_EQ(pfx.data, nullptr);

    const Blob good = keysFile("chain.pfx");
    Blob changed = good;
    // A PFX ends with its MacData, so one flipped bit there leaves the contents as they were and
    // fails only the HMAC check.
    changed.back() ^= 1;
    // The third column is the library's cause as the message shows it; where it is empty, the
    // message must end at "Parse Pfx Failed."
    const std::tuple<Blob, const char*, std::string> cases[] = {
        {keysFile("plain-lists.pfx"), "wrong",
         "(E_LIB_CtPFX_Decrypt_Failed_SafeBag_Value[-60513])"},
        {changed, kKeyPassword, "(E_LIB_CtPFX_HMAC_Verify_Failed[-60524])"},
        {replaced(good, {1, 1, 0, 0, 0}, {}), kKeyPassword, ""},
        // The signing key without its certificate.
        {replaced(keysFile("key-second.pfx"), {1, 1, 0, 0, 0, 1, 0, 0, 0}, {}), kKeyPassword,
         "(E_LIB_CtPFX_Invalid_SafeBag_Counts_of_PrivateKey[-60530])"},
    };
    for (const auto& [der, password, cause] : cases) {
        EXPECT_EQ(parse(der, password), VRPK_E_PARSE_PFX);
        EXPECT_EQ(context.message(), "Parse Pfx Failed." + cause);
        // The context is shared by all turns and its detail keeps earlier failures, so only the
        // end of the text belongs to this one.
        EXPECT_THAT(withoutLines(context.detail()),
                    testing::EndsWith(context.message() + "([VRPkcs12])"));
        EXPECT_EQ(outputs.signKey.data, nullptr);
        EXPECT_EQ(outputs.signCert.data, nullptr);
    }
}

// Such a PFX would show the key beside the wrong certificate, or beside none.
TEST_F(Pkcs12, RefusesAKeyBesideACertificateNotItsOwn) {
    for (const auto& [what, mismatched] : mismatchedPfxInputs("alice")) {
        SCOPED_TRACE(what);
        Context fresh;  // whose detail holds this failure alone
        BytesOutput refused;
        EXPECT_EQ(mismatched.pack(refused, VRPK_MakePFX, fresh, kKeyPassword), VRPK_E_MAKE_PFX);
        EXPECT_EQ(fresh.message(),
                  "Make Pfx Failed.(E_LIB_CtPFX_PrivateKey_Does_Not_Match_Certificate[-60534])");
        EXPECT_EQ(withoutLines(fresh.detail()), fresh.message() + "([VRPkcs12])");
        EXPECT_EQ(refused.data, nullptr);
    }
}

// The reader sorts certificates by key usage, so the maker checks where each would come out.
TEST_F(Pkcs12, HandsOutOnlyAPfxThatReadsBackAsItWasGiven) {
    for (const PfxShape& shape : pfxShapes()) {
        SCOPED_TRACE(shape.what);
        Context fresh;
        BytesOutput made;
        const uint32_t result = shape.inputs().pack(made, VRPK_MakePFX, fresh, kKeyPassword);
        // An empty readBack marks a shape the maker must refuse; past this branch it holds the
        // expected pairs and may be dereferenced.
        if (!shape.readBack) {
            EXPECT_EQ(result, VRPK_E_MAKE_PFX);
            EXPECT_EQ(fresh.message(),
                      "Make Pfx Failed.(E_LIB_CtPFX_Certificate_or_Key_Out_Of_Its_Place[-60535])");
            EXPECT_EQ(withoutLines(fresh.detail()), fresh.message() + "([VRPkcs12])");
            EXPECT_EQ(made.data, nullptr);
            continue;
        }
        ASSERT_EQ(result, 0u);
        PfxOutputs found;
        ASSERT_EQ(found.unpack(made.bytes(), VRPK_ParsePFX, fresh, kKeyPassword), 0u);
        found.expectPairs(*shape.readBack);
        EXPECT_EQ(found.caCerts.bytes(), shape.cas.empty() ? Blob() : rootAndCa());
    }
}

TEST_F(Pkcs12, NeedsAPasswordAndTheSigningPair) {
    // The cast gives both elements one type, const char*, without which the loop's list could not
    // be deduced.
    for (const char* password : {"", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(make(password), VRPK_E_INVALID_PARAMETER);
        EXPECT_EQ(parse(keysFile("chain.pfx"), password), VRPK_E_INVALID_PARAMETER);
    }
    inputs.signKey = Blob();
    EXPECT_EQ(make(), VRPK_E_INVALID_PARAMETER);
    EXPECT_EQ(parse({}), VRPK_E_INVALID_PARAMETER);
}

}  // namespace
}  // namespace vrpki::test
