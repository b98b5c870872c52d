package veltrim.pki.toolkit.tests;

import static veltrim.pki.toolkit.tests.Check.equal;
import static veltrim.pki.toolkit.tests.Check.that;
import static veltrim.pki.toolkit.tests.Check.text;
import static veltrim.pki.toolkit.tests.Fixtures.ALICE_R;
import static veltrim.pki.toolkit.tests.Fixtures.PASSWORD;

import java.io.ByteArrayInputStream;
import java.security.KeyStore;
import java.util.Arrays;
import java.util.Base64;
import java.util.HexFormat;
import java.util.List;

/** Private keys, R, the identity check and PFX files. */
final class KeysTest {
    private KeysTest() {}

    private static byte[] keyInfo(byte[] key, byte[] password) {
        Toolkit toolkit = new Toolkit();
        int code = toolkit.GetPrivateKeyInfo(key, password);
        return code == 0 ? toolkit.result("SetGetPrivateKeyInfo") : null;
    }

    private static byte[] randomOf(byte[] key) {
        Toolkit toolkit = new Toolkit();
        return toolkit.GetRFromKey(key, PASSWORD, 0) == 0 ? toolkit.result("SetGetRFromKey") : null;
    }

    static void testKeyInfoAndR() throws Exception {
        byte[] key = Fixtures.pki("alice-sign.key");
        equal(Fixtures.pki("alice-sign.p8"), keyInfo(key, PASSWORD), "the PrivateKeyInfo");
        that(keyInfo(key, text("wrong")) == null, "a wrong password opens nothing");

        Object[][] forms = {{0, ALICE_R}, {1, Base64.getEncoder().encode(ALICE_R)},
                            {2, text(HexFormat.of().withUpperCase().formatHex(ALICE_R))},
                            {-3, text(HexFormat.of().withUpperCase().formatHex(ALICE_R))}};
        for (Object[] form : forms) {
            Toolkit toolkit = new Toolkit();
            equal(0, toolkit.GetRFromKey(key, PASSWORD, (Integer) form[0]), "GetRFromKey");
            equal(form[1], toolkit.result("SetGetRFromKey"), "R in form " + form[0]);
        }
    }

    static void testRIsTakenOutAndPutBack() throws Exception {
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.DetachPrivateKeyAndRandom(Fixtures.pki("alice-sign.key"), PASSWORD, 1, 0),
              "DetachPrivateKeyAndRandom");
        equal(List.of("SetGetRFromKey", "SetDetachPrivateKey"), toolkit.callbacks, "the callbacks");
        equal(ALICE_R, toolkit.result("SetGetRFromKey"), "R");
        byte[] bare = toolkit.result("SetDetachPrivateKey");
        that(keyInfo(bare, PASSWORD) != null && randomOf(bare) == null, "a key without R");

        Toolkit base64 = new Toolkit();
        equal(0, base64.DetachPrivateKeyAndRandom(Fixtures.pki("alice-km.key"), PASSWORD, 1, 1),
              "DetachPrivateKeyAndRandom in Base64");
        equal(ALICE_R, Base64.getDecoder().decode(base64.result("SetGetRFromKey")), "R in Base64");
        byte[] bareKm = Base64.getDecoder().decode(base64.result("SetDetachPrivateKey"));

        byte[] longR = new byte[32];
        for (int i = 0; i < longR.length; i++) longR[i] = (byte) (0x40 + i);
        Toolkit added = new Toolkit();
        equal(0, added.AddRandomToPrivateKey(bare, PASSWORD, longR, 7), "AddRandomToPrivateKey");
        equal(Arrays.copyOf(longR, 20), randomOf(added.result("SetAddRandomToPrivateKey")),
              "the first 20 bytes of R");

