#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vrpki::test {

// Every test program is linked with a stand-in for the system call that sets the clock, which
// keeps a record here instead. On Windows it cannot reach into the DLL, so the tests that name a
// valid time are among those that link the library's internals.
struct ClockSettings {
    bool permitted = true;
    std::vector<int64_t> times;  // seconds since 1970
};

// Puts the process in a zone such as "KST-9" for as long as it lives.
class TimeZone {
public:
    explicit TimeZone(const std::string& zone);
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;
    ~TimeZone();

private:
    std::string earlier_;
};

}  // namespace vrpki::test

extern "C" vrpki::test::ClockSettings vrpki_test_clock_settings;
