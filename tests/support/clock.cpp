#include "support/clock.h"

#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

vrpki::test::ClockSettings vrpki_test_clock_settings;

namespace {

bool record(int64_t time) {
    if (vrpki_test_clock_settings.permitted) vrpki_test_clock_settings.times.push_back(time);
    return vrpki_test_clock_settings.permitted;
}

}  // namespace

#ifdef _WIN32

static BOOL WINAPI recordSystemTime(const SYSTEMTIME* moment) {
    std::tm fields{moment->wSecond,
                   moment->wMinute,
                   moment->wHour,
                   moment->wDay,
                   moment->wMonth - 1,
                   moment->wYear - 1900,
                   0,
                   0,
                   0};
    return record(_mkgmtime(&fields));
}

// The linker takes this for the import table's entry.
extern "C" {
auto* __imp_SetSystemTime = recordSystemTime;
}

static void setZone(const std::string& zone) {
    _putenv_s("TZ", zone.c_str());
    _tzset();
}

#else

extern "C" __attribute__((visibility("default"))) int clock_settime(
    clockid_t, const timespec* moment) noexcept {
    return record(moment->tv_sec) ? 0 : -1;
}

static void setZone(const std::string& zone) {
    zone.empty() ? unsetenv("TZ") : setenv("TZ", zone.c_str(), 1);
    tzset();
}

#endif

namespace vrpki::test {

TimeZone::TimeZone(const std::string& zone) {
    if (const char* earlier = std::getenv("TZ")) earlier_ = earlier;
    setZone(zone);
}

TimeZone::~TimeZone() {
    setZone(earlier_);
}

}  // namespace vrpki::test
