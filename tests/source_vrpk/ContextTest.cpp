/*
 * Checks how a context keeps errors and how its handle lives. Codes and texts are put in through
 * the C interface and read back: a new message replaces the one before, while details are joined
 * until they are cleared. A null handle stays null until a failure has to be stored, which makes a
 * bare context that VRPK_FinishAPI takes away again. The rest covers freeing, null addresses and
 * the text that names a source location.
 */
#include "support/api.h"

namespace vrpki::test {
namespace {

TEST(Context, StartsWithoutAnError) {
    Context context;
    // The pointer starts out as something other than null, so the null found below must have been
    // written by the call.
    char stale[] = "stale";
    char* message = stale;
    EXPECT_EQ(VRPK_GetErrMsg(context, &message), 0u);
    EXPECT_EQ(message, nullptr);
}

// Message and detail each keep a code of their own. The null message with code 10 leaves "second"
// in place, and the details "A" and "B" are joined to "AB".
TEST(Context, KeepsTheLastMessageAndGathersTheDetail) {
    Context context;
    EXPECT_EQ(VRPK_PutErrMsg(context, 7, "first"), 7u);
    EXPECT_EQ(VRPK_PutDetailErrMsg(context, 7, "A"), 7u);
    EXPECT_EQ(VRPK_PutErrMsg(context, 8, "second"), 8u);
    EXPECT_EQ(VRPK_PutDetailErrMsg(context, 9, "B"), 9u);
    EXPECT_EQ(VRPK_PutErrMsg(context, 10, nullptr), 10u);
    EXPECT_EQ(VRPK_PutDetailErrMsg(context, 0, nullptr), 0u);
    EXPECT_EQ(context.message(), "second");
    EXPECT_EQ(context.detail(), "AB");

    // A single space empties the detail. Its code stays 9, from the last detail with a code other
    // than 0; the 10 went to the message.
    EXPECT_EQ(VRPK_PutDetailErrMsg(context, 0, " "), 0u);
    TextOutput detail;
    EXPECT_EQ(VRPK_GetDetailErrMsg(context, &detail.data), 9u);
    EXPECT_EQ(detail.data, nullptr);
    EXPECT_EQ(context.message(), "second");
}

TEST(Context, AnEmptyHandleGetsABareContextOnlyToHoldAFailure) {
    ApiContext* context = nullptr;
    TextOutput message;
    EXPECT_EQ(VRPK_GetErrMsg(&context, &message.data), VRPK_E_NOT_INITIALIZED);
    EXPECT_EQ(VRPK_PutDetailErrMsg(&context, 0, " "), 0u);
    EXPECT_EQ(context, nullptr);

    VRPK_PutErrMsg(&context, 5, "five");
    EXPECT_EQ(VRPK_GetErrMsg(&context, &message.data), 5u);
    EXPECT_EQ(message.text(), "five");

    // It works as one with nothing in it.
    uint32_t version = 9;
    EXPECT_EQ(VRPK_GetCertVersion(&context, &version), VRPK_E_NO_CERTIFICATE);
    EXPECT_EQ(VRPK_DivideCertificate(&context), VRPK_E_FAILED);
    TextOutput path;
    EXPECT_EQ(VRPK_GetConfFilePath(&context, &path.data), 0u);
    EXPECT_EQ(path.data, nullptr);

    EXPECT_EQ(VRPK_FinishAPI(&context), 0u);
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(VRPK_FinishAPI(&context), 0u);
}

TEST(Context, FreeingClearsThePointer) {
    char* text = VRPK_str2upr("x");
    // The second round passes a pointer that is already null, which must count as success.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(VRPK_Free(&text), 0u);
        EXPECT_EQ(text, nullptr);
    }
}

TEST(Context, RefusesNullAddresses) {
    Context context;
    for (const uint32_t result :
         {VRPK_InitAPI(nullptr, "", "", ""), VRPK_FinishAPI(nullptr), VRPK_Free(nullptr),
          VRPK_PutErrMsg(nullptr, 1, "x"), VRPK_GetErrMsg(context, nullptr),
          VRPK_ErrFileInfo(nullptr), VRPK_ParamChk(nullptr)}) {
        EXPECT_EQ(result, VRPK_E_INVALID_PARAMETER);
    }
}

TEST(Context, LocationsDoNotNameTheBuildMachine) {
    // Without its line number the text has 50 characters, so with the final zero 64 bytes leave
    // room for 13 digits.
    char line[64];
    const uint32_t length = VRPK_ErrFileInfo(line);
    EXPECT_EQ(length, std::string(line).size());
    EXPECT_THAT(line, testing::StartsWith("Line : "));
    EXPECT_THAT(line, testing::EndsWith(", Filename : [src/source_vrpk/VRError.cpp]\n"));
}

}  // namespace
}  // namespace vrpki::test
