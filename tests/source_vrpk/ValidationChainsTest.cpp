#include <fstream>

#include "support/Draft.h"
#include "support/HttpServer.h"
#include "support/api.h"
#include "support/chains.h"
#include "support/testPki.h"

// The verifiers over the committed test PKI, whose distribution point nobody answers.
namespace vrpki::test {
namespace {

const std::string kChainError = "certificate chain validation Error !!";
const std::string kNoCrl = "not found data from HTTP(CRL).";

// CRLs of the CA that do not cover its users' certificates, or whose scope cannot be read whole,
// and the fault in brackets that each gives.
const struct {
    const char* file;
    int fault;
} kPartialCrls[] = {
    {"delta.crl", -60222},
    {"only-ca.crl", -60223},
    {"only-attributes.crl", -60223},
    {"some-reasons.crl", -60224},
    {"indirect.crl", -60225},
    {"critical-number.crl", -60227},
    {"critical-unknown.crl", -60227},
    {"scope-twice.crl", -60208},
    {"scope-unknown.crl", -60208},
};

// Carol's revoked certificate, which ca.crl and only-user.crl list and user-certs.crl does not,
// with a basicConstraints or a keyUsage that does not decode.
const char* const kDamagedKinds[] = {"revoked-damaged-constraints.der",
                                     "revoked-damaged-usage.der"};

// The detail that names a link's fault, without the tag's line.
std::string chainDetail(const std::string& name, int code) {
    return "(E_LIB_CtCertificate_" + name + "[ " + std::to_string(code) + " ]([VRCertificate])";
}

class GivenChain : public testing::Test {
protected:
    // Verifies the files, user first, under the CRL file.
    uint32_t verify(const std::vector<std::string>& files, int32_t mode,
                    const std::string& crlFile = "ca.crl") {
        std::vector<Blob> certs;
        for (const std::string& file : files)
            certs.push_back(file.empty() ? Blob() : pkiFile(file));
        return verify(certs, mode, pkiFile(crlFile));
    }

    uint32_t verify(const std::vector<Blob>& certs, int32_t mode, const Blob& crl) {
        return verifyGivenChain(context, certs, crl, mode, date);
    }

