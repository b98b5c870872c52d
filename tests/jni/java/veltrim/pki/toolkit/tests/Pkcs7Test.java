package veltrim.pki.toolkit.tests;

import static veltrim.pki.toolkit.tests.Check.equal;
import static veltrim.pki.toolkit.tests.Check.that;
import static veltrim.pki.toolkit.tests.Check.text;
import static veltrim.pki.toolkit.tests.Fixtures.PASSWORD;

import java.nio.file.Path;
import java.security.Signature;
import java.util.Base64;
import java.util.List;

/** Signing, verifying, envelopes and signed token lists. */
final class Pkcs7Test {
    private Pkcs7Test() {}

    private static byte[] sign(int option, int returnType, byte[] password) throws Exception {
        Toolkit toolkit = new Toolkit();
        toolkit.setSignOptions(option, returnType, 2);
        toolkit.setSignInputs(Fixtures.pki("alice-sign.der"), Fixtures.pki("alice-sign.key"),
                              Check.fixture("pkcs7/content.txt"));
        int code = toolkit.VRSignedDataDo(password);
        equal(0, code, "VRSignedDataDo with option " + option);
        return toolkit.result("SetSignedData");
    }

    private static boolean jdkVerifies(String algorithm, byte[] cert, byte[] data, byte[] signature)
            throws Exception {
        Signature verifier = Signature.getInstance(algorithm);
        verifier.initVerify(Fixtures.certificate(cert).getPublicKey());
        verifier.update(data);
        return verifier.verify(signature);
    }

    private static byte[] jdkSignature(String algorithm, String user, byte[] data)
            throws Exception {
        Signature signer = Signature.getInstance(algorithm);
        signer.initSign(Fixtures.privateKey(user));
        signer.update(data);
        return signer.sign();
    }

    static void testBareSignaturesThatTheJdkVerifies() throws Exception {
        byte[] cert = Fixtures.pki("alice-sign.der");
        byte[] content = Check.fixture("pkcs7/content.txt");
        that(jdkVerifies("SHA256withRSA", cert, content, sign(2, 0, PASSWORD)),
             "the JDK verifies the signature");
        byte[] text = sign(2, 5, PASSWORD);
        that(jdkVerifies("SHA256withRSA", cert, content, Base64.getDecoder().decode(text)),
             "and the one that came as Base64");

        byte[] bobCert = Fixtures.pki("bob-sign.der");  // signed with SHA-1; mode 2 is SHA-256
        Toolkit toolkit = new Toolkit();
        byte[] sha256 = jdkSignature("SHA256withRSA", "bob-sign", content);
        equal(0, toolkit.VerifySignedData(sha256, content, bobCert, null, 2, 0), "mode 2");
        equal(0, toolkit.VerifySignedData(Base64.getEncoder().encode(sha256), content, bobCert,
                                          null, 2, 1), "mode 2 with Base64");
        that(toolkit.VerifySignedData(jdkSignature("SHA1withRSA", "bob-sign", content), content,
                                      bobCert, null, 2, 0) > 0, "a SHA-1 signature in mode 2");
        equal(-1, toolkit.VerifySignedData(sha256, content, bobCert, null, 7, 0), "mode 7");
        equal(List.of(), toolkit.callbacks, "no callbacks");
    }

