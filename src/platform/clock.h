#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

// A time is a count of seconds since 1970-01-01 00:00 UTC.
namespace vrpki::platform {

inline int64_t currentTime() {
    return std::time(nullptr);
}

// In the machine's zone; nothing for a time that the runtime cannot break down.
std::optional<std::tm> localTime(int64_t time);

}  // namespace vrpki::platform
