package veltrim.pki.toolkit.tests;

/** Every native of the toolkit from a real virtual machine; run it with -Xcheck:jni. */
public final class NativesTest {
    private NativesTest() {}

    public static void main(String[] arguments) {
        Check.run(CryptoTest.class, KeysTest.class, Pkcs7Test.class, CertificatesTest.class,
                  CmpTest.class, ClockTest.class, FrameTest.class, ElevationTest.class);
    }
}
