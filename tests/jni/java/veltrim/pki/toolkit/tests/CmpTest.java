package veltrim.pki.toolkit.tests;

import static veltrim.pki.toolkit.tests.Check.equal;
import static veltrim.pki.toolkit.tests.Check.that;
import static veltrim.pki.toolkit.tests.Check.text;
import static veltrim.pki.toolkit.tests.Fixtures.PASSWORD;

import java.io.InputStream;
import java.net.URI;

/** Issue, renewal and revocation at the test CA that tests/ca/run starts. */
final class CmpTest {
    private CmpTest() {}

    private static String ca(String name) {
        String value = System.getenv("VRPKI_TEST_CA_" + name);
        if (value == null) throw new IllegalStateException("Start the tests with tests/ca/run");
        return value;
    }

    private static String get(String path) throws Exception {
        try (InputStream in = URI.create(ca("URL") + "/" + path).toURL().openStream()) {
            return new String(in.readAllBytes(), Check.CP949);
        }
    }

    private static void expectKeyOpens(byte[] key) {
        Toolkit toolkit = new Toolkit();
        equal(0, toolkit.GetPrivateKeyInfo(key, PASSWORD), "the new key opens");
    }

    static void testIssueRenewAndRevoke() throws Exception {
        get("configure?key_size=1024");
        byte[] host = text("127.0.0.1");
        int port = Integer.parseInt(ca("PORT"));
        Toolkit issued = new Toolkit();
        equal(0, issued.IssueCertificate(host, port, text(ca("REFERENCE")), text(ca("AUTH_CODE")),
                                         PASSWORD, 1), "IssueCertificate");
        equal(java.util.List.of("SetSignCertFromCMP", "SetSignPriFromCMP", "SetKmCertFromCMP",
                                "SetKmPriFromCMP", "SetCaPubsFromCMP"), issued.callbacks,
              "the callbacks");
        byte[] cert = issued.result("SetSignCertFromCMP");
        Fixtures.certificate(cert).checkValidity();
        expectKeyOpens(issued.result("SetSignPriFromCMP"));
        expectKeyOpens(issued.result("SetKmPriFromCMP"));

        Toolkit renewed = new Toolkit();
        equal(0, renewed.RenewalCertificate(host, port, cert, issued.result("SetSignPriFromCMP"),
                                            PASSWORD, 1), "RenewalCertificate");
        byte[] newCert = renewed.result("SetSignCertFromCMP");
        that(!Fixtures.certificate(newCert).getSerialNumber()
                      .equals(Fixtures.certificate(cert).getSerialNumber()), "a new certificate");
        expectKeyOpens(renewed.result("SetSignPriFromCMP"));

        equal(0, renewed.RevokeCertificate(host, port, newCert, renewed.result("SetSignPriFromCMP"),
                                           renewed.result("SetKmCertFromCMP"), PASSWORD, 6),
              "RevokeCertificate");
        that(get("report").endsWith("closed"), "the CA saw the exchange to its end");

        Toolkit refused = new Toolkit();
        that(refused.RenewalCertificate(host, port, cert, issued.result("SetSignPriFromCMP"),
                                        text("wrong"), 1) != 0, "a wrong password");
        equal(java.util.List.of(), refused.callbacks, "no callbacks");
    }
}
