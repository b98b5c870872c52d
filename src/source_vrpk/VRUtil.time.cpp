#include <cstddef>
#include <cstring>

#include "asn1/times.h"
#include "platform/clock.h"
#include "source_vrpk/VRUtil.h"
#include "text/ascii.h"
#include "text/callerText.h"
#include "text/format.h"

using namespace vrpki;

namespace {

// The caller's structure may end after the nine fields of standard C.
int32_t breakDown(const int64_t* time, decltype(platform::localTime) zone, std::tm* fields) {
    if (anyNull(time, fields)) return VRPK_E_INVALID_PARAMETER;
    const auto found = zone(*time);
    if (!found) return VRPK_E_UTILITY;
    std::memcpy(fields, &*found, offsetof(std::tm, tm_isdst) + sizeof found->tm_isdst);
    return VRPK_OK;
}

std::optional<int64_t> timeOfLocalText(std::string_view timeText) {
    auto fields = parseTimeText(timeText);
    if (!fields || timeText.size() != kLongTimeDigits) return {};
    fields->tm_isdst = -1;
    const std::time_t time = std::mktime(&*fields);
    if (time < 0) return {};
    return time;
}

}  // namespace

namespace vrpki {

std::string currentTimeText() {
    return longTimeText(platform::localTime(platform::currentTime()).value_or(std::tm{}));
}

std::string displayTime(std::string_view timeText) {
    if (timeText.size() < kShortTimeDigits || timeText.size() > kLongTimeDigits) return {};
    std::string text(timeText);
    if (text.size() == kShortTimeDigits) {
        text.insert(0, leadingNumber(timeText.substr(0, 2)) >= 50 ? "19" : "20");
    }
    return format("%s.%s.%s %s:%s:%s", text.substr(0, 4), text.substr(4, 2), text.substr(6, 2),
                  text.substr(8, 2), text.substr(10, 2), text.substr(12));
}

}  // namespace vrpki

int32_t VRPK_localtime(const int64_t* time, struct tm* fields) {
    return breakDown(time, platform::localTime, fields);
}

int32_t VRPK_gmtime(const int64_t* time, struct tm* fields) {
    return breakDown(time, platform::utcTime, fields);
}

int32_t VRPK_GetCurrentTime(char* timeText) {
    if (!timeText) return VRPK_E_INVALID_PARAMETER;
    return withoutContext([&] {
        copyToField({timeText, VRPK_TIME_TEXT_SIZE}, currentTimeText());
        return kOk;
    });
}

int32_t FormatValidityTime(const char* timeText, char* display) {
    if (!timeText) return VRPK_E_NO_TIME_TEXT;
    if (!display) return VRPK_E_INVALID_PARAMETER;
    return withoutContext([&]() -> int32_t {
        const std::string text = displayTime(timeText);
        if (text.empty()) return VRPK_E_TIME_TEXT_LENGTH;
        copyToBuffer(display, text);
        return VRPK_OK;
    });
}

int32_t VRPK_SetSystemTime(const char* timeText) {
    if (!timeText) return VRPK_E_INVALID_PARAMETER;
    const auto time = timeOfLocalText(timeText);
    if (!time || !platform::setClock(*time)) return VRPK_E_UTILITY;
    return VRPK_OK;
}
