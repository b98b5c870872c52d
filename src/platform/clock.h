#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

// A time is a count of seconds since 1970-01-01 00:00 UTC.
namespace vrpki::platform {

inline int64_t currentTime() {
    return std::time(nullptr);
}

// In the machine's zone and in UTC; nothing for a time that the runtime cannot break down.
std::optional<std::tm> localTime(int64_t time);
std::optional<std::tm> utcTime(int64_t time);

// Sets the clock of the whole machine, which takes a privilege. Test programs are linked with a
// stand-in for the system call behind it.
[[nodiscard]] bool setClock(int64_t time);

}  // namespace vrpki::platform
