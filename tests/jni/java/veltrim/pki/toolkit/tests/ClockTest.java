package veltrim.pki.toolkit.tests;

import static veltrim.pki.toolkit.tests.Check.equal;
import static veltrim.pki.toolkit.tests.Check.that;
import static veltrim.pki.toolkit.tests.Check.text;

import java.io.OutputStream;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Instant;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The clock from a time server. The process runs with a stand-in for the system call that sets the
 * clock preloaded, which records the time instead; nothing here asks for the clock to be set before
 * that stand-in has shown that it is in place.
 */
final class ClockTest {
    private ClockTest() {}

    static final Instant SERVER_TIME = Instant.parse("2031-07-04T05:06:07Z");

    /** An RFC 868 server on loopback that answers a few connections, then stops by itself. */
    static final class TimeServer implements AutoCloseable {
        final ServerSocket socket = new ServerSocket(0, 4, InetAddress.getLoopbackAddress());
        final AtomicInteger answered = new AtomicInteger();
        private final Thread thread = new Thread(this::serve);

        TimeServer() throws Exception {
            socket.setSoTimeout(20000);
            thread.setDaemon(true);
            thread.start();
        }

        private void serve() {
            long seconds = SERVER_TIME.getEpochSecond() + 2208988800L;  // since 1900
            byte[] answer = {(byte) (seconds >> 24), (byte) (seconds >> 16), (byte) (seconds >> 8),
                             (byte) seconds};
            for (int i = 0; i < 10; i++) {
                try (Socket client = socket.accept(); OutputStream out = client.getOutputStream()) {
                    out.write(answer);
                    answered.incrementAndGet();
                } catch (Exception stopped) {
                    return;
                }
            }
        }

        @Override
        public void close() throws java.io.IOException { socket.close(); }
    }

    static Path clockLog() throws Exception {
        String name = System.getenv("VRPKI_TEST_CLOCK_LOG");
        that(name != null, "VRPKI_TEST_CLOCK_LOG names the stand-in's record");
        Path log = Path.of(name);
        String mine = "loaded " + ProcessHandle.current().pid();
        that(Files.exists(log) && Files.readAllLines(log).contains(mine),
             "the stand-in for the clock is preloaded into this process");
        return log;
    }

    static void testTheClockTakesTheServersInstantWithEitherFlag() throws Exception {
        Path log = clockLog();
        Path denial = Path.of(log + ".deny");
        try (TimeServer server = new TimeServer()) {
            Toolkit toolkit = new Toolkit();
            int port = server.socket.getLocalPort();
            for (int flag : new int[] {0, 1, 7}) {
                equal(0, toolkit.SetTimeFromTimeServer(text("127.0.0.1"), port, flag),
                      "SetTimeFromTimeServer " + flag);
                List<String> lines = Files.readAllLines(log);
                equal(String.valueOf(SERVER_TIME.getEpochSecond()), lines.get(lines.size() - 1),
                      "the instant set with flag " + flag);
            }
            Files.writeString(denial, "");
            try {
                int lines = Files.readAllLines(log).size();
                equal(-1, toolkit.SetTimeFromTimeServer(text("127.0.0.1"), port, 0),
                      "a clock that may not be set");
                equal(lines, Files.readAllLines(log).size(), "nothing set");
            } finally {
                Files.delete(denial);
            }
            int answered = server.answered.get();
            equal(-1, toolkit.SetTimeFromTimeServer(text("x".repeat(50)), port, 0),
                  "a host too long for its buffer");
            that(toolkit.SetTimeFromTimeServer(text("127.0.0.1"), 1, 0) != 0, "no server there");
            equal(answered, server.answered.get(), "no more questions");
        }
    }
}