    Context context;
    TextOutput date;
};

TEST_F(GivenChain, ReportsARevocationWithItsReasonAndDate) {
    EXPECT_EQ(verify({"alice-sign.der", "ca.der", "root.der"}, VRCK_MODE_CRL), 0u)
        << context.detail();
    EXPECT_EQ(date.data, nullptr);

    EXPECT_EQ(verify({"revoked.der", "ca.der", "root.der"}, VRCK_MODE_CRL),
              VRPK_E_REVOKED_KEY_COMPROMISE);
    const std::string message(
        "인증서가 폐지되었습니다.(keyCompromise)[1][revocationDate : 2023.03.15 10:02:03]"_cp949);
    EXPECT_EQ(context.message(), message);
    EXPECT_EQ(withoutLines(context.detail()), message + "([VRCertificate])");
    EXPECT_EQ(date.text(), "2023.03.15 10:02:03");

    for (const int32_t mode : {int32_t{VRCK_MODE_VALIDITY}, int32_t{VRCK_MODE_CHAIN_ONLY}, 2}) {
        EXPECT_EQ(verify({"revoked.der", "ca.der", "root.der"}, mode), 0u) << mode;
        EXPECT_EQ(date.data, nullptr);
    }
}

TEST_F(GivenChain, FailsOnEveryFaultOfTheChainOrTheCrl) {
    const struct {
        const char* what;
        std::vector<std::string> files;
        int32_t mode;
        const char* crl;
        uint32_t code;
        std::string detail;  // unless empty
    } cases[] = {
        {"expired",
         {"expired.der", "ca.der", "root.der"},
         0,
         "ca.crl",
         VRPK_E_CHAIN,
         chainDetail("INVALID_VerifyTimeVal", -60105)},
        {"not yet valid",
         {"future.der", "ca.der", "root.der"},
         1,
         "ca.crl",
         VRPK_E_CHAIN,
         chainDetail("INVALID_VerifyTimeVal", -60105)},
        {"wrong root", {"alice-sign.der", "ca.der", "bob-sign.der"}, 0, "ca.crl", VRPK_E_CHAIN, ""},
        {"wrong issuer", {"alice-sign.der", "root.der"}, 0, "ca.crl", VRPK_E_CHAIN, ""},
        {"a gap ends the chain", {"alice-sign.der", "", "root.der"}, 0, "ca.crl", VRPK_E_CHAIN, ""},
        {"stale CRL",
         {"alice-sign.der", "ca.der", "root.der"},
         1,
         "stale.crl",
         VRPK_E_CRL_EXPIRED,
         ""},
        {"not a CRL", {"alice-sign.der", "ca.der", "root.der"}, 1, "ca.der", VRPK_E_DECODING, ""},
        {"a CRL without nextUpdate",
         {"revoked.der", "ca.der", "root.der"},
         1,
         "no-next-update.crl",
         VRPK_E_DECODING,
         ""},
        {"the CA in a CRL of its own",
         {"alice-sign.der", "ca.der", "root.der"},
         VRCK_MODE_ARL,
         "ca.crl",
         VRPK_E_REVOKED,
         ""},
        {"a stale CRL for the CA",
         {"alice-sign.der", "ca.der", "root.der"},
         VRCK_MODE_ARL,
         "stale.crl",
         VRPK_E_CRL_EXPIRED,
         ""},
    };
    for (const auto& [what, files, mode, crl, code, detail] : cases) {
        EXPECT_EQ(verify(files, mode, crl), code) << what;
        if (!detail.empty()) {
            EXPECT_THAT(withoutLines(context.detail()), testing::EndsWith(detail)) << what;
        }
        EXPECT_EQ(date.data, nullptr) << what;
    }
    EXPECT_EQ(verify({"alice-sign.der", "ca.der", "root.der"}, VRCK_MODE_ARL), VRPK_E_REVOKED);
    EXPECT_THAT(context.message(),
                testing::StartsWith("인증서가 폐지되었습니다.(UNSPECIFIED)[-602"_cp949));
}

// None lists Carol's revoked certificate; the users' CRL does.
TEST_F(GivenChain, TakesOnlyACrlThatCoversTheCertificate) {
    for (const auto& [file, fault] : kPartialCrls) {
        for (const char* user : {"alice-sign.der", "revoked.der"}) {
            EXPECT_EQ(verify({user, "ca.der", "root.der"}, VRCK_MODE_CRL, file), VRPK_E_REVOKED)
                << file << ", " << user;
            EXPECT_EQ(context.message(),
                      std::string("인증서가 폐지되었습니다.(UNSPECIFIED)["_cp949) +
                          std::to_string(fault) + "]")
                << file;
            EXPECT_EQ(date.data, nullptr);
        }
    }
    EXPECT_EQ(verify({"alice-sign.der", "ca.der", "root.der"}, VRCK_MODE_CRL, "only-user.crl"), 0u)
        << context.detail();
    EXPECT_EQ(verify({"revoked.der", "ca.der", "root.der"}, VRCK_MODE_CRL, "only-user.crl"),
              VRPK_E_REVOKED_KEY_COMPROMISE);
}

// The CRL signer is a CA certificate whose key signs no certificates: neither a user's certificate
// nor a CA's by every sign, so that only a CRL of every kind speaks for it.
TEST_F(GivenChain, TakesOnlyACrlOfEveryKindForACertificateOfBothKinds) {
    const std::vector<std::string> signer = {"crl-signer.der", "ca.der", "root.der"};
    for (const char* crl : {"user-certs.crl", "ca-certs.crl"}) {
        EXPECT_EQ(verify(signer, VRCK_MODE_CRL, crl), VRPK_E_REVOKED) << crl;
        EXPECT_EQ(context.message(), "인증서가 폐지되었습니다.(UNSPECIFIED)[-60223]"_cp949) << crl;
    }
    EXPECT_EQ(verify(signer, VRCK_MODE_CRL, "all-certs.crl"), VRPK_E_REVOKED_KEY_COMPROMISE);
    EXPECT_EQ(verify({"alice-sign.der", "ca.der", "root.der"}, VRCK_MODE_CRL, "user-certs.crl"), 0u)
        << context.detail();
}

// What does not decode may say cA, so only a CRL of every kind speaks for the certificate.
TEST_F(GivenChain, TakesOnlyACrlOfEveryKindForACertificateWhoseKindCannotBeRead) {
    const std::vector<std::string> damaged = {kDamagedKinds[0], "ca.der", "root.der"};
    for (const char* crl : {"user-certs.crl", "only-user.crl", "ca-certs.crl"}) {
        EXPECT_EQ(verify(damaged, VRCK_MODE_CRL, crl), VRPK_E_REVOKED) << crl;
        EXPECT_EQ(context.message(), "인증서가 폐지되었습니다.(UNSPECIFIED)[-60223]"_cp949) << crl;
    }
    EXPECT_EQ(verify(damaged, VRCK_MODE_CRL, "ca.crl"), VRPK_E_REVOKED_KEY_COMPROMISE);
}

// A caller who wants no date passes no place for one, in the modes that look a certificate up too;
// the message still tells the date.
TEST_F(GivenChain, NeedsNoPlaceForTheDate) {
    using testing::EndsWith;
    const struct {
        const char* what;
        const char* user;
        int32_t mode;
        uint32_t code;
        testing::Matcher<std::string> message;
    } cases[] = {
        {"not listed", "alice-sign.der", VRCK_MODE_CRL, 0, testing::IsEmpty()},
        {"revoked", "revoked.der", VRCK_MODE_CRL, VRPK_E_REVOKED_KEY_COMPROMISE,
         EndsWith("[1][revocationDate : 2023.03.15 10:02:03]")},
        {"the CA in a CRL of its own", "alice-sign.der", VRCK_MODE_ARL, VRPK_E_REVOKED,
         testing::StartsWith("인증서가 폐지되었습니다.(UNSPECIFIED)[-602"_cp949)},
        {"a link at fault", "expired.der", VRCK_MODE_CRL, VRPK_E_CHAIN, kChainError},
    };
    for (const auto& [what, user, mode, code, message] : cases) {
        const std::vector<Blob> chain = {pkiFile(user), pkiFile("ca.der"), pkiFile("root.der")};
        EXPECT_EQ(verifyGivenChain(context, chain, pkiFile("ca.crl"), mode, nullptr), code) << what;
        EXPECT_THAT(context.message(), message) << what;
    }
}

TEST_F(GivenChain, RefusesWhatItCannotHold) {
    const Blob alice = pkiFile("alice-sign.der");
    const Blob root = pkiFile("root.der");
    EXPECT_EQ(verify({alice, pkiFile("ca.der"), root, root, root, root}, 0, {}), 0u) << "six fit";
    EXPECT_EQ(verify({alice, pkiFile("ca.der"), root, root, root, root, root}, 0, {}),
              VRPK_E_INVALID_PARAMETER);

    const uint8_t* items[] = {alice.data(), nullptr, root.data()};
    const uint32_t lengths[] = {lengthOf(alice), 10, lengthOf(root), 0};
    const uint8_t* crls[] = {nullptr};
    const uint32_t crlLengths[] = {0};
    EXPECT_EQ(VRCK_VerifyCertificateCrl(context, items, lengths, crls, crlLengths, nullptr, 0,
                                        &date.data),
              VRPK_E_INVALID_PARAMETER);

    const Blob ca = pkiFile("ca.der");
    items[1] = ca.data();
    const uint32_t good[] = {lengthOf(alice), lengthOf(ca), lengthOf(root), 0};
    for (const int32_t mode : {VRCK_MODE_CRL, VRCK_MODE_ARL}) {
        EXPECT_EQ(VRCK_VerifyCertificateCrl(context, items, good, crls, crlLengths, nullptr, mode,
                                            &date.data),
                  VRPK_E_INVALID_PARAMETER)
            << "no CRL";
        EXPECT_EQ(VRCK_VerifyCertificateCrl(context, items, good, nullptr, nullptr, nullptr, mode,
                                            &date.data),
                  VRPK_E_INVALID_PARAMETER);
        EXPECT_EQ(verify({"alice-sign.der"}, mode), VRPK_E_INVALID_PARAMETER) << "no issuer";
    }
    EXPECT_EQ(
        VRCK_VerifyCertificateCrl(context, items, good, nullptr, nullptr, nullptr, 0, nullptr), 0u);
    EXPECT_EQ(
        VRCK_VerifyCertificateCrl(context, nullptr, good, nullptr, nullptr, nullptr, 0, nullptr),
        VRPK_E_INVALID_PARAMETER);
}

TEST(GivenBundle, MustHoldTheIssuingCaAndTheRoot) {
    const Blob ca = pkiFile("ca.der");
    const Blob root = pkiFile("root.der");
    const struct {
        const char* what;
        const char* file;
        Blob bundle;
        int32_t mode;
        uint32_t code;
    } cases[] = {
        {"good", "alice-sign.der", tlv(0x30, {ca, root}), VRCK_MODE_VALIDITY, 0},
        {"no CRL check", "revoked.der", tlv(0x30, {ca, root}), VRCK_MODE_CHAIN_ONLY, 0},
        {"without the root", "alice-sign.der", tlv(0x30, {ca}), 0, uint32_t(-60101)},
        {"with more", "alice-sign.der", tlv(0x30, {ca, root, root}), 0, uint32_t(-60101)},
        {"empty", "alice-sign.der", unhex("3000"), 0, uint32_t(-60101)},
        {"not a bundle", "alice-sign.der", ca, 0, uint32_t(-60102)},
        {"expired", "expired.der", tlv(0x30, {ca, root}), 0, uint32_t(-60105)},
        {"wrong root", "alice-sign.der", tlv(0x30, {ca, ca}), 0, uint32_t(-60107)},
        {"no directory for the CRL", "alice-sign.der", tlv(0x30, {ca, root}), VRCK_MODE_CRL,
         VRPK_E_INVALID_PARAMETER},
        {"no directory for the list", "alice-sign.der", tlv(0x30, {ca, root}), VRCK_MODE_ARL,
         VRPK_E_REVOKED},
        {"no distribution point", "root.der", tlv(0x30, {root}), 0, VRPK_E_INVALID_PARAMETER},
    };
    for (const auto& [what, file, bundle, mode, code] : cases) {
        Context context;
        const Blob cert = pkiFile(file);
        EXPECT_EQ(VRCK_VerifyCertificateWithCapubs(context, cert.data(), lengthOf(cert), mode,
                                                   bundle.data(), lengthOf(bundle)),
                  code)
            << what;
        if (int32_t(code) < 0) {
            EXPECT_EQ(context.message(), "") << what;
            EXPECT_EQ(withoutLines(context.detail()), "([VRCertificate])") << what;
        }
    }
}

// A base directory whose Certinfo.conf names the test CA and root.
class ConfiguredChain : public testing::Test {
protected:
    ConfiguredChain() { configure("CERTDEPTH=2\nUSER_CRL_PATH=" + base.path("cached.crl")); }

