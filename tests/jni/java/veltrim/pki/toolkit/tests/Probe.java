package veltrim.pki.toolkit.tests;

import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Runs one native in a process of its own, for a test to read what it writes. */
public final class Probe {
    private Probe() {}

    /** The output and the error output of a probe, which must end well. */
    record Output(String out, String err) {}

    static Output run(String... arguments) throws Exception {
        List<String> command = new ArrayList<>(List.of(
            Path.of(System.getProperty("java.home"), "bin", "java").toString(), "-Xcheck:jni",
            "--enable-native-access=ALL-UNNAMED",
            "-Djava.library.path=" + System.getProperty("java.library.path"),
            "-Dvrpki.data=" + System.getProperty("vrpki.data"),
            "-cp", System.getProperty("java.class.path"), Probe.class.getName()));
        command.addAll(Arrays.asList(arguments));
        Process process = new ProcessBuilder(command).start();
        process.getOutputStream().close();
        byte[] out = process.getInputStream().readAllBytes();
        byte[] err = process.getErrorStream().readAllBytes();
        Output output = new Output(Check.text(out), Check.text(err));
        Check.equal(0, process.waitFor(), "the probe's exit code; it wrote " + output);
        Check.that(!output.out().contains("WARNING") && !output.err().contains("WARNING"),
                   "a warning of the virtual machine: " + output);
        return output;
    }

    public static void main(String[] arguments) throws Exception {
        Toolkit toolkit = new Toolkit();
        int code = switch (arguments[0]) {
            case "GetSignedData" -> {
                toolkit.setSelectCert(arguments.length > 1 ? Check.text(arguments[1]) : null);
                yield toolkit.GetSignedData();
            }
            case "ValidateCert" -> {
                toolkit.setChain(Arrays.asList(Fixtures.pki("alice-sign.der"), null, new byte[0]),
                                 List.of(Fixtures.pki("ca.crl")));
                yield toolkit.ValidateCert();
            }
            case "GetExtractCertInfo" -> toolkit.GetExtractCertInfo(Fixtures.pki("alice-sign.der"));
            case "UAC" -> {
                int handle = toolkit.UACInstenceInit(Check.text(arguments[1]));
                System.out.flush();
                int written = toolkit.UACWriteFile(handle, Check.text(arguments[2]),
                                                   Check.text("by the component"));
                yield handle == 7 && written == 0 ? toolkit.UACInstenceFinish() : -100;
            }
            default -> throw new IllegalArgumentException(arguments[0]);
        };
        System.out.flush();
        System.err.println("result " + code);
    }
}
