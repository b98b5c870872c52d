package veltrim.pki.toolkit.tests;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.Charset;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.HexFormat;

/** A small runner: every static method of a class whose name starts with "test" is a test. */
final class Check {
    static final Charset CP949 = Charset.forName("x-windows-949");

    private Check() {}

    static void equal(Object expected, Object actual, String what) {
        boolean same = expected instanceof byte[] && actual instanceof byte[]
                ? Arrays.equals((byte[]) expected, (byte[]) actual)
                : expected == null ? actual == null : expected.equals(actual);
        if (!same) {
            throw new AssertionError(
                what + ": expected " + show(expected) + ", got " + show(actual));
        }
    }

    static void that(boolean condition, String what) {
        if (!condition) throw new AssertionError(what);
    }

    static String show(Object value) {
        if (value instanceof byte[]) return "[" + HexFormat.of().formatHex((byte[]) value) + "]";
        return String.valueOf(value);
    }

    static byte[] text(String text) { return text.getBytes(CP949); }
    static String text(byte[] bytes) { return bytes == null ? null : new String(bytes, CP949); }
    static byte[] unhex(String hex) { return HexFormat.of().parseHex(hex); }

    static byte[] fixture(String name) throws Exception {
        return Files.readAllBytes(Path.of(System.getProperty("vrpki.data"), name));
    }

    static String setting(String name) {
        String value = System.getProperty(name);
        if (value == null) throw new IllegalStateException("Run with -D" + name);
        return value;
    }

    /** Runs the tests of the classes and ends the process with "N passed, N failed". */
    static void run(Class<?>... classes) {
        int passed = 0;
        int failed = 0;
        Method[] methods = Arrays.stream(classes)
                .flatMap(tests -> Arrays.stream(tests.getDeclaredMethods()))
                .toArray(Method[]::new);
        for (Method method : methods) {
            if (!method.getName().startsWith("test") || !Modifier.isStatic(method.getModifiers())) {
                continue;
            }
            try {
                method.invoke(null);
                passed++;
                System.out.println("ok   " + method.getName());
            } catch (InvocationTargetException thrown) {
                failed++;
                System.out.println("FAIL " + method.getName() + ": " + thrown.getCause());
                thrown.getCause().printStackTrace(System.out);
            } catch (IllegalAccessException thrown) {
                throw new IllegalStateException(thrown);
            }
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 && passed > 0 ? 0 : 1);
    }
}
