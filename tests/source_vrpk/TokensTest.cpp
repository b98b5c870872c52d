/*
 * Checks data and files against a signed list of tokens, one for each file name, through the two C
 * functions for that. One function gets a name with its data; the other gets a comma-separated
 * string of paths, reads the files and looks them up by the last part of the path. Both take the
 * signer's certificate and the list from the fixture, and the codes tell a wrong signer, an
 * unknown name and changed data apart.
 */
#include "support/api.h"
#include "support/pkcs7Data.h"

namespace vrpki::test {
namespace {

// The list stays the same throughout; cert can be replaced to stand for another signer.
class TokensApi : public testing::Test {
protected:
    uint32_t verify(const char* name, const Blob& data) {
        return VRPK_VerifyToken_ST(context, cert.data(), lengthOf(cert), list.data(),
                                   lengthOf(list), data.data(), lengthOf(data), name);
    }

    uint32_t verifyFiles(const std::string& paths) {
        return VRPK_VerifyToken_Names_ST(context, cert.data(), lengthOf(cert), list.data(),
                                         lengthOf(list), paths.c_str());
    }

    Context context;
    Blob cert = pkiFile("alice-sign.der");
    const Blob list = pkcs7File("alice.tokens");
};

TEST_F(TokensApi, ChecksDataAndRecordsNothingButANullArgument) {
    EXPECT_EQ(verify("content.txt", pkcs7Content()), 0u);
    EXPECT_EQ(verify("terms.txt", pkcs7Content()), VRPK_E_TOKEN_DATA_CHANGED);
    EXPECT_EQ(verify("other.txt", pkcs7Content()), VRPK_E_TOKEN_NOT_FOUND);
    // With another certificate the signer is what gets reported, even though this name and data
    // were accepted above.
    cert = pkiFile("alice-km.der");
    EXPECT_EQ(verify("content.txt", pkcs7Content()), VRPK_E_TOKEN_OTHER_SIGNER);
    EXPECT_EQ(verifyFiles("content.txt,terms.txt"), VRPK_E_TOKEN_OTHER_SIGNER);
    // None of the failures so far left a detail; a null name, below, is recorded.
    EXPECT_EQ(context.detail(), "");

    EXPECT_EQ(verify(nullptr, pkcs7Content()), 6u);
    EXPECT_EQ(context.message(), kInvalidParameterMessage);
}

TEST_F(TokensApi, ChecksEachFileUnderTheLastPartOfItsPath) {
    const TempDir folder;
    const std::string content = nativePath(folder.write("content.txt", pkcs7Content()));
    const std::string terms = nativePath(folder.write("terms.txt", pkcs7File("terms.txt")));
    const std::string changed = nativePath(folder.write("new/terms.txt", "No interest."));
    const std::string extra = nativePath(folder.write("extra.txt", "Not signed."));
    // The name follows a backslash, which on Windows also ends the name of a folder.
    const std::string afterBackslash = folder.write("sub\\content.txt", pkcs7Content());
    const std::string missing = nativePath(folder.path("gone/terms.txt"));

    EXPECT_EQ(verifyFiles(terms + "," + content), 0u);
    // Empty entries between and after commas are skipped, and the paths may come in either order.
    EXPECT_EQ(verifyFiles(content + ",," + terms + ","), 0u);
    EXPECT_EQ(verifyFiles(afterBackslash + "," + terms), 0u);
    // The list also names content.txt, for which no path is given. That is reported before the
    // absent file is opened; with both names present, as in the last call, the open failure 145
    // comes through.
    EXPECT_EQ(verifyFiles(missing), VRPK_E_TOKEN_NOT_AMONG_PATHS);
    EXPECT_EQ(verifyFiles(content + "," + changed), VRPK_E_TOKEN_DATA_CHANGED);
    EXPECT_EQ(verifyFiles(content + "," + terms + "," + extra), VRPK_E_TOKEN_NOT_FOUND);
    EXPECT_EQ(verifyFiles(content + "," + missing), 145u);
    EXPECT_THAT(context.message(), testing::HasSubstr(missing));
}

}  // namespace
}  // namespace vrpki::test
