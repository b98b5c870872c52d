#include <gtest/gtest.h>

#include "asn1/times.h"
#include "asn1/types/certificate.h"
#include "support/octets.h"

namespace vrpki::test {
namespace {

std::string shown(uint8_t tag, std::string_view content) {
    const auto time = decodeAs<Time>(OctetArray(tlv(tag, {blob(content)})));
    return time ? time->getTime() : "undecodable";
}

TEST(Time, ShowsKoreanTime) {
    const std::pair<const char*, const char*> cases[] = {
        {"231231200000Z", "240101050000"}, {"991231200000Z", "000101050000"},
        {"491231200000Z", "500101050000"}, {"500101000000Z", "500101090000"},
        {"240228200000Z", "240229050000"}, {"230228200000+0100", "230301050000"},
    };
    for (const auto& [content, text] : cases) EXPECT_EQ(shown(der::kUtcTime, content), text);
    EXPECT_EQ(shown(der::kGeneralizedTime, "20491231150000Z"), "20500101000000");
    EXPECT_EQ(shown(der::kGeneralizedTime, "21000228200000Z"), "21000301050000");
}

TEST(Time, KeepsTheCenturyInItsLongText) {
    const std::tuple<uint8_t, const char*, const char*> cases[] = {
        {der::kUtcTime, "491231200000Z", "20500101050000"},
        {der::kUtcTime, "500101000000Z", "19500101090000"},
        {der::kGeneralizedTime, "20491231150000Z", "20500101000000"},
    };
    for (const auto& [tag, content, text] : cases) {
        const auto time = decodeAs<Time>(OctetArray(tlv(tag, {blob(content)})));
        EXPECT_EQ(time ? time->getLongTime() : "undecodable", text) << content;
    }
}

TEST(Time, RefusesWhatNamesNoMoment) {
    for (const char* content :
         {"", "2301010000Z", "23010100000xZ", "230229000000Z", "231301000000Z", "230100000000Z",
          "230101240000Z", "230101006000Z"}) {
        EXPECT_EQ(shown(der::kUtcTime, content), "undecodable") << content;
    }
    EXPECT_EQ(shown(der::kGeneralizedTime, "230101000000"), "undecodable");
    EXPECT_EQ(shown(der::kIa5String, "230101000000Z"), "undecodable");
}

TEST(Time, SetsTheCurrentTimeInUtc) {
    const std::time_t before = std::time(nullptr);
    asnGeneralizedTime time;
    time.setCurrentTime();
    const std::string content = time.getStringValue();
    ASSERT_EQ(content.substr(kLongTimeDigits), "Z");
    const int64_t set =
        asnObject::timeGmAnyYear(*parseTimeText(content.substr(0, kLongTimeDigits)));
    EXPECT_TRUE(before <= set && set <= std::time(nullptr));
}

TEST(Calendar, SplitsAndJoinsTimesOfAnyYear) {
    struct Case {
        int64_t time;
        const char* text;
        int weekday;
        int dayOfYear;
    };
    const Case cases[] = {
        {-1, "19691231235959", 3, 364},
        {951'782'400, "20000229000000", 2, 59},
        {-11'676'096'000, "16000101000000", 6, 0},
        {253'402'300'799, "99991231235959", 5, 364},
    };
    for (const Case& each : cases) {
        std::tm fields{};
        asnObject::splitTimeAnyYear(each.time, fields);
        EXPECT_EQ(longTimeText(fields), each.text);
        EXPECT_EQ(fields.tm_wday, each.weekday);
        EXPECT_EQ(fields.tm_yday, each.dayOfYear);
        EXPECT_EQ(asnObject::timeGmAnyYear(fields), each.time);
    }
}

TEST(Calendar, AnEquivalentYearHasTheSameDays) {
    for (int year = 1000; year < 3000; year += year == 1970 ? 68 : 1) {
        const int equivalent = asnObject::getEquivalentYear(year);
        ASSERT_TRUE(equivalent >= 1971 && equivalent <= 2037);
        for (const int later : {0, 1}) {
            ASSERT_EQ(
                asnObject::secondsBetweenYears(year + later, equivalent + later) % (7 * 86'400), 0)
                << year;
        }
    }
    const std::pair<int, int> chosen[] = {
        {2038, 2010}, {2040, 2012}, {2100, 2027}, {1900, 1979}, {1970, 1998},
    };
    for (const auto& [year, equivalent] : chosen) {
        EXPECT_EQ(asnObject::getEquivalentYear(year), equivalent) << year;
    }
}

TEST(Calendar, LocalTimesOfAnyYearConvertBothWays) {
    std::tm reference = *parseTimeText("20120101000000");
    reference.tm_isdst = -1;
    EXPECT_EQ(asnObject::makeTime(*parseTimeText("20400101000000")),
              std::mktime(&reference) + int64_t{10'227} * 86'400);

    for (const char* text :
         {"19500101000000", "20260615120000", "21001231235959", "24000229010203"}) {
        std::tm fields{};
        asnObject::localTimeAnyYear(asnObject::makeTime(*parseTimeText(text)), fields);
        EXPECT_EQ(longTimeText(fields), text);
    }
}

}  // namespace
}  // namespace vrpki::test
