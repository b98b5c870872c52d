import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import veltrim.pki.toolkit.testpkiToolkit;

/**
 * Signs a text with a certificate and its encrypted key, as in an NPKI folder, and verifies the
 * SignedData that comes back.
 *
 *   java --enable-native-access=ALL-UNNAMED -Djava.library.path=LIBDIR -cp CLASSES \
 *       SignAndVerify CERT KEY PASSWORD TEXT
 */
public class SignAndVerify {
    public static void main(String[] args) throws Exception {
        if (args.length != 4) {
            System.err.println("usage: SignAndVerify signCert.der signPri.key password text");
            System.exit(2);
        }
        byte[] cert = Files.readAllBytes(Path.of(args[0]));
        byte[] key = Files.readAllBytes(Path.of(args[1]));
        byte[] password = args[2].getBytes(StandardCharsets.UTF_8);
        byte[] text = args[3].getBytes(StandardCharsets.UTF_8);

        testpkiToolkit toolkit = new testpkiToolkit();
        toolkit.setSignOptions(1, 0, 2); // with the content, as DER, SHA-256 where it counts
        toolkit.setSignInputs(cert, key, text);
        check("VRSignedDataDo", toolkit.VRSignedDataDo(password));
        byte[] signedData = toolkit.result("SetSignedData");
        System.out.println("SignedData of " + signedData.length + " bytes");

        check("VerifySignedData", toolkit.VerifySignedData(signedData, null, null, null, 1, 0));
        boolean same = Arrays.equals(toolkit.result("SetSignedContent"), text)
            && Arrays.equals(toolkit.result("SetSignedCert"), cert);
        System.out.println(same ? "verified: the content and the signer are those signed"
                                : "verified, but the content or the signer differ");
        System.exit(same ? 0 : 1);
    }

    private static void check(String what, int code) {
        if (code != 0) {
            System.err.printf("%s failed with code %d (0x%x)%n", what, code, code);
            System.exit(1);
        }
    }
}
