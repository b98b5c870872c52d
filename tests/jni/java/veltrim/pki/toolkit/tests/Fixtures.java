package veltrim.pki.toolkit.tests;

import java.io.ByteArrayInputStream;
import java.security.KeyFactory;
import java.security.PrivateKey;
import java.security.cert.CertificateFactory;
import java.security.cert.X509Certificate;
import java.security.spec.PKCS8EncodedKeySpec;
import java.util.Arrays;

/** The test PKI of tests/data/pki, as the JDK reads it. */
final class Fixtures {
    static final byte[] PASSWORD = Check.text("correct-horse-7");
    static final String ALICE_IDENTITY = "9001012345678";
    static final byte[] ALICE_R = Check.unhex("a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3");

    private Fixtures() {}

    static byte[] pki(String name) throws Exception { return Check.fixture("pki/" + name); }

    static X509Certificate certificate(byte[] der) throws Exception {
        return (X509Certificate) CertificateFactory.getInstance("X.509")
                .generateCertificate(new ByteArrayInputStream(der));
    }

    /** The key of a *.p8 file: a PrivateKeyInfo that also carries R. */
    static PrivateKey privateKey(String user) throws Exception {
        return KeyFactory.getInstance("RSA")
                .generatePrivate(new PKCS8EncodedKeySpec(pki(user + ".p8")));
    }

    /** The DER RSAPublicKey inside the certificate's SubjectPublicKeyInfo. */
    static byte[] rsaPublicKey(byte[] cert) throws Exception {
        byte[] info = certificate(cert).getPublicKey().getEncoded();
        int[] outer = header(info, 0);
        int[] algorithm = header(info, outer[0]);
        int[] bitString = header(info, algorithm[0] + algorithm[1]);
        return Arrays.copyOfRange(info, bitString[0] + 1, bitString[0] + bitString[1]);
    }

    /** Where the content of the DER element at the offset starts, and its length. */
    private static int[] header(byte[] der, int offset) {
        int first = der[offset + 1] & 0xff;
        if (first < 0x80) return new int[] {offset + 2, first};
        int count = first & 0x7f;
        int length = 0;
        for (int i = 0; i < count; i++) length = length << 8 | (der[offset + 2 + i] & 0xff);
        return new int[] {offset + 2 + count, length};
    }
}
