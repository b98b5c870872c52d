#include "platform/clock.h"

#include <windows.h>

namespace vrpki::platform {

std::optional<std::tm> localTime(int64_t time) {
    const std::time_t seconds = time;
    std::tm fields{};
    if (localtime_s(&fields, &seconds) != 0) return {};
    return fields;
}

std::optional<std::tm> utcTime(int64_t time) {
    const std::time_t seconds = time;
    std::tm fields{};
    if (gmtime_s(&fields, &seconds) != 0) return {};
    return fields;
}

bool setClock(int64_t time) {
    constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;
    constexpr int64_t kTicksPerSecond = 10'000'000;
    const int64_t ticks = (time + kSecondsFrom1601To1970) * kTicksPerSecond;
    const FILETIME fileTime{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME moment;
    return FileTimeToSystemTime(&fileTime, &moment) && SetSystemTime(&moment);
}

}  // namespace vrpki::platform
