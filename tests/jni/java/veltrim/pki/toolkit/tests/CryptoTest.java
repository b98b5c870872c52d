package veltrim.pki.toolkit.tests;

import static veltrim.pki.toolkit.tests.Check.equal;
import static veltrim.pki.toolkit.tests.Check.that;
import static veltrim.pki.toolkit.tests.Check.text;

import java.security.MessageDigest;
import java.util.Base64;
import javax.crypto.Cipher;
import javax.crypto.spec.IvParameterSpec;
import javax.crypto.spec.SecretKeySpec;

/** Base64, hashes, ciphers and raw RSA, checked against the JDK. */
final class CryptoTest {
    private CryptoTest() {}

    static void testBase64() throws Exception {
        byte[] content = Check.fixture("pkcs7/content.txt");
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.Base64Encode(content), "Base64Encode");
        byte[] encoded = toolkit.result("SetBase64Encode");
        equal(Base64.getEncoder().encodeToString(content), text(encoded), "the Base64 text");
        equal(0, toolkit.Base64Decode(encoded), "Base64Decode");
        equal(content, toolkit.result("SetBase64Decode"), "the decoded bytes");
    }

    static void testHashes() throws Exception {
        byte[] data = Check.fixture("pkcs7/content.txt");
        Object[][] cases = {{1, "SHA-1"}, {2, "SHA-256"}, {3, "MD5"}, {9, "SHA-1"}, {0, "SHA-1"}};
        for (Object[] item : cases) {
            int algorithm = (Integer) item[0];
            byte[] digest = MessageDigest.getInstance((String) item[1]).digest(data);
            for (int form : new int[] {0, 1, 5}) {
                Toolkit toolkit = new Toolkit();
                equal(0, toolkit.Hash(data, algorithm, form), "Hash " + algorithm);
                Object expected = form == 1 ? Base64.getEncoder().encodeToString(digest) : digest;
                byte[] result = toolkit.result("SetHash");
                Object got = form == 1 ? text(result) : result;
                equal(expected, got, "the digest of algorithm " + algorithm + " in form " + form);
            }
        }
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.Hash(data, 4, 0), "Hash with HAS-160");
        equal(20, toolkit.result("SetHash").length, "the length of a HAS-160 digest");
        that(!java.util.Arrays.equals(toolkit.result("SetHash"),
                                      MessageDigest.getInstance("SHA-1").digest(data)),
             "HAS-160 is not SHA-1");
    }

    private static byte[] encrypt(int algorithm, int mode, byte[] key, byte[] iv, byte[] data,
                                  int form) {
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.SymmEncryption(algorithm, mode, key, iv, data, form),
              "SymmEncryption " + algorithm + " " + mode);
        return toolkit.result("SetSymmEncryption");
    }

    private static byte[] decrypt(int algorithm, int mode, byte[] key, byte[] iv, byte[] data,
                                  int form) {
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.SymmDecryption(algorithm, mode, key, iv, data, form),
              "SymmDecryption " + algorithm + " " + mode);
        return toolkit.result("SetSymmDecryption");
    }

    static void testCiphersAgainstTheJdk() throws Exception {
        byte[] data = Check.fixture("pkcs7/terms.txt");
        byte[] iv = Check.unhex("0102030405060708");
        Object[][] cases = {
            {2, "DESede", Check.unhex("00112233445566778899aabbccddeeff0123456789abcdef")},
            {4, "DES", Check.unhex("133457799bbcdff1")}};
        for (Object[] item : cases) {
            int algorithm = (Integer) item[0];
            byte[] key = (byte[]) item[2];
            Cipher cipher = Cipher.getInstance(item[1] + "/CBC/PKCS5Padding");
            cipher.init(Cipher.ENCRYPT_MODE, new SecretKeySpec(key, (String) item[1]),
                        new IvParameterSpec(iv));
            byte[] expected = cipher.doFinal(data);
            byte[] encrypted = encrypt(algorithm, 2, key, iv, data, 0);
            equal(expected, encrypted, "the cipher text of " + item[1]);
            equal(Base64.getEncoder().encodeToString(expected),
                  text(encrypt(algorithm, 2, key, iv, data, 1)), "the Base64 form of " + item[1]);
            equal(data, decrypt(algorithm, 2, key, iv, encrypted, 0), "the plain text");
            equal(data, decrypt(algorithm, 2, key, iv, Base64.getEncoder().encode(encrypted), 1),
                  "the plain text of the Base64 form");
        }
    }

    static void testModesAndAlgorithmsOutsideTheRangeAreTheFirst() throws Exception {
        byte[] key = Check.unhex("000102030405060708090a0b0c0d0e0f");
        byte[] iv = Check.unhex("f0e0d0c0b0a090807060504030201000");
        byte[] data = text("two equal blocks two equal blocks");
        byte[] ecb = encrypt(1, 1, key, iv, data, 0);
        equal(ecb, encrypt(1, 7, key, iv, data, 0), "mode 7 as ECB");
        equal(ecb, encrypt(9, 1, key, iv, data, 0), "algorithm 9 as SEED");
        that(!java.util.Arrays.equals(ecb, encrypt(1, 2, key, iv, data, 0)), "CBC is not ECB");
        equal(data, decrypt(9, 7, key, iv, ecb, 0), "the plain text");
    }

    static void testRawRsaAgainstTheJdk() throws Exception {
        byte[] cert = Fixtures.pki("alice-sign.der");
        byte[] data = text("a session key, say");
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.RSAKeyEncryption(data, Fixtures.rsaPublicKey(cert)), "RSAKeyEncryption");
        Cipher cipher = Cipher.getInstance("RSA/ECB/PKCS1Padding");
        cipher.init(Cipher.DECRYPT_MODE, Fixtures.privateKey("alice-sign"));
        equal(data, cipher.doFinal(toolkit.result("SetRSAKeyEncryption")), "what the JDK opens");

        cipher.init(Cipher.ENCRYPT_MODE, Fixtures.certificate(cert).getPublicKey());
        equal(0, toolkit.RSAKeyDecryption(cipher.doFinal(data), Fixtures.pki("alice-sign.rsa")),
              "RSAKeyDecryption");
        equal(data, toolkit.result("SetRSAKeyDecryption"), "what the JDK encrypted");

        that(toolkit.RSAKeyDecryption(data, text("not a key")) != 0, "a text is no key");
    }
}
