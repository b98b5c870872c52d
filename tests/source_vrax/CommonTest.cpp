#include "support/api.h"

namespace vrpki::test {
namespace {

TEST(LastError, OutlastsASuccess) {
    EXPECT_EQ(VR_SetEnvPath(const_cast<char*>(""), 0), VR_E_INPUT);
    EXPECT_EQ(VR_SetEnvPath(const_cast<char*>("a/constant"), 10), 0);

    const LastError error;
    EXPECT_EQ(error.code, VR_E_INPUT);
    EXPECT_EQ(error.message, kInvalidInputMessage);
    EXPECT_EQ(withoutLines(error.detail), error.message + " [ ([VRAX_Other]) ]");
}

TEST(LastError, IsCutAfterAWholeCharacter) {
    std::string path;
    for (int i = 0; i < 600; ++i) path += "가"_cp949;
    BytesOutput content;
    ASSERT_EQ(VRReadFile(path.data(), &content.data, &content.length), 145);

    const LastError error;
    const std::string prefix("파일상태오류 ["_cp949);
    EXPECT_EQ(error.message.size(), VR_ERROR_TEXT_SIZE - 2);
    EXPECT_EQ(error.message, prefix + path.substr(0, VR_ERROR_TEXT_SIZE - 2 - prefix.size()));
    EXPECT_EQ(error.detail, error.message);
}

TEST(EnvPath, IsCutAndNormalisedInTheCallersBuffer) {
    char path[] = "C:\\keys\\NPKI\\more";
    EXPECT_EQ(VR_SetEnvPath(path, 12), 0);
    EXPECT_STREQ(path, "C:/keys/NPKI");
}

TEST(Container, KeepsAndReplacesItsCopies) {
    const Blob cert(300, 0xC3);
    VRAXCTX* container = nullptr;
    ASSERT_EQ(VRAX_InitAPI(&container, "ignored", 0, cert.data(), 300, 7), 0);
    EXPECT_EQ(container->flag, 7u);

    TextOutput path;
    BytesOutput copy;
    EXPECT_EQ(GetAppPathVRAXCTX(&container, &path.data, &path.length), VR_E_INPUT);
    ASSERT_EQ(GetCertVRAXCTX(&container, &copy.data, &copy.length), 0);
    EXPECT_EQ(copy.bytes(), cert);
    EXPECT_EQ(copy.data[300], 0);

    EXPECT_EQ(SetAppPathVRAXCTX(&container, "first", 5), 0);
    EXPECT_EQ(SetAppPathVRAXCTX(&container, "second one", 6), 0);
    EXPECT_EQ(SetAppPathVRAXCTX(&container, "third", -1), VR_E_INPUT);
    ASSERT_EQ(GetAppPathVRAXCTX(&container, &path.data, &path.length), 0);
    EXPECT_EQ(path.text(), "second");

    EXPECT_EQ(VRAX_FinishAPI(&container), 0);
    EXPECT_EQ(container, nullptr);
    EXPECT_EQ(VRAX_FinishAPI(&container), 0);
    EXPECT_EQ(SetCertVRAXCTX(&container, cert.data(), 1), VR_E_INPUT);
}

}  // namespace
}  // namespace vrpki::test
