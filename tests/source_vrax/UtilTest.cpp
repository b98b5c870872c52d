#include "settings.h"
#include "support/TimeServer.h"
#include "support/api.h"
#include "support/clock.h"
#include "support/files.h"

namespace vrpki::test {
namespace {

struct ConvenienceFiles : testing::Test {
    // Each use gets a fresh text with a backslash.
    char* typed() { return (path = folder.path() + "\\file").data(); }

    TempDir folder;
    std::string path;
};

TEST_F(ConvenienceFiles, AllButAppendingNormaliseTheCallersPath) {
    const std::string normal = folder.path("file");
    EXPECT_EQ(VRWriteFile(typed(), asBytes("[A]\nkey=").data(), 8), 0);
    EXPECT_EQ(path, normal);
    EXPECT_EQ(VRAppendFile(typed(), asBytes("value").data(), 5), 0);
    EXPECT_NE(path, normal);

    BytesOutput content;
    EXPECT_EQ(VRReadFile(typed(), &content.data, &content.length), 0);
    EXPECT_EQ(content.bytes(), blob("[A]\nkey=value"));
    char value[VRPK_CONF_VALUE_SIZE];
    EXPECT_EQ(VRGetConfFileInfo(typed(), "[A]", "key", value), 0);
    EXPECT_STREQ(value, "value");
    EXPECT_EQ(VRRemoveFile(typed()), 0);

    EXPECT_EQ(VRReadFile(typed(), &content.data, &content.length), 145);
    EXPECT_EQ(content.data, nullptr);
    EXPECT_EQ(withoutLines(LastError().detail),
              std::string("파일상태오류 ["_cp949) + normal + "]([VRAX_Other])");
}

TEST_F(ConvenienceFiles, AnEmptyFileIsReadAsABufferOfOneNul) {
    const uint8_t nothing = 0xFF;
    ASSERT_EQ(VRWriteFile(typed(), &nothing, 0), 0);
    BytesOutput content;
    ASSERT_EQ(VRReadFile(typed(), &content.data, &content.length), 0);
    ASSERT_NE(content.data, nullptr);
    EXPECT_EQ(content.length, 0u);
    EXPECT_EQ(content.data[0], 0);
}

TEST_F(ConvenienceFiles, AFailureWithoutAMessageLeavesABlankAndTheTag) {
    EXPECT_EQ(VRRemoveFile(typed()), 1);
    EXPECT_EQ(LastError().message, " ");
    EXPECT_EQ(withoutLines(LastError().detail), "([VRAX_Other])");
}

TEST_F(ConvenienceFiles, AnEmptyPathOrAMissingArgumentIsAnInputError) {
    BytesOutput content;
    char value[VRPK_CONF_VALUE_SIZE];
    EXPECT_THAT(
        (std::vector{
            VRReadFile(path.data(), &content.data, &content.length),
            VRAppendFile("", asBytes("a").data(), 1), VRAppendFile(nullptr, asBytes("a").data(), 1),
            VRGetConfFileInfo(path.data(), "[A]", "key", value),
            VRGetConfFileInfo(typed(), "[A]", nullptr, value), VRWriteFile(typed(), nullptr, 0)}),
        testing::Each(-1));
    EXPECT_EQ(LastError().message, kInvalidInputMessage);
}

TEST(ConvenienceTime, ComesFromAServerInEitherZone) {
    const TimeZone korea("KST-9");
    const TimeServer server;
    char text[VRPK_TIME_TEXT_SIZE];
    EXPECT_EQ(VRGetServerTimeFromSrv(text, kLoopback, server.port(), 1), 0);
    EXPECT_STREQ(text, TimeServer::kKoreanText);
    EXPECT_EQ(VR_ConvertServerTime(unhex("e91c6a00").data(), 4, text, 0), 0);
    EXPECT_STREQ(text, TimeServer::kUtcText);
    EXPECT_EQ(VR_ConvertServerTime(nullptr, 4, text, 0), VRPK_E_INVALID_PARAMETER);
    EXPECT_EQ(VR_ConvertServerTime(unhex("e91c6a00").data(), 4, nullptr, 0),
              VRPK_E_INVALID_PARAMETER);

    EXPECT_EQ(VRGetServerTimeFromSrv(text, kLoopback, ReservedPort().port(), 0), -1);
    EXPECT_THAT(withoutLines(LastError().detail), testing::EndsWith(")([VRUtil])([VRAX_Other])"));
    EXPECT_EQ(VRGetServerTime(text, 0), VRPK_E_CONF_FILE);
    const std::string conf = std::string(settings::kDefaultBaseDir) + "/VRTIMESERVER.conf";
    EXPECT_THAT(LastError().message, testing::HasSubstr("[" + conf + "]"));
}

}  // namespace
}  // namespace vrpki::test