    static void testSignedDataWithAndWithoutContent() throws Exception {
        byte[] cert = Fixtures.pki("alice-sign.der");
        byte[] content = Check.fixture("pkcs7/content.txt");
        for (int option : new int[] {1, 3}) {
            for (int returnType : new int[] {0, 5}) {
                Toolkit toolkit = new Toolkit();
                byte[] signed = sign(option, returnType, PASSWORD);
                int form = returnType == 0 ? 0 : 1;
                equal(0, toolkit.VerifySignedData(signed, null, null, null, 1, form), "mode 1");
                equal(List.of("SetSignedContent", "SetSignedCert"), toolkit.callbacks, "callbacks");
                equal(content, toolkit.result("SetSignedContent"), "the content");
                equal(cert, toolkit.result("SetSignedCert"), "the signer");
            }
        }
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.VerifySignedData(sign(0, 0, PASSWORD), content, null, null, 0, 0),
              "mode 0");
        equal(List.of("SetSignedCert"), toolkit.callbacks, "only the signer");
        that(toolkit.VerifySignedData(sign(0, 0, PASSWORD), text("other"), null, null, 0, 0) != 0,
             "other content");
        equal(0, toolkit.VerifySignedData(Check.fixture("pkcs7/detached.p7s"), content, null, null,
                                          0, 0), "openssl's detached SignedData");
        equal(Fixtures.pki("bob-sign.der"), toolkit.result("SetSignedCert"), "Bob");
    }

    static void testAWrongPasswordGivesTheCodeOfTheKey() throws Exception {
        Toolkit keys = new Toolkit();
        int expected = keys.GetPrivateKeyInfo(Fixtures.pki("alice-sign.key"), text("wrong"));
        that(expected > 0, "the code of a wrong password");
        for (int option : new int[] {0, 1, 2}) {
            Toolkit toolkit = new Toolkit();
            toolkit.setSignInputs(Fixtures.pki("alice-sign.der"), Fixtures.pki("alice-sign.key"),
                                  text("data"));
            toolkit.setSignOptions(option, 0, 2);
            equal(expected, toolkit.VRSignedDataDo(text("wrong")), "option " + option);
            equal(List.of(), toolkit.callbacks, "no callbacks");
        }
    }

    static void testSignaturesMadeElsewhere() throws Exception {
        byte[] cert = Fixtures.pki("alice-sign.der");
        byte[] content = Check.fixture("pkcs7/content.txt");
        for (int option : new int[] {0, 1}) {
            Toolkit toolkit = new Toolkit();
            toolkit.setSignOptions(option, 1, 2);
            toolkit.setSignInputs(cert, null, content);
            toolkit.setOutsideSignature(jdkSignature("SHA256withRSA", "alice-sign", content));
            equal(0, toolkit.VRSignedDataSTDo(), "VRSignedDataSTDo " + option);
            byte[] signed = toolkit.result("SetSignedData");
            Toolkit verifier = new Toolkit();
            equal(0, verifier.VerifySignedData(signed, content, null, null, option, 1),
                  "the SignedData around it");
            equal(cert, verifier.result("SetSignedCert"), "the signer");
        }
    }

    static void testEnvelopes() throws Exception {
        byte[] cert = Fixtures.pki("alice-km.der");
        byte[] key = Fixtures.pki("alice-km.key");
        byte[] content = Check.fixture("pkcs7/content.txt");
        for (int form : new int[] {0, 1}) {
            Toolkit toolkit = new Toolkit();
            equal(0, toolkit.EncryptData(cert, content, null, form), "EncryptData");
            byte[] envelope = toolkit.result("SetEncryptData");
            equal(0, toolkit.DecryptData(cert, key, PASSWORD, envelope, null, form), "DecryptData");
            equal(content, toolkit.result("SetDecryptData"), "the content, form " + form);
        }
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.DecryptData(cert, key, PASSWORD, Check.fixture("pkcs7/seed.p7m"), null, 0),
              "openssl's envelope");
        equal(content, toolkit.result("SetDecryptData"), "its content");
    }

    static void testTokenLists() throws Exception {
        byte[] cert = Fixtures.pki("alice-sign.der");
        byte[] list = Check.fixture("pkcs7/alice.tokens");
        String first = Path.of(System.getProperty("vrpki.data"), "pkcs7/content.txt").toString();
        String both = first + "," + Path.of(System.getProperty("vrpki.data"), "pkcs7/terms.txt");
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.VerifyTokenNamesST(cert, list, text(both)), "both files");
        equal(0x3000016, toolkit.VerifyTokenNamesST(cert, list, text(first)), "one name missing");
    }
}
