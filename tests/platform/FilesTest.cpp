/*
 * Replaces files in a temporary folder and checks what other users of the file would see: its
 * names, links, owner, mode and, after a failure, its earlier contents. Each test starts with a
 * folder holding the single file "key", so counting the entries afterwards shows whether a
 * temporary file was left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "support/files.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace vrpki::test {
namespace {

namespace fs = std::filesystem;
using files::Result;

struct Replacing : testing::Test {
    Result replace(const std::string& name, std::string_view text) {
        return files::replace(folder.path(name).c_str(), asBytes(text));
    }

    auto fileCount() { return std::ranges::distance(fs::directory_iterator(folder.path())); }

    TempDir folder;
    // Must stay below folder, which has to exist before this file can be written into it.
    std::string key = folder.write("key", "the earlier key");
};

TEST_F(Replacing, LeavesNothingBesideTheFile) {
    EXPECT_EQ(replace("key", "new"), Result::kDone);
    EXPECT_EQ(folder.read("key"), blob("new"));
    EXPECT_EQ(fileCount(), 1);
}

TEST_F(Replacing, ShowsUnderEveryNameOfTheFile) {
    // A new file moved into place would leave the twin with the old text, so this one has to be
    // written where it is. The shorter second text shows that no tail of the longer one remains.
    fs::create_hard_link(key, folder.path("twin"));
    for (const char* text : {"a key longer than the earlier", "short"}) {
        EXPECT_EQ(replace("key", text), Result::kDone);
        EXPECT_EQ(folder.read("twin"), blob(text));
    }
}

// Windows cannot put another file in its place; Linux can.
TEST_F(Replacing, WorksWhileTheFileIsBeingRead) {
    const std::ifstream reader(key);
    EXPECT_EQ(replace("key", "new"), Result::kDone);
    EXPECT_EQ(folder.read("key"), blob("new"));
    EXPECT_EQ(fileCount(), 1);
}

#ifndef _WIN32

TEST_F(Replacing, FollowsLinksAndKeepsOwnerAndMode) {
    // Root can give the file to another user, which makes a lost owner visible. Other users can
    // only name themselves.
    const uid_t owner = geteuid() == 0 ? 1234 : geteuid();
    ASSERT_EQ(chown(key.c_str(), owner, -1), 0);
    ASSERT_EQ(chmod(key.c_str(), 0640), 0);
    fs::create_symlink("key", folder.path("link"));

    EXPECT_EQ(replace("link", "new"), Result::kDone);
    EXPECT_TRUE(fs::is_symlink(folder.path("link")));
    EXPECT_EQ(folder.read("key"), blob("new"));
    struct stat status;
    ASSERT_EQ(stat(key.c_str(), &status), 0);
    // The mask drops the file type and keeps the permission bits, which must be exactly as before.
    EXPECT_EQ(status.st_mode & ALLPERMS, 0640u);
    EXPECT_EQ(status.st_uid, owner);
}

// As if the disk were full beyond the first bytes of any file.
Result replaceWithoutRoom(const std::string& path) {
    rlimit earlier;
    getrlimit(RLIMIT_FSIZE, &earlier);
    // Only the soft limit is lowered, so that it can be raised again afterwards.
    const rlimit tight{20, earlier.rlim_max};
    // By default this signal ends the process; ignored, it lets the write fail with an error
    // instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const Result result = files::replace(path.c_str(), Blob(100, 'x'));
    setrlimit(RLIMIT_FSIZE, &earlier);
    return result;
}

TEST_F(Replacing, AFailureLeavesTheEarlierFileWhole) {
    EXPECT_EQ(replaceWithoutRoom(key), Result::kIncomplete);
    EXPECT_EQ(folder.read("key"), blob("the earlier key"));
    EXPECT_EQ(fileCount(), 1);

    // With a second name the file is written in place. The earlier text has 15 bytes, which fit
    // within the limit of 20, so it can be put back.
    fs::create_hard_link(key, folder.path("twin"));
    EXPECT_EQ(replaceWithoutRoom(key), Result::kIncomplete);
    EXPECT_EQ(folder.read("key"), blob("the earlier key"));
}

TEST(Writing, ADeviceIsWrittenInPlaceAndItsFailureReported) {
    EXPECT_EQ(files::replace("/dev/null", asBytes("a")), Result::kDone);
    // Linux answers each write to this device as if the disk were full.
    EXPECT_EQ(files::replace("/dev/full", asBytes("a")), Result::kIncomplete);
    EXPECT_EQ(files::appendText("/dev/full", asBytes("a")), Result::kIncomplete);
}

#endif

}  // namespace
}  // namespace vrpki::test
