/*
 * Converts between seconds since 1970 and calendar fields, for years that the C runtime may not
 * handle. UTC is plain arithmetic on 400-year cycles. Local time needs the runtime's zone rules,
 * so a year outside its range is replaced by one with the same weekdays and leap day, and the
 * distance between the two years is added back afterwards.
 */
#include <chrono>

#include "asn1/asnObject.h"
#include "platform/clock.h"

namespace vrpki {
namespace {

namespace chrono = std::chrono;

constexpr int kTmBaseYear = 1900;
constexpr int kFirstRuntimeYear = 1971;
// Signed 32-bit times end in January 2038, so this is the last year that fits them whole.
constexpr int kLastRuntimeYear = 2037;
constexpr int64_t kSecondsPerDay = 86'400;

// The calendar repeats every 400 years, weekdays included.
constexpr int kYearsPerCycle = 400;
// 400 years of 365 days plus 97 leap days, which is exactly 20,871 weeks.
constexpr int64_t kDaysPerCycle = 146'097;

struct Division {
    int64_t quotient;
    int remainder;  // never negative
};

// Rounds down, not toward zero, for a positive divisor: -1 by 86,400 gives quotient -1 and
// remainder 86,399.
Division divide(int64_t number, int64_t divisor) {
    const int64_t remainder = (number % divisor + divisor) % divisor;
    return {number / divisor - (number % divisor < 0), static_cast<int>(remainder)};
}

// Days since 1970-01-01 of the first of a month, counted from 0.
int64_t firstDayOf(int64_t year, int month) {
    // A month outside 0 to 11 carries into the year: 12 is the next January, -1 the previous
    // December.
    const auto [moreYears, monthOfYear] = divide(month, 12);
    const auto [cycles, yearOfCycle] = divide(year + moreYears, kYearsPerCycle);
    const chrono::sys_days day = chrono::year(yearOfCycle) / (monthOfYear + 1) / 1;
    return cycles * kDaysPerCycle + day.time_since_epoch().count();
}

int yearWithinRuntime(int year, int firstYear) {
    return year >= firstYear && year <= kLastRuntimeYear ? year
                                                         : asnObject::getEquivalentYear(year);
}

}  // namespace

int64_t asnObject::makeTime(const std::tm& localTime) {
    const int year = localTime.tm_year + kTmBaseYear;
    const int equivalentYear = yearWithinRuntime(year, kFirstRuntimeYear);
    std::tm equivalent = localTime;
    equivalent.tm_year = equivalentYear - kTmBaseYear;
    // Lets mktime decide whether summer time applies, whatever the caller's flag says.
    equivalent.tm_isdst = -1;
    return std::mktime(&equivalent) + secondsBetweenYears(year, equivalentYear);
}

void asnObject::localTimeAnyYear(int64_t time, std::tm& localTime) {
    std::tm utc{};
    splitTimeAnyYear(time, utc);
    const int year = utc.tm_year + kTmBaseYear;
    const int equivalentYear = yearWithinRuntime(year, kFirstRuntimeYear - 1);
    toLocalTime(time - secondsBetweenYears(year, equivalentYear), localTime);
    // Adds the shift instead of storing the year, since the zone may already have moved the date
    // across New Year.
    localTime.tm_year += year - equivalentYear;

    // The zone may lead into a neighbouring year, whose length need not be that of its stand-in.
    const int64_t localYear = localTime.tm_year + kTmBaseYear;
    const int64_t daysBefore = firstDayOf(localYear, localTime.tm_mon) - firstDayOf(localYear, 0);
    localTime.tm_yday = static_cast<int>(daysBefore) + localTime.tm_mday - 1;
}

void asnObject::splitTimeAnyYear(int64_t time, std::tm& utcTime) {
    const auto [days, second] = divide(time, kSecondsPerDay);
    // For time -1, day -1 becomes cycle -1 and day 146,096, which is 2369-12-31; taking 400 years
    // off gives 1969.
    const auto [cycles, dayOfCycle] = divide(days, kDaysPerCycle);
    const chrono::sys_days day{chrono::days(dayOfCycle)};
    const chrono::year_month_day date(day);

    utcTime = {};
    utcTime.tm_year = static_cast<int>(cycles * kYearsPerCycle + int{date.year()} - kTmBaseYear);
    utcTime.tm_mon = static_cast<int>(unsigned{date.month()}) - 1;
    utcTime.tm_mday = static_cast<int>(unsigned{date.day()});
    utcTime.tm_yday = static_cast<int>((day - chrono::sys_days(date.year() / 1 / 1)).count());
    utcTime.tm_wday = static_cast<int>(chrono::weekday(day).c_encoding());
    utcTime.tm_hour = second / 3600;
    utcTime.tm_min = second / 60 % 60;
    utcTime.tm_sec = second % 60;
}

int64_t asnObject::timeGmAnyYear(const std::tm& utcTime) {
    const int64_t days =
        firstDayOf(int64_t{utcTime.tm_year} + kTmBaseYear, utcTime.tm_mon) + utcTime.tm_mday - 1;
    return ((days * 24 + utcTime.tm_hour) * 60 + utcTime.tm_min) * 60 + utcTime.tm_sec;
}

int asnObject::getEquivalentYear(int year) {
    // Within a century the calendar repeats every 28 years; a skipped leap day shifts that cycle.
    constexpr int kSolarCycle = 28;
    const bool early = year < kFirstRuntimeYear;
    // The 8 makes up for the earlier base year: 2016 - 1996 + 8 is 28, one whole cycle.
    int position = year + centuryLeapOffset(year) - (early ? 8 : 0);
    if (isCenturyNonLeap(year)) position += 11;
    if (isCenturyNonLeap(year - 1)) position += 17;

    const int firstYear = early ? kFirstRuntimeYear : kLastRuntimeYear + 1 - kSolarCycle;
    const int yearAtPositionZero = early ? 1996 : 2016;
    // 2040 gives 2010 + (6 + 2040) mod 28 = 2012, also a leap year that starts on a Sunday. Early
    // years land in 1971 to 1998, the others in 2010 to 2037.
    return firstYear + divide(yearAtPositionZero - firstYear + position, kSolarCycle).remainder;
}

int64_t asnObject::secondsBetweenYears(int year, int fromYear) {
    return (firstDayOf(year, 0) - firstDayOf(fromYear, 0)) * kSecondsPerDay;
}

int asnObject::centuryLeapOffset(int year) {
    const int distance = year - 2000 - (year > 2000 ? 1 : 0);
    // Sixteen years keep the leap-year phase and move weekdays back by one, just as a skipped leap
    // day does. The offset starts in the year after the century: 0 for 2100, 16 for 2101.
    return 16 * (distance / 100 - distance / 400);
}

void asnObject::toLocalTime(int64_t time, std::tm& localTime) {
    // When the platform gives no time, all fields become zero.
    localTime = platform::localTime(time).value_or(std::tm{});
}

}  // namespace vrpki
