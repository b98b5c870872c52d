#include "support/Draft.h"
#include "support/api.h"
#include "support/files.h"
#include "support/testPki.h"

namespace vrpki::test {
namespace {

using testing::EndsWith;

const std::string kNotAllowed("허용된 OID가 아닙니다."_cp949);
constexpr const char* kCommon = "1.2.410.200004.2.1";

TEST(AllowedPolicies, AnItemAdmitsThePolicyItBeginsWith) {
    const std::string commonFirst = std::string(kCommon) + "|1.2.3";
    const struct {
        const char* list;
        const char* policy;
        int32_t code;
    } cases[] = {
        {nullptr, "1.2.3", 0},
        {"", nullptr, 0},
        {"1.2.3|1.2.4", "1.2.4", 0},
        {" 1.2.3|1.2.9", "1.2.3", VR_E_POLICY_NOT_ALLOWED},
        {"1.2.9|1.2.3 ", "1.2.3", 0},
        {"1.2.3\r\n", "1.2.3", 0},
        {"1.2.3 | 1.2.9", "1.2.3", 0},
        {"1.2.3.4", "1.2.3", VR_E_POLICY_NOT_ALLOWED},
        {"1.2.9| 1.2.3 ", " 1.2.3 ", 0},
        {"1.2.3|1.2.4", "1.2.5", VR_E_POLICY_NOT_ALLOWED},
        {"1.2.34", "1.2.3", VR_E_POLICY_NOT_ALLOWED},
        {"1.2.3", "1.2.34", VR_E_POLICY_NOT_ALLOWED},
        {"1.2.3", "", VR_E_POLICY_NOT_ALLOWED},
        {"1.2.3||", "", VR_E_POLICY_NOT_ALLOWED},
        {"1.2.3", nullptr, VR_E_POLICY_NOT_ALLOWED},
        {"1.2.3", commonFirst.c_str(), 0},
        {kCommon, commonFirst.c_str(), VR_E_POLICY_NOT_ALLOWED},
        {kCommon, kCommon, 0},
        {"1.2.3", "1.2.5|1.2.3", VR_E_POLICY_NOT_ALLOWED},
    };
    for (const auto& [list, policy, code] : cases) {
        std::string buffer = list ? list : "";
        EXPECT_EQ(VRVerifyOid(list ? buffer.data() : nullptr, policy), code)
            << (list ? list : "NULL") << " / " << (policy ? policy : "NULL");
    }
    const LastError error;
    EXPECT_EQ(error.code, VR_E_POLICY_NOT_ALLOWED);
    EXPECT_EQ(error.message, kNotAllowed);
    EXPECT_EQ(error.detail, kNotAllowed);

    char list[] = "1.2.3|1.2.4";
    EXPECT_EQ(VRVerifyOid(list, "1.2.4"), 0);
    EXPECT_EQ(std::string(list, sizeof list), std::string("1.2.3") + '\0' + "1.2.4" + '\0');
}

// A folder whose Certinfo.conf names the test CA and root, whose CRL nobody serves.
class ConfiguredFolder : public testing::Test {
protected:
    ConfiguredFolder() {
        base.write("Certinfo.conf",
                   "[cn=VeltrimTestCA]\nCERTDEPTH=2\nCA01_DN=-\nCA01_URL=-\n"
                   "CA01_PATH=" +
                       base.write("ca.der", pkiFile("ca.der")) +
                       "\nCA02_DN=-\nCA02_URL=-\nCA02_PATH=" +
                       base.write("root.der", pkiFile("root.der")) + "\n");
    }

    void SetUp() override { requireNoCrlServer(); }

    int32_t verifyEx(const Blob& cert, int32_t mode, std::string allowed = "") {
        std::string path = base.path();
        return VRVerifyCertificatesEx(cert.data(), lengthOf(cert), mode, allowed.data(),
                                      lengthOf(allowed), path.data(), lengthOf(path));
    }

