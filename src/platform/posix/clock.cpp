#include "platform/clock.h"

namespace vrpki::platform {

std::optional<std::tm> localTime(int64_t time) {
    const std::time_t seconds = time;
    std::tm fields{};
    tzset();
    if (!localtime_r(&seconds, &fields)) return {};
    return fields;
}

std::optional<std::tm> utcTime(int64_t time) {
    const std::time_t seconds = time;
    std::tm fields{};
    if (!gmtime_r(&seconds, &fields)) return {};
    return fields;
}

bool setClock(int64_t time) {
    const timespec moment{time, 0};
    return clock_settime(CLOCK_REALTIME, &moment) == 0;
}

}  // namespace vrpki::platform
