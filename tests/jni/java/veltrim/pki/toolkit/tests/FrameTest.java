package veltrim.pki.toolkit.tests;

import static veltrim.pki.toolkit.tests.Check.equal;
import static veltrim.pki.toolkit.tests.Check.that;
import static veltrim.pki.toolkit.tests.Check.text;
import static veltrim.pki.toolkit.tests.Fixtures.PASSWORD;

import java.util.List;
import java.util.function.ToIntFunction;

/** What every native shares: absent inputs, work buffers, and exceptions from Java. */
final class FrameTest {
    private FrameTest() {}

    static void testAbsentInputsGiveMinusOneAndNoCallback() throws Exception {
        byte[] data = text("data");
        byte[] cert = Fixtures.pki("alice-sign.der");
        byte[] key = Fixtures.pki("alice-sign.key");
        List<ToIntFunction<Toolkit>> calls = List.of(
            t -> t.Base64Encode(null),
            t -> t.Base64Decode(new byte[0]),
            t -> t.Hash(null, 1, 0),
            t -> t.Hash(new byte[0], 1, 0),
            t -> t.SymmEncryption(1, 2, data, null, data, 0),
            t -> t.SymmDecryption(1, 2, data, data, new byte[0], 0),
            t -> t.EncryptData(cert, null, null, 0),
            t -> t.DecryptData(cert, key, null, data, null, 0),
            t -> t.RSAKeyEncryption(data, null),
            t -> t.RSAKeyDecryption(null, data),
            t -> t.GetPrivateKeyInfo(key, new byte[0]),
            t -> t.GetRFromKey(null, PASSWORD, 0),
            t -> t.DetachPrivateKeyAndRandom(key, null, 1, 0),
            t -> t.AddRandomToPrivateKey(key, PASSWORD, null, 0),
            t -> t.SetRToKey(key, null, PASSWORD, data),
            t -> t.ChangeCertPwd(PASSWORD, PASSWORD, null, key),
            t -> t.ValidCert_VID(cert, data, null, 0),
            t -> t.MakePfx(PASSWORD, cert, null, null, null, null),
            t -> t.ParsePfx(null, data),
            t -> t.IssueCertificate(data, 1, data, data, null, 1),
            t -> t.RenewalCertificate(null, 1, cert, key, PASSWORD, 1),
            t -> t.RevokeCertificate(data, 1, cert, new byte[0], null, PASSWORD, 0),
            t -> t.SetTimeFromTimeServer(null, 37, 0),
            t -> t.VerifyTokenNamesST(cert, data, null),
            t -> t.VRSignedDataDo(null),
            t -> t.VerifySignedData(null, data, cert, null, 1, 0),
            t -> t.VerifySignedData(data, null, cert, null, 0, 0),
            t -> t.UACWriteFile(1, null, data),
            t -> t.UACWriteFile(1, data, new byte[0]));
        for (int i = 0; i < calls.size(); i++) {
            Toolkit toolkit = new Toolkit();
            equal(-1, calls.get(i).applyAsInt(toolkit), "call " + i);
            equal(List.of(), toolkit.callbacks, "the callbacks of call " + i);
        }
    }

    static void testArraysLongerThanTheirWorkBuffersAreRefused() throws Exception {
        byte[] cert = Fixtures.pki("alice-sign.der");
        byte[] key = Fixtures.pki("alice-sign.key");
        byte[] r = Fixtures.ALICE_R;
        Toolkit toolkit = new Toolkit();
        int wrongPassword = toolkit.GetPrivateKeyInfo(key, text("x"));
        equal(-1, toolkit.GetPrivateKeyInfo(key, text("x".repeat(1024))), "a password of 1,024");
        equal(wrongPassword, toolkit.GetPrivateKeyInfo(key, text("x".repeat(1023))), "of 1,023");
        equal(-1, toolkit.AddRandomToPrivateKey(key, text("x".repeat(100)), r, 0), "of 100");
        that(toolkit.AddRandomToPrivateKey(key, text("x".repeat(99)), r, 0) > 0, "of 99");
        equal(-1, toolkit.SetRToKey(key, key, text("x".repeat(100)), r), "SetRToKey, of 100");
        equal(-1, toolkit.VerifyTokenNamesST(cert, r, text("x".repeat(1024))), "names of 1,024");
        equal(List.of(), toolkit.callbacks, "no callbacks");
    }

    static void testExceptionsOfJavaReachTheCallerAndEndTheNative() throws Exception {
        Object[][] cases = {
            {"SetHash", (ToIntFunction<Toolkit>) t -> t.Hash(text("data"), 1, 1),
             List.of("SetHash")},
            {"SetSerial", (ToIntFunction<Toolkit>) t -> t.GetExtractCertInfo(cert()),
             List.of("SetVersion", "SetSerial")},
            {"SetSignCertFromPfx", (ToIntFunction<Toolkit>) t -> t.ParsePfx(PASSWORD, pfx()),
             List.of("SetSignCertFromPfx")}};
        for (Object[] item : cases) {
            Toolkit toolkit = Toolkit.throwingAt((String) item[0]);
            try {
                @SuppressWarnings("unchecked")
                int code = ((ToIntFunction<Toolkit>) item[1]).applyAsInt(toolkit);
                throw new AssertionError(item[0] + " threw nothing, and the native gave " + code);
            } catch (IllegalStateException expected) {
                equal("from " + item[0], expected.getMessage(), "the exception");
            }
            equal(item[2], toolkit.callbacks, "the callbacks up to " + item[0]);
        }

        Toolkit getter = new Toolkit() {
            @Override
            public byte[] GetSignDataPriKey() { throw new UnsupportedOperationException("getter"); }
        };
        getter.setSignInputs(cert(), Fixtures.pki("alice-sign.key"), text("data"));
        try {
            getter.VRSignedDataDo(PASSWORD);
            throw new AssertionError("the getter's exception did not arrive");
        } catch (UnsupportedOperationException expected) {
            equal(List.of(), getter.callbacks, "no callbacks");
        }

        Toolkit counter = new Toolkit() {
            @Override
            public int CertFromArrayListCount() { throw new ArithmeticException("count"); }
        };
        try {
            counter.ValidateCert();
            throw new AssertionError("the count's exception did not arrive");
        } catch (ArithmeticException expected) {
            equal("count", expected.getMessage(), "the exception");
        }
    }

    private static byte[] cert() {
        try {
            return Fixtures.pki("alice-sign.der");
        } catch (Exception e) {
            throw new IllegalStateException(e);
        }
    }

    private static byte[] pfx() {
        try {
            return Check.fixture("keys/chain.pfx");
        } catch (Exception e) {
            throw new IllegalStateException(e);
        }
    }

    static void testTheNativeWithoutBehaviour() {
        equal(0, new Toolkit().test1(), "test1");
    }
}
