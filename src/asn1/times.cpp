#include "asn1/times.h"

#include <chrono>

#include "platform/clock.h"
#include "text/ascii.h"

namespace vrpki {
namespace {

constexpr int64_t kKoreanOffset = int64_t{9} * 60 * 60;

int takeNumber(std::string_view& digits, size_t count) {
    int number = 0;
    for (const char digit : digits.substr(0, count)) number = number * 10 + (digit - '0');
    digits.remove_prefix(count);
    return number;
}

bool isRealMoment(const std::tm& fields) {
    const auto date =
        std::chrono::year(fields.tm_year + 1900) / (fields.tm_mon + 1) / fields.tm_mday;
    return date.ok() && fields.tm_hour < 24 && fields.tm_min < 60 && fields.tm_sec < 60;
}

std::string koreanTextOf(std::string_view content, size_t digitCount) {
    if (content.size() < digitCount) return {};
    const auto utc = parseTimeText(content.substr(0, digitCount));
    return utc ? koreanTimeText(asnObject::timeGmAnyYear(*utc)) : std::string();
}

}  // namespace

std::optional<std::tm> parseTimeText(std::string_view digits) {
    const bool isShort = digits.size() == kShortTimeDigits;
    if (!isShort && digits.size() != kLongTimeDigits) return {};
    if (!std::ranges::all_of(digits, isDigit)) return {};

    std::tm fields{};
    const int year = takeNumber(digits, isShort ? 2 : 4);
    fields.tm_year = isShort ? year + (year < 50 ? 100 : 0) : year - 1900;
    fields.tm_mon = takeNumber(digits, 2) - 1;
    for (int* field : {&fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec}) {
        *field = takeNumber(digits, 2);
    }
    if (!isRealMoment(fields)) return {};
    return fields;
}

std::string longTimeText(const std::tm& fields) {
    std::string text = std::to_string(fields.tm_year + 1900);
    for (const int field :
         {fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec}) {
        text += static_cast<char>('0' + field / 10);
        text += static_cast<char>('0' + field % 10);
    }
    return text;
}

std::string koreanTimeText(int64_t time) {
    std::tm fields{};
    asnObject::toUTCTime(time + kKoreanOffset, fields);
    return longTimeText(fields);
}

std::string asnUTCTime::getLongTimeText() const {
    return koreanTextOf(getValue().text(), kShortTimeDigits);
}

OctetArray asnGeneralizedTime::getTimeText() const {
    return OctetArray(koreanTextOf(getValue().text(), kLongTimeDigits));
}

void asnGeneralizedTime::setValue(const OctetArray& digits) {
    if (!digits.empty()) setContent(OctetArray::join({digits, OctetArray("Z")}));
}

void asnGeneralizedTime::setCurrentTime() {
    std::tm now{};
    toUTCTime(platform::currentTime(), now);
    setTimeValue(longTimeText(now));
}

}  // namespace vrpki
