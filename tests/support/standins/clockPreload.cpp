// Preloaded into a Java virtual machine that runs the natives, in place of the system call that
// sets the clock: it never sets the real one. Each call appends its second to the file named by
// VRPKI_TEST_CLOCK_LOG, and fails as a process without the privilege would while a file of that
// name with ".deny" added exists. When loaded, it writes "loaded <process id>" there, so that a
// test can see that it is in place before it asks for the clock to be set.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

const char* logPath() {
    return std::getenv("VRPKI_TEST_CLOCK_LOG");
}

bool append(const std::string& line) {
    const char* path = logPath();
    std::FILE* file = path ? std::fopen(path, "a") : nullptr;
    if (!file) return false;
    std::fputs(line.c_str(), file);
    return std::fclose(file) == 0;
}

[[gnu::constructor]] void announce() {
    append("loaded " + std::to_string(getpid()) + "\n");
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int clock_settime(
    clockid_t, const timespec* moment) noexcept {
    const char* path = logPath();
    std::FILE* denial = path ? std::fopen((std::string(path) + ".deny").c_str(), "r") : nullptr;
    if (denial) std::fclose(denial);
    if (!path || denial || !append(std::to_string(moment->tv_sec) + "\n")) {
        errno = EPERM;
        return -1;
    }
    return 0;
}