    void SetUp() override { requireNoCrlServer(); }

    void configure(const std::string& keys) {
        base.write("Certinfo.conf",
                   "[cn=VeltrimTestCA]\nCA01_DN=-\nCA01_URL=" + std::string(kCrlUrl) +
                       "\nCA01_PATH=" + ca + "\nCA02_DN=-\nCA02_URL=-\nCA02_PATH=" + root + "\n" +
                       keys + "\n");
    }

    uint32_t verify(decltype(VRCK_VerifyCertificate)* verifier, const Blob& cert, int32_t mode) {
        return verifier(context, cert.data(), static_cast<int32_t>(cert.size()), mode);
    }

    static Blob withDistributionPoint(std::string_view url) {
        return draftOf("alice-sign.der")
            .setExtension(Draft::kDistributionPoints, tlv(0x30, {distributionPoint(url)}))
            .withOldSignature();
    }

    TempDir base;
    Context context{base.path().c_str()};
    const std::string ca = base.write("ca.der", pkiFile("ca.der"));
    const std::string root = base.write("root.der", pkiFile("root.der"));
    const std::string bundlePath = base.path("CAPUBS/cn=VeltrimTestCA.cpb");
};

TEST_F(ConfiguredChain, TrustsAUserOnlyWhileItsCrlCanBeHad) {
    const Blob alice = pkiFile("alice-sign.der");
    for (auto* verifier : {VRCK_VerifyCertificate, VRCK_VerifyCertificateV}) {
        EXPECT_EQ(verify(verifier, alice, VRCK_MODE_VALIDITY), 0u) << context.detail();
        EXPECT_EQ(verify(verifier, pkiFile("revoked.der"), VRCK_MODE_CHAIN_ONLY), 0u);
        EXPECT_EQ(verify(verifier, pkiFile("expired.der"), VRCK_MODE_CHAIN_ONLY),
                  VRPK_E_CERT_EXPIRED);
        EXPECT_EQ(verify(verifier, pkiFile("future.der"), VRCK_MODE_CHAIN_ONLY),
                  VRPK_E_CERT_NOT_YET_VALID);
    }
    EXPECT_EQ(readFile(bundlePath), tlv(0x30, {pkiFile("ca.der"), pkiFile("root.der")}));

    EXPECT_EQ(verify(VRCK_VerifyCertificate, alice, VRCK_MODE_CRL), VRPK_E_CRL_DOWNLOAD);
    EXPECT_EQ(context.message(), kNoCrl);
    EXPECT_THAT(withoutLines(context.detail()), testing::EndsWith(kNoCrl + "([VRCertificate])"));

    EXPECT_THAT(verify(VRCK_VerifyCertificateV, alice, VRCK_MODE_CRL),
                testing::AnyOf(uint32_t(-1), uint32_t(-2)));
    EXPECT_EQ(context.message(),
              std::string("인증서 폐기목록 획득에 실패했습니다.("_cp949) + kCrlUrl + ")");
}

TEST_F(ConfiguredChain, AsksTheCachedCrlFirst) {
    base.write("cached.crl", pkiFile("ca.crl"));
    const Blob alice = pkiFile("alice-sign.der");
    EXPECT_EQ(verify(VRCK_VerifyCertificateV, alice, VRCK_MODE_CRL), 0u) << context.detail();
    EXPECT_EQ(verify(VRCK_VerifyCertificateV, pkiFile("revoked.der"), 2),
              VRPK_E_REVOKED_KEY_COMPROMISE);
    EXPECT_EQ(verify(VRCK_VerifyCertificateV, alice, VRCK_MODE_ARL), VRPK_E_REVOKED)
        << "no directory";
    EXPECT_THAT(context.message(),
                testing::StartsWith("인증서가 폐지되었습니다.(UNSPECIFIED)[-602"_cp949));

    // Each needs the download, which fails.
    for (const Blob& cached : {pkiFile("stale.crl"), unhex("3003020101"), Blob()}) {
        base.write("cached.crl", cached);
        EXPECT_THAT(verify(VRCK_VerifyCertificateV, alice, VRCK_MODE_CRL),
                    testing::AnyOf(uint32_t(-1), uint32_t(-2)));
        EXPECT_EQ(base.read("cached.crl"), cached);
    }
}

// Nor is such a CRL kept for the certificate: each call downloads anew, and here fails to.
TEST_F(ConfiguredChain, DownloadsAgainForACachedCrlThatDoesNotCoverTheCertificate) {
    for (const auto& [file, fault] : kPartialCrls) {
        base.write("cached.crl", pkiFile(file));
        for (const char* user : {"alice-sign.der", "revoked.der"}) {
            for (const int32_t mode : {int32_t{VRCK_MODE_CRL}, 2, int32_t{VRCK_MODE_ARL}}) {
                EXPECT_THAT(verify(VRCK_VerifyCertificateV, pkiFile(user), mode),
                            testing::AnyOf(uint32_t(-1), uint32_t(-2)))
                    << file << ", " << user << ", mode " << mode;
            }
        }
    }
    base.write("cached.crl", pkiFile("only-user.crl"));
    EXPECT_EQ(verify(VRCK_VerifyCertificateV, pkiFile("alice-sign.der"), VRCK_MODE_CRL), 0u)
        << context.detail();
}

TEST_F(ConfiguredChain, TakesACachedCrlOfUsersOnlyForAUsersCertificate) {
    const Blob signer = pkiFile("crl-signer.der");
    base.write("cached.crl", pkiFile("user-certs.crl"));
    EXPECT_EQ(verify(VRCK_VerifyCertificateV, pkiFile("alice-sign.der"), VRCK_MODE_CRL), 0u)
        << context.detail();
    EXPECT_THAT(verify(VRCK_VerifyCertificateV, signer, VRCK_MODE_CRL),
                testing::AnyOf(uint32_t(-1), uint32_t(-2)));
    base.write("cached.crl", pkiFile("all-certs.crl"));
    EXPECT_EQ(verify(VRCK_VerifyCertificateV, signer, VRCK_MODE_CRL),
              VRPK_E_REVOKED_KEY_COMPROMISE);
}

TEST_F(ConfiguredChain, DownloadsAgainForACachedCrlOfOneKindWhenTheKindCannotBeRead) {
    for (const char* file : kDamagedKinds) {
        for (const char* crl : {"user-certs.crl", "only-user.crl"}) {
            base.write("cached.crl", pkiFile(crl));
            EXPECT_THAT(verify(VRCK_VerifyCertificateV, pkiFile(file), VRCK_MODE_CRL),
                        testing::AnyOf(uint32_t(-1), uint32_t(-2)))
                << file << ", " << crl;
        }
        base.write("cached.crl", pkiFile("ca.crl"));
        EXPECT_EQ(verify(VRCK_VerifyCertificateV, pkiFile(file), VRCK_MODE_CRL),
                  VRPK_E_REVOKED_KEY_COMPROMISE)
            << file << ": " << context.detail();
    }
}

// Plain HTTP may bring anything, so only a CA file that is on disk already can vouch for a
// download: the root must be there, and with a depth of 1 nothing is downloaded.
TEST_F(ConfiguredChain, KeepsADownloadedCaOnlyWhenACertificateOnDiskSignedIt) {
    HttpServer server;
    const std::string rootCopy = base.path("root-copy.der");
    const std::string caCopy = base.path("ca-copy.der");
    base.write(
        "Certinfo.conf",
        "[cn=VeltrimTestRoot]\nCERTDEPTH=1\nCA01_DN=-\nCA01_URL=" + server.url("/root.der") +
            "\nCA01_PATH=" + rootCopy +
            "\nUSER_CRL_PATH=" + base.write("forged.crl", pkiFile("forged.crl")) +
            "\n[cn=VeltrimTestCA]\nCERTDEPTH=2\nCA01_DN=-\nCA01_URL=" + server.url("/ca.der") +
            "\nCA01_PATH=" + caCopy + "\nCA02_DN=-\nCA02_URL=-\nCA02_PATH=" + root +
            "\nUSER_CRL_PATH=" + base.write("cached.crl", pkiFile("ca.crl")) + "\n");
    const Blob alice = pkiFile("alice-sign.der");
    const Blob forgedRoot = pkiFile("forged-root.der");
    const Blob forgedUser = pkiFile("forged-user.der");
    const int32_t modes[] = {VRCK_MODE_CHAIN_ONLY, VRCK_MODE_VALIDITY, VRCK_MODE_CRL};

    const struct {
        const char* what;
        const char* path;
        Blob served;
        Blob user;
    } refusals[] = {
        {"a forged root", "/root.der", forgedRoot, forgedUser},
        {"even the genuine root", "/root.der", pkiFile("root.der"), forgedUser},
        {"a forged root for CA 1", "/ca.der", forgedRoot, alice},
    };
    for (const auto& [what, path, served, user] : refusals) {
        server.serve(path, served);
        for (const int32_t mode : modes) {
            EXPECT_EQ(verify(VRCK_VerifyCertificateV, user, mode), VRPK_E_CA_REFUSED)
                << what << ", mode " << mode;
            EXPECT_EQ(context.message(), std::string("CaPubs 생성에 실패했습니다."_cp949));
        }
        server.withdraw(path);
    }
    for (const std::string& file :
         {rootCopy, caCopy, base.path("CAPUBS/cn=VeltrimTestRoot.cpb"), bundlePath}) {
        EXPECT_FALSE(std::ifstream(file)) << file << " is kept";
    }
    EXPECT_THAT(server.takeRequests(), testing::Each("/ca.der"));

    server.serve("/ca.der", pkiFile("ca.der"));
    for (const int32_t mode : modes) {
        EXPECT_EQ(verify(VRCK_VerifyCertificateV, alice, mode), 0u) << context.detail();
    }
    EXPECT_EQ(readFile(caCopy), pkiFile("ca.der"));
    EXPECT_EQ(server.takeRequests(), std::vector<std::string>{"/ca.der"}) << "once";
}

// CA 2 signs more than CA 1: its users, other CAs, CA 1's certificates of other times and, as a
// root, itself. A download takes the place of a missing CA 1 only as a CA of the section's name, in
// date and not self-issued. A refusal keeps nothing, so the genuine CA comes at the next call.
TEST_F(ConfiguredChain, KeepsADownloadedCaOnlyAsACaOfTheSectionsNameInDate) {
    HttpServer server;
    const struct Section {
        std::string name;
        const char* ca;
        const char* user;
        std::string copy;  // where CA 1 is kept
    } depthTwo{"cn=VeltrimTestCA", "ca.der", "alice-sign.der", base.path("ca-copy.der")},
        depthThree{"cn=VeltrimTestSubCA", "sub-ca.der", "dave-sign.der",
                   base.path("sub-ca-copy.der")};
    const auto sectionText = [&](const Section& section, const std::vector<std::string>& above,
                                 const char* crl) {
        std::string text = "[" + section.name + "]\nCERTDEPTH=" + std::to_string(above.size() + 1) +
                           "\nCA01_DN=-\nCA01_URL=" + server.url("/" + std::string(section.ca)) +
                           "\nCA01_PATH=" + section.copy + "\n";
        for (size_t n = 2; n <= above.size() + 1; ++n) {
            const std::string key = "CA0" + std::to_string(n);
            text += key + "_DN=-\n" + key + "_URL=-\n" + key + "_PATH=" + above[n - 2] + "\n";
        }
        return text + "USER_CRL_PATH=" + base.write(crl, pkiFile(crl)) + "\n";
    };
    base.write("Certinfo.conf",
               sectionText(depthTwo, {root}, "ca.crl") +
                   sectionText(depthThree, {base.write("mid-ca.der", pkiFile("mid-ca.der")), root},
                               "sub-ca.crl"));

    const struct {
        const char* what;
        const Section& section;
        const char* served;
        const char* user;
    } refusals[] = {
        {"the root, which signed itself", depthTwo, "root.der", "alice-sign.der"},
        {"out of date", depthTwo, "ca-expired.der", "alice-sign.der"},
        {"of another name", depthTwo, "ca-renamed.der", "alice-sign.der"},
        {"self-issued", depthTwo, "ca-self-issued.der", "alice-sign.der"},
        {"an end entity", depthTwo, "ca-end-entity.der", "ca-end-entity-user.der"},
        {"out of date", depthThree, "sub-ca-expired.der", "dave-sign.der"},
        {"of another name", depthThree, "sub-ca-renamed.der", "dave-sign.der"},
        {"self-issued", depthThree, "sub-ca-self-issued.der", "dave-sign.der"},
        {"an end entity", depthThree, "sub-ca-end-entity.der", "sub-ca-end-entity-user.der"},
    };
    const int32_t modes[] = {VRCK_MODE_CHAIN_ONLY, VRCK_MODE_VALIDITY, VRCK_MODE_CRL};
    for (const auto& [what, section, served, user] : refusals) {
        const std::string path = "/" + std::string(section.ca);
        const std::string bundle = base.path("CAPUBS/" + section.name + ".cpb");
        server.serve(path, pkiFile(served));
        for (const int32_t mode : modes) {
            EXPECT_EQ(verify(VRCK_VerifyCertificateV, pkiFile(user), mode), VRPK_E_CA_REFUSED)
                << what << " under " << section.name << ", mode " << mode;
            EXPECT_EQ(context.message(), std::string("CaPubs 생성에 실패했습니다."_cp949));
        }
        EXPECT_FALSE(std::ifstream(section.copy)) << what << " is kept";
        EXPECT_FALSE(std::ifstream(bundle)) << what << " is bundled";
        EXPECT_EQ(server.takeRequests(), std::vector<std::string>(std::size(modes), path))
            << "asked at every call";

        server.serve(path, pkiFile(section.ca));
        EXPECT_EQ(verify(VRCK_VerifyCertificateV, pkiFile(section.user), VRCK_MODE_CRL), 0u)
            << what << ": " << context.detail();
        EXPECT_EQ(readFile(section.copy), pkiFile(section.ca)) << what;
        EXPECT_EQ(server.takeRequests(), std::vector<std::string>{path}) << what;
        std::remove(section.copy.c_str());
        std::remove(bundle.c_str());
    }
}

TEST_F(ConfiguredChain, RebuildsABundleFileThatDoesNotVerify) {
    const Blob alice = pkiFile("alice-sign.der");
    const Blob good = tlv(0x30, {pkiFile("ca.der"), pkiFile("root.der")});
    for (const Blob& damaged : {unhex("3000"), unhex("0102"), tlv(0x30, {pkiFile("root.der")}),
                                tlv(0x30, {pkiFile("bob-sign.der"), pkiFile("root.der")})}) {
        base.write("CAPUBS/cn=VeltrimTestCA.cpb", damaged);
        EXPECT_EQ(verify(VRCK_VerifyCertificateV, alice, VRCK_MODE_VALIDITY), 0u)
            << context.detail();
        EXPECT_EQ(readFile(bundlePath), good);
    }

    // The configured files are to blame now.
    base.write("root.der", pkiFile("bob-sign.der"));
    base.write("CAPUBS/cn=VeltrimTestCA.cpb", unhex("3000"));
    EXPECT_EQ(verify(VRCK_VerifyCertificateV, alice, VRCK_MODE_VALIDITY), VRPK_E_CHAIN);
    EXPECT_EQ(context.message(), kChainError);
    base.write("ca.der", pkiFile("expired.der"));
    EXPECT_EQ(verify(VRCK_VerifyCertificateV, alice, VRCK_MODE_VALIDITY), VRPK_E_CERT_EXPIRED);
}

// The example of docs/validation.md, with its folder here.
TEST_F(ConfiguredChain, WorksWithTheDocumentedConfiguration) {
    const std::string doc(asText(readFile(testsPath("../docs/validation.md"))));
    const size_t start = doc.find("```ini\n") + 7;
    std::string conf = doc.substr(start, doc.find("```", start) - start);
    for (size_t at; (at = conf.find("/var/lib/npki")) != std::string::npos;) {
        conf.replace(at, 13, base.path());
    }
    base.write("Certinfo.conf", conf);
    base.write("ca.crl", pkiFile("ca.crl"));
    EXPECT_EQ(verify(VRCK_VerifyCertificateV, pkiFile("alice-sign.der"), VRCK_MODE_CRL), 0u)
        << context.detail();
    EXPECT_EQ(verify(VRCK_VerifyCertificateV, pkiFile("revoked.der"), VRCK_MODE_CRL),
              VRPK_E_REVOKED_KEY_COMPROMISE);
}

TEST_F(ConfiguredChain, NeedsItsConfiguration) {
    const Blob alice = pkiFile("alice-sign.der");
    const struct {
        const char* what;
        std::string keys;
        uint32_t fresh;
        uint32_t cached;
    } cases[] = {
        {"no depth", "", VRPK_E_CA_CONFIGURATION, VRPK_E_CONF_VALUE},
        {"a depth too large", "CERTDEPTH=7", VRPK_E_CA_CONFIGURATION, VRPK_E_INVALID_PARAMETER},
        {"a depth that is no number", "CERTDEPTH=two", VRPK_E_CA_CONFIGURATION,
         VRPK_E_INVALID_PARAMETER},
        {"a negative depth", "CERTDEPTH=-2", VRPK_E_CA_CONFIGURATION, VRPK_E_INVALID_PARAMETER},
        {"no CRL path", "CERTDEPTH=2", VRPK_E_CRL_DOWNLOAD, VRPK_E_CONF_VALUE},
    };
    for (const auto& [what, keys, fresh, cached] : cases) {
        configure(keys);
        EXPECT_EQ(verify(VRCK_VerifyCertificate, alice, VRCK_MODE_CRL), fresh) << what;
        EXPECT_EQ(verify(VRCK_VerifyCertificateV, alice, VRCK_MODE_CRL), cached) << what;
    }
    std::remove(base.path("Certinfo.conf").c_str());
    EXPECT_EQ(verify(VRCK_VerifyCertificate, alice, VRCK_MODE_VALIDITY), VRPK_E_CA_CONFIGURATION);
    EXPECT_EQ(context.message(), kNoCrl);
    EXPECT_EQ(verify(VRCK_VerifyCertificateV, alice, VRCK_MODE_VALIDITY), VRPK_E_CONF_FILE);
}

TEST_F(ConfiguredChain, TakesOnlyHttpDistributionPoints) {
    for (auto* verifier : {VRCK_VerifyCertificate, VRCK_VerifyCertificateV}) {
        EXPECT_EQ(verify(verifier, pkiFile("root.der"), 0), VRPK_E_INVALID_PARAMETER);
        EXPECT_EQ(verify(verifier, withDistributionPoint("no-url"), 0), VRPK_E_BAD_LOCATION);
    }
    EXPECT_EQ(verify(VRCK_VerifyCertificate, withDistributionPoint("ftp://ca.example/ca.crl"), 0),
              VRPK_E_FTP_DISTRIBUTION_POINT);
    EXPECT_EQ(context.message(), "The certifiacate is the invalid CRLDP.!!");
    EXPECT_EQ(verify(VRCK_VerifyCertificate,
                     withDistributionPoint("ldap://dir.example/cn=VeltrimTestCA"), 0),
              VRPK_E_NO_BUNDLE);
}

}  // namespace
}  // namespace vrpki::test
