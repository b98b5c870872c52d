package veltrim.pki.toolkit.tests;

import static veltrim.pki.toolkit.tests.Check.equal;
import static veltrim.pki.toolkit.tests.Check.text;

import java.nio.file.Files;
import java.nio.file.Path;

/** The elevation component, through a stand-in built beside the tests; and what natives trace. */
final class ElevationTest {
    private ElevationTest() {}

    static void testFilesAreWrittenThroughTheComponent() throws Exception {
        String component = Check.setting("vrpki.standin");
        Path file = Files.createTempFile("vrpki", ".txt");
        try {
            Toolkit toolkit = new Toolkit();
            equal(-10, toolkit.UACWriteFile(7, text(file.toString()), text("early")),
                  "before a load");
            equal(0, toolkit.UACInstenceInit(text(file.toString())), "a file that is no library");
            equal(-1, toolkit.UACInstenceFinish(), "nothing loaded");
            equal(7, toolkit.UACInstenceInit(text(component)), "the component's handle");
            equal(0, toolkit.UACWriteFile(7, text(file.toString()), text("by the component")),
                  "UACWriteFile");
            equal("by the component", Files.readString(file), "the file");
            equal(-20, toolkit.UACWriteFile(8, text(file.toString()), text("x")), "another handle");
            equal(0, toolkit.UACInstenceFinish(), "the first finish");
            equal(-1, toolkit.UACInstenceFinish(), "the second");
            equal(0, toolkit.UACInstenceInit(null), "no path");
        } finally {
            Files.deleteIfExists(file);
        }
    }

    static void testTheStepsAreLinesOnStandardError() throws Exception {
        String component = Check.setting("vrpki.standin");
        Path file = Files.createTempFile("vrpki", ".txt");
        try {
            Probe.Output output = Probe.run("UAC", component, file.toString());
            equal(String.join("\n", "dll: Loading VRElevationAdmin",
                              "dll: VRElevationAdmin: COM initialised",
                              "dll: VRElevationAdmin loaded", "dll: VRElevationAdmin registered",
                              "dll: COM Init call start", "dll: COM handle : 7",
                              "dll: UacWriteFile call pre", "dll: UacWriteFile com nRet:0",
                              "result 0", ""),
                  output.err(), "the messages");
        } finally {
            Files.deleteIfExists(file);
        }
    }

    static void testTraces() throws Exception {
        equal("test: 1\ntest: 2\ntest: 3\ntest: 4\ntest: 5\ntest:abc\n",
              Probe.run("GetSignedData", "abc").out(), "GetSignedData with three bytes");
        equal("test: 1\ntest: 2\ntest: 3\ntest: 4\n", Probe.run("GetSignedData").out(),
              "GetSignedData without an array");
        String validate = Probe.run("ValidateCert").out();
        Check.that(validate.startsWith("arrjbCert[1] NULL\njnCert[2] len  == 0\nerr nRet : "),
                   "the traces of ValidateCert: " + validate);
        Check.that(Probe.run("GetExtractCertInfo").out().contains(
                       "CertInfo.szCertpolicyExplicitText: "), "the trace of GetExtractCertInfo");
    }
}