    TempDir base;
    const Blob alice = pkiFile("alice-sign.der");
};

TEST_F(ConfiguredFolder, PoliciesAreCheckedBeforeTheChain) {
    EXPECT_EQ(verifyEx(alice, VRCK_MODE_VALIDITY), 0) << LastError().detail;
    EXPECT_EQ(verifyEx(alice, VRCK_MODE_VALIDITY, std::string("1.2.9|") + kUserPolicy), 0);
    EXPECT_EQ(verifyEx(pkiFile("expired.der"), VRCK_MODE_CHAIN_ONLY), VRPK_E_CERT_EXPIRED);
    EXPECT_EQ(verifyEx(alice, VRCK_MODE_CRL), VRPK_E_CRL_DOWNLOAD);
    EXPECT_EQ(LastError().message, "not found data from HTTP(CRL).");
    EXPECT_THAT(withoutLines(LastError().detail),
                EndsWith("([VRCertificate])([VRAX_Certificate])"));

    EXPECT_EQ(verifyEx(alice, VRCK_MODE_VALIDITY, std::string(kUserPolicy) + "0"),
              VR_E_POLICY_NOT_ALLOWED);
    EXPECT_EQ(LastError().detail, kNotAllowed);
    const Blob withoutPolicies =
        draftOf("alice-sign.der").dropExtension(Draft::kPolicies).withOldSignature();
    EXPECT_EQ(verifyEx(withoutPolicies, VRCK_MODE_VALIDITY, kUserPolicy), VR_E_POLICY_NOT_ALLOWED);
    const Blob damaged =
        draftOf("alice-sign.der").setExtension(Draft::kPolicies, unhex("0500")).withOldSignature();
    EXPECT_EQ(verifyEx(damaged, VRCK_MODE_VALIDITY), VRPK_E_DECODING);
}

TEST_F(ConfiguredFolder, CertificatesFromOutsideOrWithoutPoliciesHaveTheirOwnVerifier) {
    // The two verifiers tell a missing configuration apart.
    std::remove(base.path("Certinfo.conf").c_str());
    // 2.16.840.1.113733.1.7.23.1, as openssl encodes it
    const Blob foreign =
        draftOf("alice-sign.der")
            .setExtension(Draft::kPolicies, unhex("300f 300d 060b 6086480186f84501071701"))
            .withOldSignature();
    const Blob withoutPolicies =
        draftOf("alice-sign.der").dropExtension(Draft::kPolicies).withOldSignature();
    EXPECT_EQ(verifyEx(alice, VRCK_MODE_VALIDITY), VRPK_E_CA_CONFIGURATION);
    EXPECT_EQ(verifyEx(foreign, VRCK_MODE_VALIDITY), VRPK_E_CONF_FILE);
    EXPECT_EQ(verifyEx(withoutPolicies, VRCK_MODE_VALIDITY), VRPK_E_CONF_FILE);
}

TEST_F(ConfiguredFolder, TheConfigurationPathMustBeGiven) {
    char empty[] = "";
    char cut[] = "Program Files";
    std::string folder = base.path();
    std::string allowed = std::string(kUserPolicy) + "|junk";
    EXPECT_EQ(VRVerifyCertificatesEx(alice.data(), lengthOf(alice), 0, allowed.data(),
                                     lengthOf(std::string_view(kUserPolicy)), cut, 0),
              VR_E_INPUT);
    EXPECT_STREQ(cut, "");
    EXPECT_EQ(allowed, kUserPolicy + std::string(1, '\0') + "junk");
    EXPECT_EQ(VRVerifyCertificatesEx(alice.data(), lengthOf(alice), 0, nullptr, 0, empty, 0),
              VR_E_INPUT);
    EXPECT_EQ(VRVerifyCertificatesEx(alice.data(), lengthOf(alice), 0, nullptr, 0, nullptr, 9),
              VR_E_INPUT);
    EXPECT_EQ(VRVerifyCertificatesEx(nullptr, 0, 0, nullptr, 0, folder.data(), lengthOf(folder)),
              VR_E_INPUT);
    EXPECT_EQ(LastError().message, kInvalidInputMessage);
}

TEST_F(ConfiguredFolder, TheFixedModeVerifiersReadTheEnvironmentPath) {
    base.write("npki/Certinfo.conf", asText(base.read("Certinfo.conf")));
    std::string typed = nativePath(base.path()) + "\\npki and more";
    ASSERT_EQ(VR_SetEnvPath(typed.data(), lengthOf(typed) - 9), 0);
    ASSERT_EQ(VR_SetEnvPath(const_cast<char*>(""), 0), VR_E_INPUT);

    const int32_t reserved = 7;
    const auto each = [&](const Blob& cert) {
        return std::vector{
            VRVerifyCertificates2(cert.data(), lengthOf(cert), "ignored"),
            VRVerifyCertificatesCAs(cert.data(), lengthOf(cert), &reserved, 1, nullptr, 2, nullptr),
            VRVerifyCertificatesWithCaPubs2(cert.data(), lengthOf(cert), nullptr)};
    };
    const int32_t noBundle = static_cast<int32_t>(VRPK_E_NO_BUNDLE);
    EXPECT_THAT(each(alice),
                testing::ElementsAre(VRPK_E_CRL_DOWNLOAD, VRPK_E_CRL_DOWNLOAD, noBundle));
    EXPECT_THAT(each(pkiFile("expired.der")),
                testing::ElementsAre(VRPK_E_CERT_EXPIRED, VRPK_E_CERT_EXPIRED, noBundle));
    EXPECT_THAT(withoutLines(LastError().detail), EndsWith("([VRAX_Certificate])"));
    EXPECT_THAT(each({}), testing::Each(VR_E_INPUT));
}

// The verifier's own chain: user, CA and root, with the CA's CRL.
struct GivenChain {
    explicit GivenChain(const char* user)
        : certs{pkiFile(user), pkiFile("ca.der"), pkiFile("root.der")} {}

