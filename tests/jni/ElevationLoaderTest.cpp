/*
 * Drives the three entry points for loading, writing and unloading against small components, and
 * compares both the codes they return and the messages they show. The fixture diverts messages
 * into one shared list, and take() empties it between steps so that a comparison covers one step.
 * The loader remembers its component from call to call without a context argument, so a test that
 * leaves it loaded would disturb the next; the fixture therefore unloads at the end. The
 * component's own record of calls is read through a separate hold on the same library.
 */
#include "jni/ElevationLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/library.h"
#include "platform/messageBox.h"
#include "support/files.h"

namespace vrpki::test {
namespace {

// Built beside this program: UacInit gives 7; gives 0; is missing, and so is UacFinish.
constexpr const char* kComponent = VRPKI_STAND_IN;
constexpr const char* kZeroHandle = VRPKI_STAND_IN_ZERO;
constexpr const char* kWithoutInit = VRPKI_STAND_IN_WITHOUT_INIT;

// Shared by all the tests, because the interceptor is a plain function with no object to write to.
std::vector<std::string> shown;

// A wrong caption is folded into the text, so it breaks the comparison of texts and no test has to
// check captions by itself.
void record(const std::string& text, const std::string& caption) {
    shown.push_back(caption == "dll" ? text : "in the wrong box: " + text);
}

// Shown before the library is even opened: a path that is no library still gives these two.
const std::vector<std::string> kLoading = {"Loading VRElevationAdmin",
                                           "VRElevationAdmin: COM initialised"};

std::vector<std::string> loadingThen(std::initializer_list<std::string> more) {
    std::vector<std::string> texts = kLoading;
    texts.insert(texts.end(), more);
    return texts;
}

// Keeps the component loaded apart from the loader, to read the record of its calls.
class Record {
public:
    // Holds the library a second time. calls() is read after the loader has released its own hold,
    // when the component's data could otherwise be gone.
    explicit Record(const char* path) : library_(platform::openLibrary(path)) {}
    // A copy would close the same library twice.
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record() { platform::closeLibrary(library_); }

    std::string calls() const {
        const auto read =
            reinterpret_cast<const char* (*)()>(platform::findEntry(library_, "StandInCalls"));
        return read ? read() : "no record";
    }

private:
    platform::Library library_;
};

class ElevationLoader : public testing::Test {
protected:
    ElevationLoader() : earlier_(platform::interceptMessages(record)) { shown.clear(); }
    ~ElevationLoader() override {
        // Unloading comes first, while messages are still recorded. A test that has already
        // unloaded gets -1 here, which is ignored.
        UnloadElevationHelper();
        platform::interceptMessages(earlier_);
    }

    static std::vector<std::string> take() { return std::exchange(shown, {}); }

    // The length is passed along because a string_view need not end in a zero byte.
    int32_t write(int32_t handle, const std::string& path, std::string_view data) {
        return ElevationHelperWriteFile(handle, path.c_str(), asBytes(data).data(),
                                        static_cast<int32_t>(data.size()));
    }

    TempDir folder_;

private:
    platform::MessageInterceptor earlier_;
};

TEST_F(ElevationLoader, LoadsWritesThroughAndUnloadsTheComponent) {
    const Record record(kComponent);
    int32_t handle = 0;
    ASSERT_EQ(LoadElevationHelper(kComponent, &handle), 0);
    EXPECT_EQ(handle, 7);
    EXPECT_EQ(take(), loadingThen({"VRElevationAdmin loaded", "VRElevationAdmin registered",
                                   "COM Init call start", "COM handle : 7"}));

    const std::string path = folder_.path("written.txt");
    EXPECT_EQ(write(handle, path, "through the component"), 0);
    EXPECT_EQ(asText(readFile(path)), "through the component");
    // The component gave 7, so 8 is refused. The refused write still stands in the record of calls
    // below, which shows that the component itself judges the handle.
    EXPECT_EQ(write(8, path, "with another handle"), -20);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"UacWriteFile call pre", "UacWriteFile com nRet:0",
                                        "UacWriteFile call pre", "UacWriteFile com nRet:-20"}));

    EXPECT_EQ(UnloadElevationHelper(), 0);
    EXPECT_EQ(record.calls(),
              "register;init;write " + path + ";write " + path + ";finish;unregister;");
    EXPECT_EQ(UnloadElevationHelper(), -1);
    EXPECT_EQ(write(handle, path, "after the end"), -10);
    EXPECT_EQ(take(), std::vector<std::string>{"VRElevationAdmin has no UacWriteFile"});
}

TEST_F(ElevationLoader, TellsWhatIsMissing) {
    // A text file, so that opening it as a library fails.
    const std::string notALibrary = testsPath("data/pkcs7/content.txt");
    int32_t handle = 5;
    EXPECT_EQ(LoadElevationHelper(notALibrary.c_str(), &handle), -1);
    EXPECT_EQ(take(), loadingThen({"VRElevationAdmin could not be loaded from " + notALibrary}));
    EXPECT_EQ(UnloadElevationHelper(), -1);

    // UacInit is looked up only after loading and registering, so the component stays loaded after
    // this failure. That is why the first unload below finds something to release and the second
    // does not.
    EXPECT_EQ(LoadElevationHelper(kWithoutInit, &handle), -3);
    EXPECT_EQ(take(), loadingThen({"VRElevationAdmin loaded", "VRElevationAdmin registered",
                                   "VRElevationAdmin has no UacInit"}));
    EXPECT_EQ(handle, 5);
    EXPECT_EQ(UnloadElevationHelper(), -2);  // without UacFinish, but released all the same
    EXPECT_EQ(UnloadElevationHelper(), -1);

    EXPECT_EQ(write(handle, folder_.path("never"), "x"), -10);
}

TEST_F(ElevationLoader, KeepsTheCallersHandleWhenTheComponentGivesNone) {
    int32_t handle = 5;
    EXPECT_EQ(LoadElevationHelper(kZeroHandle, &handle), 0);
    EXPECT_EQ(handle, 5);
    // The first four texts are those of any load; the last two show that initialisation ran and
    // gave 0, which counts as success but is not written over the caller's 5.
    EXPECT_THAT(take(), testing::ElementsAre(testing::_, testing::_, testing::_, testing::_,
                                             "COM Init call start", "COM handle : 0"));
    EXPECT_EQ(UnloadElevationHelper(), 0);
}

#ifndef _WIN32
// Stands outside the fixture, whose interceptor would catch the message before it reached standard
// error.
TEST(Messages, AreLinesOnStandardErrorWithoutWindows) {
    testing::internal::CaptureStderr();
    platform::showMessage("COM Init call start", "dll");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "dll: COM Init call start\n");
}
#endif

}  // namespace
}  // namespace vrpki::test
