package veltrim.pki.toolkit.tests;

import static veltrim.pki.toolkit.tests.Check.equal;

import veltrim.pki.toolkit.testpkiToolkit;

/** A native whose object lacks a getter or callback fails with -1 and leaves no exception. */
public final class BareTest {
    private BareTest() {}

    static void testMissingMethodsFailTheNative() throws Exception {
        testpkiToolkit toolkit = new testpkiToolkit();
        byte[] data = Check.text("data");
        equal(-1, toolkit.Base64Encode(data), "Base64Encode without SetBase64Encode");
        equal(-1, toolkit.Hash(data, 1, 0), "Hash without SetHash");
        equal(-1, toolkit.GetExtractCertInfo(Check.fixture("pki/alice-sign.der")),
              "GetExtractCertInfo without SetVersion");
        equal(-1, toolkit.VRSignedDataDo(data), "VRSignedDataDo without its getters");
        equal(-1, toolkit.ValidateCert(), "ValidateCert without its getters");
    }

    static void testTheStubAndTheNativeWithoutBehaviourNeedNone() {
        testpkiToolkit toolkit = new testpkiToolkit();
        equal(0, toolkit.GetSignedData(), "GetSignedData without GetSelectCert");
        equal(0, toolkit.test1(), "test1");
    }

    public static void main(String[] arguments) {
        Check.run(BareTest.class);
    }
}