    int32_t verify(char** revocationDate) const {
        const uint8_t* items[] = {certs[0].data(), certs[1].data(), certs[2].data()};
        const uint32_t lengths[] = {lengthOf(certs[0]), lengthOf(certs[1]), lengthOf(certs[2]), 0};
        const uint8_t* crls[] = {crl.data()};
        const uint32_t crlLengths[] = {lengthOf(crl), 0};
        return VRVerifyCertificatesCrl(items, lengths, crls, crlLengths, nullptr, VRCK_MODE_CRL,
                                       revocationDate);
    }

    std::vector<Blob> certs;
    Blob crl = pkiFile("ca.crl");
};

TEST(GivenChains, HandOutTheDateOfARevocation) {
    TextOutput date;
    EXPECT_EQ(GivenChain("alice-sign.der").verify(&date.data), 0);
    EXPECT_EQ(date.data, nullptr);

    const GivenChain revoked("revoked.der");
    EXPECT_EQ(revoked.verify(&date.data), VRPK_E_REVOKED_KEY_COMPROMISE);
    EXPECT_EQ(date.text(), "2023.03.15 10:02:03");
    const LastError error;
    EXPECT_EQ(withoutLines(error.detail), error.message + "([VRCertificate])([VRAX_Certificate])");
    EXPECT_EQ(revoked.verify(nullptr), VRPK_E_REVOKED_KEY_COMPROMISE);

    EXPECT_EQ(VRVerifyCertificatesCrl(nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr),
              VR_E_INPUT);
}

TEST(PoliciesOfACertificate, AreReadOrFailToBe) {
    const Blob alice = pkiFile("alice-sign.der");
    const Blob damaged =
        draftOf("alice-sign.der").setExtension(Draft::kPolicies, unhex("0500")).withOldSignature();
    EXPECT_EQ(VRVerifyCertByOid(alice.data(), lengthOf(alice), nullptr), 0);
    EXPECT_EQ(VRVerifyCertByOid(damaged.data(), lengthOf(damaged), "x"), VRPK_E_DECODING);
    EXPECT_EQ(withoutLines(LastError().detail),
              "ASN.1 Decoding Fail.([VRCertificate])([VRAX_Certificate])");
    EXPECT_EQ(VRVerifyCertByOid(nullptr, 0, nullptr), VR_E_INPUT);
}

}  // namespace
}  // namespace vrpki::test