        Toolkit both = new Toolkit();
        equal(0, both.SetRToKey(bare, bareKm, PASSWORD, ALICE_R), "SetRToKey");
        equal(ALICE_R, randomOf(both.result("SetSignPriAddRandomV")), "R in the signing key");
        equal(ALICE_R, randomOf(both.result("SetKmPriAddRandomV")), "R in the other key");
    }

    static void testPasswordChange() throws Exception {
        byte[] newPassword = text("battery-staple-8");
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.ChangeCertPwd(PASSWORD, newPassword, Fixtures.pki("alice-sign.key"),
                                       new byte[0]), "ChangeCertPwd");
        equal(List.of("SetChangeCertSignPri"), toolkit.callbacks, "only the signing key");
        equal(Fixtures.pki("alice-sign.p8"),
              keyInfo(toolkit.result("SetChangeCertSignPri"), newPassword), "the key");

        Toolkit both = new Toolkit();
        equal(0, both.ChangeCertPwd(PASSWORD, newPassword, Fixtures.pki("alice-sign.key"),
                                    Fixtures.pki("alice-km.key")), "ChangeCertPwd of two keys");
        equal(Fixtures.pki("alice-km.p8"), keyInfo(both.result("SetChangeCertKmPri"), newPassword),
              "the key-management key");
        that(both.ChangeCertPwd(text("wrong"), newPassword, Fixtures.pki("alice-sign.key"), null)
                     > 0, "a wrong old password");
    }

    static void testVirtualId() throws Exception {
        byte[] cert = Fixtures.pki("alice-sign.der");
        byte[] identity = text(Fixtures.ALICE_IDENTITY);
        Object[][] forms = {{0, ALICE_R}, {1, Base64.getEncoder().encode(ALICE_R)},
                            {2, text(HexFormat.of().formatHex(ALICE_R))}};
        for (Object[] form : forms) {
            Toolkit toolkit = new Toolkit();
            int kind = (Integer) form[0];
            equal(0, toolkit.ValidCert_VID(cert, (byte[]) form[1], identity, kind), "form " + kind);
            equal(50000001, toolkit.ValidCert_VID(cert, (byte[]) form[1], text("8502031234567"),
                                                  kind), "another identity number, form " + kind);
            equal(List.of(), toolkit.callbacks, "no callbacks");
        }
    }

    static void testPfxFilesThatTheJdkReads() throws Exception {
        byte[] cert = Fixtures.pki("alice-sign.der");
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.MakePfx(PASSWORD, cert, Fixtures.pki("alice-sign.key"),
                                 Fixtures.pki("alice-km.der"), Fixtures.pki("alice-km.key"),
                                 null), "MakePfx");
        byte[] pfx = toolkit.result("SetPfx");
        KeyStore store = KeyStore.getInstance("PKCS12");
        store.load(new ByteArrayInputStream(pfx), "correct-horse-7".toCharArray());
        boolean found = false;
        for (String alias : java.util.Collections.list(store.aliases())) {
            found |= store.isKeyEntry(alias)
                     && Arrays.equals(store.getCertificate(alias).getEncoded(), cert);
        }
        that(found, "the JDK finds the signing pair");

        Toolkit parsed = new Toolkit();
        equal(0, parsed.ParsePfx(PASSWORD, pfx), "ParsePfx");
        equal(cert, parsed.result("SetSignCertFromPfx"), "the signing certificate");
        equal(Fixtures.pki("alice-sign.p8"), keyInfo(parsed.result("SetSignPriFromPfx"), PASSWORD),
              "the signing key");
        equal(Fixtures.pki("alice-km.der"), parsed.result("SetKmCertFromPfx"),
              "the other certificate");
        that(parsed.result("SetCaPubsFromPfx") == null, "no CA certificates");

        Toolkit fromOpenssl = new Toolkit();
        equal(0, fromOpenssl.ParsePfx(PASSWORD, Check.fixture("keys/chain.pfx")), "openssl's PFX");
        equal(Fixtures.pki("bob-sign.der"), fromOpenssl.result("SetSignCertFromPfx"), "Bob's");
        equal(List.of("SetSignCertFromPfx", "SetSignPriFromPfx", "SetCaPubsFromPfx"),
              fromOpenssl.callbacks, "the callbacks of what there is");
    }
}
