package veltrim.pki.toolkit.tests;

import static veltrim.pki.toolkit.tests.Check.equal;
import static veltrim.pki.toolkit.tests.Check.that;
import static veltrim.pki.toolkit.tests.Check.text;

import java.security.cert.X509Certificate;
import java.text.SimpleDateFormat;
import java.util.HexFormat;
import java.util.List;
import java.util.TimeZone;

/** The certificate record and the chain check. */
final class CertificatesTest {
    private CertificatesTest() {}

    static String koreanTime(java.util.Date date) {
        SimpleDateFormat format = new SimpleDateFormat("yyyy.MM.dd HH:mm:ss");
        format.setTimeZone(TimeZone.getTimeZone("Asia/Seoul"));
        return format.format(date);
    }

    static void testTheRecordComesInTwentyEightCallbacks() throws Exception {
        byte[] der = Fixtures.pki("alice-sign.der");
        X509Certificate cert = Fixtures.certificate(der);
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.GetExtractCertInfo(der), "GetExtractCertInfo");
        equal(28, toolkit.callbacks.size(), "the number of callbacks");
        equal("SetVersion", toolkit.callbacks.get(0), "the first");
        equal("SetPolicyIDs", toolkit.callbacks.get(27), "the last");
        equal("V3", text(toolkit.result("SetVersion")), "the version");
        equal(HexFormat.of().formatHex(cert.getSerialNumber().toByteArray()),
              text(toolkit.result("SetSerial")), "the serial number");
        equal("cn=김하늘(alice),ou=개인,o=Veltrim,c=KR", text(toolkit.result("SetSubject")),
              "the subject");
        equal(koreanTime(cert.getNotBefore()), text(toolkit.result("SetFrom")), "the start");
        equal(koreanTime(cert.getNotAfter()), text(toolkit.result("SetTo")), "the end");
        equal(HexFormat.of().formatHex(Fixtures.rsaPublicKey(der)),
              text(toolkit.result("SetpublicKey")), "the key");
        equal("", text(toolkit.result("SetpolicyMapping")), "a field without a value");

        Toolkit none = new Toolkit();
        equal(100, none.GetExtractCertInfo(new byte[0]), "an empty array");
        equal(100, none.GetExtractCertInfo(text("not a certificate")), "no certificate");
        equal(List.of(), none.callbacks, "no callbacks");
    }

    static void testTheEndIsInKoreanTimeAfter2049Too() throws Exception {
        byte[] der = Fixtures.pki("into-2050.der");
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.GetExtractCertInfo(der), "GetExtractCertInfo");
        equal(koreanTime(Fixtures.certificate(der).getNotAfter()), text(toolkit.result("SetTo")),
              "the end in 2050");
    }

    private static Toolkit withChain(List<byte[]> chain, List<byte[]> crls) {
        Toolkit toolkit = new Toolkit();
        toolkit.setChain(chain, crls);
        return toolkit;
    }

    static void testChainsWithCrls() throws Exception {
        byte[] ca = Fixtures.pki("ca.der");
        byte[] root = Fixtures.pki("root.der");
        List<byte[]> crls = List.of(Fixtures.pki("ca.crl"));
        Toolkit good = withChain(List.of(Fixtures.pki("alice-sign.der"), ca, root), crls);
        equal(0, good.ValidateCert(), "Alice's chain");
        equal(List.of(), good.callbacks, "no callbacks");

        Toolkit revoked = withChain(List.of(Fixtures.pki("revoked.der"), ca, root), crls);
        that(revoked.ValidateCert() != 0, "a revoked certificate");
        equal("2023.03.15 10:02:03", text(revoked.result("SetRevokeDate")), "its revocation");

        byte[] alice = Fixtures.pki("alice-sign.der");
        equal(-1, withChain(List.of(alice, ca, root, root, root, root), crls).ValidateCert(),
              "six certificates");
        equal(-1, withChain(List.of(alice, ca, root), List.of(crls.get(0), crls.get(0),
                            crls.get(0), crls.get(0), crls.get(0), crls.get(0))).ValidateCert(),
              "six CRLs");
        equal(0, withChain(List.of(alice, ca, root, root, root), crls).ValidateCert(),
              "five certificates");
    }
}
