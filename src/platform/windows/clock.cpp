#include "platform/clock.h"

namespace vrpki::platform {

std::optional<std::tm> localTime(int64_t time) {
    const std::time_t seconds = time;
    std::tm fields{};
    if (localtime_s(&fields, &seconds) != 0) return {};
    return fields;
}

}  // namespace vrpki::platform
