/*
 * Compares three functions that turn handler codes into names with tables written out here. Each
 * test hands its function and table to expectNames, which walks through a whole range of codes,
 * not just those in the table, so a name that is missing, changed or added where none belongs
 * makes a test fail. A new code therefore needs a row here as well as a name in its handler.
 */
#include <gtest/gtest.h>

#include <map>

#include "pki/CtEnvelopedData.h"
#include "pki/CtPFX.h"
#include "pki/CtSignedData.h"

// The names of handler codes in messages, row by row, and no name for any other code of a block.
namespace vrpki::test {
namespace {

using Names = std::map<int, std::string_view>;

// The names are compared letter by letter, odd spelling included, so correcting one here means
// changing the text that the handler gives. There is no row for -60325, and the test insists that
// this code has no name. In a std::map a code written twice would silently keep just one of its
// rows.
const Names kSignedDataNames = {
    {-60303, "NO_CERTIFICATE"},
    {-60304, "CERTIFICATE_DECODING_FAILED"},
    {-60305, "TBSCERTIFICATE_DECODING_FAILED"},
    {-60306, "INVALID_SignCert_KeyUsageField"},
    {-60307, "AuthenticatedAttributes_OVERFLOW"},
    {-60308, "UnAuthenticatedAttributes_OVERFLOW"},
    {-60309, "DigestInfo_DECODING_FAILED"},
    {-60310, "INVALID_DigestAlgorithms_OID"},
    {-60311, "INVALID_DigestEncryptionAlgorithm_OID"},
    {-60312, "SignedData_Decoding_Failed"},
    {-60313, "ContentInfo_Decoding_Failed"},
    {-60314, "ContentValus_is_NULL"},
    {-60315, "SignerInfos_Decoding_Failed"},
    {-60316, "SignerInfo_Decoding_Failed"},
    {-60317, "Certificates_is_Not_Exist"},
    {-60318, "Signer_Certificate_is_Not_Exist"},
    {-60319, "INVALID_SubjectPublicKeyInfo"},
    {-60320, "Unknown_RSAPrivateKey_Bit_Value"},
    {-60321, "DigestInfo_Decrypt_Failed"},
    {-60322, "DigestAlgorithmIdentifiers_Decoding_Failed"},
    {-60323, "ExtendedCertificatesAndCertificates_Decoding_Failed"},
    {-60324, "EXTENDEDCERTIFICATESANDCERTIFICATES_SIZE"},
    {-60326, "Too_Many_SignerInfo"},
    {-60327, "SignDataInParallel_cannot_Verify"},
    {-60328, "Invalid_Certificate_Index"},
    {-60329, "Verify_Failed"},
    {-60330, "Invalid_RSA_PrivateKey_Structure"},
    {-60331, "SignedData_Structure_Decoding_Failed"},
};

// This block runs without a gap from -60600 to -60613.
const Names kEnvelopedDataNames = {
    {-60600, "ERROR"},
    {-60601, "DECODING_FAILED"},
    {-60602, "Too_Many_Recipient_size"},
    {-60603, "Invalid_Recipient_Certificate"},
    {-60604, "Invalid_Certificate_KeyUsage"},
    {-60605, "Invalid_KeyEncryption_OID"},
    {-60606, "Invalid_ContentEncryption_OID"},
    {-60607, "Invalid_Version"},
    {-60608, "RecipientInfo_Decoding_Failed"},
    {-60609, "RecipientInfos_Decoding_Failed"},
    {-60610, "Invalid_Recipient_Size"},
    {-60611, "Invalid_ContentType"},
    {-60612, "KeyTransRecipientInfo_Decoding_Failed"},
    {-60613, "None_RecipientInfo"},
};

// The gaps at -60533 and from -60536 to -60549 are part of the expectation. A text may serve two
// handlers: INVALID_DigestAlgorithms_OID is -60523 here and -60310 for signed data.
const Names kPfxNames = {
    {-60501, "PFX_DECODING_FAILED"},
    {-60502, "Invalid_PFX_Version"},
    {-60503, "Invalid_OID"},
    {-60504, "Invalid_AuthenticatedSafe_Value"},
    {-60505, "Invalid_SafeBag"},
    {-60506, "Invalid_KCS12Attribute_AttrId"},
    {-60507, "MacData_DECODING_FAILED"},
    {-60508, "Invalid_SaltLength"},
    {-60509, "Invalid_AuthenticatedSafe_Count"},
    {-60510, "SafeBag_Attribute_Error"},
    {-60511, "PKCS12AttrSet_is_Not_Exist_localKeyId_OID"},
    {-60512, "Invalid_EncryptedAlgorithmOID"},
    {-60513, "Decrypt_Failed_SafeBag_Value"},
    {-60514, "EncryptedPrivateKeyInfo_Decoding_Failed"},
    {-60515, "EncryptedData_Decoding_Failed"},
    {-60516, "Decrypt_Failed_EncryptedContent_Value"},
    {-60517, "Invalid_EncryptedData_SafeBag_OID"},
    {-60518, "CertBag_Decoding_Failed"},
    {-60519, "Invalid_CertBag_OID"},
    {-60520, "Invalid_SafeBag_Counts_of_EncryptedData_SafeContents"},
    {-60521, "Mac_DigestInfo_DECODING_FAILED"},
    {-60522, "generateMAC_function_Failed"},
    {-60523, "INVALID_DigestAlgorithms_OID"},
    {-60524, "HMAC_Verify_Failed"},
    {-60525, "Encrypt_Failed_SafeBag_Value"},
    {-60526, "have_not_MacData"},
    {-60527, "INVALID_CaPubs"},
    {-60528, "MakeEncryptedPrivateKeyInfo_FAILED"},
    {-60529, "Wrong_PASSWORD_or_Invalid_EncryptedPrivateKeyInfo"},
    {-60530, "Invalid_SafeBag_Counts_of_PrivateKey"},
    {-60531, "Invalid_NPKI_Certificate_Type"},
    {-60532, "Invalid_Salt_and_Iterationcount_Value"},
    {-60534, "PrivateKey_Does_Not_Match_Certificate"},
    {-60535, "Certificate_or_Key_Out_Of_Its_Place"},
    {-60550, "PKCS12_KEY_GENERATE_FAILED"},
    {-60551, "OpenSRC_Password_Construct_Failed"},
    {-60552, "OpenSRC_Password_is_NULL"},
    {-60553, "OpenSRC_Variable_Invalid"},
};

// Every code from first to last: the name of its row, or none.
void expectNames(std::string_view (*nameOf)(int), const Names& names, int first, int last) {
    // Codes are negative, so first is the larger number and the loop counts down, with last
    // included.
    for (int code = first; code >= last; --code) {
        const auto row = names.find(code);
        // The code is added to the message because a range gives tens of thousands of comparisons,
        // which would otherwise look alike on failure.
        EXPECT_EQ(nameOf(code), row == names.end() ? "" : row->second) << code;
    }
}

TEST(CodeNames, OfSignedData) {
    // Covers 60400 codes, among them 0 and the small negative results that other functions return.
    expectNames(CtSignedData::nameOf, kSignedDataNames, 0, -60399);
}

TEST(CodeNames, OfEnvelopedData) {
    // Passes through the blocks of signed data and PFX on its way, so this function must give no
    // name to a code of theirs.
    expectNames(CtEnvelopedData::nameOf, kEnvelopedDataNames, 0, -60899);
}

TEST(CodeNames, OfPfx) {
    // Takes in the block of signed data too, and ends before that of enveloped data.
    expectNames(CtPFX::nameOf, kPfxNames, 0, -60599);
}

}  // namespace
}  // namespace vrpki::test
