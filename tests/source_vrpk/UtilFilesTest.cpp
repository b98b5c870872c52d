/*
 * Tests the C helpers for reading, writing, appending, logging and removing files, for looking up
 * configuration values, and for handing out the base directory. A temporary folder and a context
 * are shared by the steps of a test. Codes are compared as numbers, and the context's message and
 * detail show which failures are recorded and how.
 */
#include <regex>

#include "support/api.h"
#include "support/files.h"
#include "text/cp949Literal.h"

namespace vrpki::test {
namespace {

// The folder and the context are new for each test, while files written within one test stay for
// its later steps.
struct Files : testing::Test {
    uint32_t write(const std::string& name, std::string_view text) {
        return VRPK_WriteFile(context, folder.path(name).c_str(), asBytes(text).data(),
                              lengthOf(text));
    }

    // The value, or the code in hex.
    std::string valueIn(std::string_view text, const char* key) {
        // The same file is overwritten on each call, so one lookup cannot see the text of another.
        const std::string path = folder.write("a.conf", text);
        char value[VRPK_CONF_VALUE_SIZE];
        const uint32_t code = VRPK_GetConfFileInfo(context, path.c_str(), "[A]", key, value);
        return code == 0 ? value : (std::ostringstream() << std::hex << code).str();
    }

