package veltrim.pki.toolkit;

/** The class with some of its natives and none of its getters and callbacks. */
public class testpkiToolkit {
    static {
        System.loadLibrary("vrpki");
    }

    public native int Base64Encode(byte[] data);
    public native int Hash(byte[] data, int algorithm, int form);
    public native int GetExtractCertInfo(byte[] cert);
    public native int VRSignedDataDo(byte[] password);
    public native int ValidateCert();
    public native int GetSignedData();
    public native int test1();
}
