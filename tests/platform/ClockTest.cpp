/*
 * Sets the system clock through both exported functions, with a test clock recording the times
 * that would be set, and checks the conversion from local time and the refusals.
 */
#include <gmock/gmock.h>
#include <vrpki/vrpki.h>

#include "support/clock.h"

namespace vrpki::test {
namespace {

struct Clock : testing::Test {
    // The settings are global, so each test has to leave them as new for the next.
    ~Clock() override { clock = {}; }

    ClockSettings& clock = vrpki_test_clock_settings;
};

TEST_F(Clock, IsSetFromLocalTime) {
    // In TZ notation KST-9 lies nine hours east of UTC, so 00:57:52 becomes 15:57:52 of the day
    // before. The second time exceeds 2^31 seconds.
    const TimeZone korea("KST-9");
    EXPECT_EQ(VRPK_SetSystemTime("20231208005752"), 0);
    EXPECT_EQ(VRSetSystemTime("21000101085959"), 0);
    EXPECT_THAT(clock.times, testing::ElementsAre(1'701'964'672, 4'102'444'799));
}

// Wine takes the rules of summer time from the machine, whatever TZ says.
#ifndef _WIN32
TEST_F(Clock, SummerTimeIsTakenIntoAccount) {
    // 08:00 in July is 12:00 UTC; standard time would give 13:00.
    const TimeZone newYork("EST5EDT");
    EXPECT_EQ(VRPK_SetSystemTime("20230701080000"), 0);
    EXPECT_THAT(clock.times, testing::ElementsAre(1'688'212'800));
}
#endif

TEST_F(Clock, IsLeftAloneForATextThatNamesNoTime) {
    // Among these are 29 February of a common year, hour 24, and a year before 1970.
    for (const char* text : {"", "231208005752", "20230229000000", "20231208240000",
                             "2023120800575x", "202312080057520", "19600101000000"}) {
        EXPECT_EQ(VRPK_SetSystemTime(text), -1) << text;
    }
    EXPECT_EQ(VRSetSystemTime(nullptr), -1);
    EXPECT_EQ(VRSetSystemTime(""), -1);
    EXPECT_THAT(clock.times, testing::IsEmpty());
}

TEST_F(Clock, ARefusalIsReported) {
    clock.permitted = false;
    EXPECT_EQ(VRPK_SetSystemTime("20231208005752"), -1);
    EXPECT_EQ(VRSetSystemTime("20231208005752"), -1);
}

}  // namespace
}  // namespace vrpki::test