    TempDir folder;
    Context context;
};

TEST_F(Files, AreWrittenAndReadAsBinary) {
    const std::string path = folder.path("file");
    // The first text holds both kinds of line end, Ctrl-Z and a NUL, which text mode or string
    // functions could alter or cut; its length of 8 is given because of the NUL. Short texts
    // follow the long one to show that old content is truncated.
    for (const std::string& content : {std::string("a\nb\r\n\x1A\0c", 8), std::string(100'000, 'x'),
                                       std::string("less"), std::string()}) {
        ASSERT_EQ(write("file", content), 0u);
        EXPECT_EQ(folder.read("file"), blob(content));

        BytesOutput read;
        ASSERT_EQ(VRPK_ReadFile(context, path.c_str(), &read.data, &read.length), 0u);
        EXPECT_EQ(read.bytes(), blob(content));
        // A zero byte follows the data and is not counted in the length.
        EXPECT_EQ(read.data[read.length], 0);
    }
    EXPECT_EQ(VRPK_RemoveFile(nullptr, path.c_str()), 0u);
    EXPECT_EQ(VRPK_RemoveFile(nullptr, path.c_str()), 1u);
    EXPECT_EQ(VRPK_RemoveFile(nullptr, folder.path().c_str()), 1u) << "a folder is not a file";
}

TEST_F(Files, AFailedReadNamesThePathWithoutATag) {
    // A name of 2000 characters is too long for common file systems, so opening fails, and the
    // message has to carry the path uncut.
    const std::string path = folder.path(std::string(2000, 'n'));
    BytesOutput read;
    EXPECT_EQ(VRPK_ReadFile(context, path.c_str(), &read.data, &read.length), 145u);
    EXPECT_EQ(read.data, nullptr);
    EXPECT_EQ(context.message(), std::string("파일상태오류 ["_cp949) + path + "]");
    EXPECT_EQ(context.detail(), context.message());

    EXPECT_THAT(VRPK_ReadFile(context, folder.path().c_str(), &read.data, &read.length),
                testing::AnyOf(146u, 147u));
}

TEST_F(Files, AFailedWriteRecordsOnlyABadArgument) {
    EXPECT_EQ(write("no/folder", "text"), 145u);
    EXPECT_EQ(VRPK_AppendFile(context, folder.path("no/folder").c_str(), asBytes("a").data(), 1),
              145u);
#ifndef _WIN32
    // On Linux this device opens but fails writes as if the disk were full, which separates a
    // failed write, 146, from a failed open, 145.
    EXPECT_EQ(VRPK_WriteFile(context, "/dev/full", asBytes("a").data(), 1), 146u);
    EXPECT_EQ(VRPK_AppendFile(context, "/dev/full", asBytes("a").data(), 1), 146u);
#endif
    EXPECT_EQ(context.message(), "");

    // A null pointer is refused even with length 0; empty content needs a valid pointer.
    EXPECT_EQ(VRPK_WriteFile(context, "file", nullptr, 0), 6u);
    EXPECT_THAT(context.detail(),
                testing::StartsWith(std::string(kInvalidParameterMessage) + " [ Line : "));
}

TEST_F(Files, AppendingAndLoggingAddToTheEnd) {
    const std::string path = folder.path("log");
    // The length 6 cuts the text after "one %s", and the %s is logged as it stands, not used as a
    // format. AppendFile adds neither time nor line end, so the next entry starts right behind
    // "plain".
    EXPECT_EQ(VRPK_AppendFileLog(nullptr, path.c_str(), "one %s and more", 6), 0u);
    EXPECT_EQ(VRPK_AppendFile(nullptr, path.c_str(), asBytes("plain").data(), 5), 0u);
    EXPECT_EQ(VRPK_AppendFileLog(nullptr, path.c_str(), "two", 3), 0u);
    const std::string log(asText(folder.read("log")));
    EXPECT_TRUE(
        std::regex_match(log, std::regex(R"(\[\d{14}\] one %s\r?\nplain\[\d{14}\] two\r?\n)")))
        << log;
}

TEST_F(Files, ConfigurationValuesAreFoundLoosely) {
    // The first matching line after the section header wins, and the search runs on into later
    // sections. A key also matches the end of a longer one, so SKIP=1 answers for IP. Spaces are
    // dropped from values but tabs stay, and 2000 characters are cut to 1020. A key without a
    // separator ends the search, and a header counts only at the start of a line that has a line
    // end.
    const struct {
        std::string text;
        std::string value;
    } cases[] = {
        {"IP=0\n[A]\n IP = 10.0. 0.1\nIP=2\n", "10.0.0.1"},
        {"[B]\r\nIP=0\r\n[A]\r\nIP=1\r\n", "1"},
        {"[A]\n  # IP=0\nIP:1#main", "1#main"},
        {"[A]\nSKIP=1\nIP=2\n", "1"},
        {"[A]\n[B]\nIP=\t1\n", "\t1"},
        {"[A]\nIP=" + std::string(2000, 'v'), std::string(1020, 'v')},
        {"[A]\nIP\nIP=1\n", "430203"},
        {"[A]\nPORT=1\n", "430203"},
        {" [A]\nIP=1\n", "430202"},
        {"IP=1\n[A]", "430202"},
        {"", "430202"},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(valueIn(text, "IP"), value) << text;
}

TEST_F(Files, ConfigurationFailuresLeaveAMessageAndNoDetail) {
    const std::string file = std::string("환경파일["_cp949) + folder.path("a.conf");
    char value[VRPK_CONF_VALUE_SIZE];
    // This has to come before valueIn(), which creates a.conf.
    EXPECT_EQ(VRPK_GetConfFileInfo(context, folder.path("a.conf").c_str(), "[A]", "IP", value),
              0x430201u);
    EXPECT_EQ(context.message(), file + "]을 찾을 수 없습니다."_cp949.data());
    valueIn("", "IP");
    EXPECT_EQ(context.message(), file + "]에서 [[A]]에 대한 정보가 누락되었습니다."_cp949.data());
    valueIn("[A]\n", "IP");
    EXPECT_EQ(context.message(), file + "]에서 IP의 내용이 없습니다."_cp949.data());
    EXPECT_EQ(context.detail(), "");
}

TEST_F(Files, TheBaseDirectoryIsHandedOutIfThereIsOne) {
    TextOutput path;
    EXPECT_EQ(VRPK_GetConfFilePath(context, &path.data), 0u);
    // A context made without a base directory gives success and a null pointer, so callers have to
    // check the pointer too.
    EXPECT_EQ(path.data, nullptr);
    // A slash is added unless the path already ends in a slash or backslash; an empty path becomes
    // "/".
    for (const auto& [given, kept] : {std::pair{"base", "base/"},
                                      {"base/", "base/"},
                                      {"C:\\NPKI\\", "C:\\NPKI\\"},
                                      {"", "/"}}) {
        // The temporary context is gone after this statement, while the path is still read below
        // and then released by the caller.
        EXPECT_EQ(VRPK_GetConfFilePath(Context(given), &path.data), 0u);
        EXPECT_EQ(path.text(), kept);
        VRPK_Free(&path.data);
    }
}

}  // namespace
}  // namespace vrpki::test
