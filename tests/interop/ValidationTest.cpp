/*
 * Checks the certificate verifiers of the library against keys, certificates and CRLs that the
 * openssl command makes during the run. The fixture builds a root, a CA and a user for a test,
 * writes a Certinfo.conf that points at them, and runs a local HTTP server for the CRL. Tests then
 * bend one thing, by revoking, by editing a Draft and signing it again, or by rewriting the
 * configuration, and compare the codes and messages of the verifiers. The openssl directory is the
 * shared state: the index, the cached CRL and the configuration files carry over from one step to
 * the next within a test, so the order of the steps matters.
 */
#include <ctime>
#include <fstream>

#include "interop/openssl.h"
#include "support/Draft.h"
#include "support/HttpServer.h"
#include "support/api.h"
#include "support/chains.h"
#include "support/clock.h"

namespace vrpki::test {
namespace {

// The text stops in the middle of the last line on purpose: the constructor appends the URL of the
// CRL and a newline, and then the other profiles. A line added after URI: would break that
// joining. The [issuing] section also makes the CRLs, with ca.key as their signer.
constexpr const char* kOpenSslConfiguration = R"(
[ca]
default_ca = issuing
[issuing]
database = index
certificate = ca.pem
private_key = ca.key
default_md = sha256
default_crl_days = 1
crl_extensions = list
[list]
authorityKeyIdentifier = keyid
[root]
subjectKeyIdentifier = hash
keyUsage = critical, keyCertSign, cRLSign
basicConstraints = critical, CA:TRUE
[subordinate]
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid, issuer:always
keyUsage = critical, keyCertSign, cRLSign
basicConstraints = critical, CA:TRUE, pathlen:0
[user]
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid, issuer:always
keyUsage = critical, digitalSignature, nonRepudiation
crlDistributionPoints = URI:)";

// Certificates that say nothing of being a CA, or deny it, a user of the government PKI, and a root
// that anyone could make.
constexpr const char* kOtherProfiles = R"(
[plain]
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid, issuer:always
[denied]
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid, issuer:always
keyUsage = keyCertSign
basicConstraints = CA:FALSE
[government]
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid, issuer:always
keyUsage = critical, digitalSignature, nonRepudiation
basicConstraints = CA:FALSE
certificatePolicies = 1.2.410.100001.2.1
crlDistributionPoints = URI:%s
[selfMade]
subjectKeyIdentifier = hash
keyUsage = critical, keyCertSign, cRLSign
basicConstraints = critical, CA:TRUE
crlDistributionPoints = URI:%s
[stamper]
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid, issuer:always
keyUsage = critical, digitalSignature, nonRepudiation
extendedKeyUsage = timeStamping
crlDistributionPoints = URI:%s
[wideCa]
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid, issuer:always
keyUsage = critical, keyCertSign, cRLSign
basicConstraints = critical, CA:TRUE, pathlen:1
[plainUser]
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid, issuer:always
crlDistributionPoints = URI:%s
)";

// Twelve digits of UTC, so many seconds from now.
std::string utcFromNow(int64_t seconds) {
    // std::gmtime gives UTC whatever the TZ variable says, so the tests that change the zone still
    // get true times here. The twelve digits and the terminator fit in the 16 bytes.
    const std::time_t moment = std::time(nullptr) + seconds;
    char text[16];
    std::strftime(text, sizeof text, "%y%m%d%H%M%S", std::gmtime(&moment));
    return text;
}

std::string withUrl(std::string text, const std::string& url) {
    // The search starts from the beginning after each replacement, so it ends because the text put
    // in holds no "%s" itself. A url with "%s" in it would keep the loop going for good.
    for (size_t at; (at = text.find("%s")) != std::string::npos;) text.replace(at, 2, url);
    return text;
}

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

// Three levels that openssl makes at this moment, so a clock read in the wrong zone fails.
class OpenSslPki : public testing::Test {
protected:
    // Runs anew for each test, after the members are built. The order counts: the profiles must be
    // on disk before issue() reads them, the index must exist, if empty, before openssl can revoke
    // or make a CRL, and each signer must be issued before what it signs.
    OpenSslPki() {
        const std::string crlUrl = server.url("/ca.crl");
        openssl.write("pki.cnf",
                      kOpenSslConfiguration + crlUrl + "\n" + withUrl(kOtherProfiles, crlUrl));
        openssl.write("index", "");
        root = issue("root", "root", "-key root.key");
        ca = issue("ca", "subordinate", "-CA root.pem -CAkey root.key");
        user = issue("user", "user", "-CA ca.pem -CAkey ca.key");
        // The section is found by the common name of the issuer, so [cn=ca] serves the user and
        // whatever else a CA named "ca" signs. CA01 is the direct issuer and CA02 the root above
        // it. USER_CRL_PATH stands last, which lets a test cut it off with one substr.
        openssl.write("Certinfo.conf",
                      "[cn=ca]\nCERTDEPTH=2\nCA01_DN=-\nCA01_URL=-\nCA02_DN=-\nCA02_URL=-\n"
                      "CA01_PATH=" +
                          openssl.write("ca.der", ca) +
                          "\nCA02_PATH=" + openssl.write("root.der", root) +
                          "\nUSER_CRL_PATH=" + openssl.path("cached.crl") + "\n");
    }

    // Makes a new key and certificate and returns the certificate in DER, leaving name.key and
    // name.pem behind so that later calls can name them as signer. A self-signed one passes its
    // own key, which the first command has just written. The common name defaults to the file
    // name; giving "ca" for the file "other" makes a second CA with the same subject but a
    // different key.
    Blob issue(const std::string& name, const std::string& profile, const std::string& signer,
               const std::string& commonName = "") {
        openssl.run("req -new -newkey rsa:2048 -noenc -keyout " + name +
                    ".key -subj /C=KR/O=Example/CN=" + (commonName.empty() ? name : commonName) +
                    " -out request");
        openssl.run("x509 -req -in request -days 1 -extfile pki.cnf -extensions " + profile + " " +
                    signer + " -out " + name + ".pem");
        return openssl.run("x509 -outform DER -in " + name + ".pem");
    }

    // The draft with a signature that openssl makes with the key of that name.
    Blob signedAs(const std::string& key, const Draft& draft) {
        // Nothing ties the key to the issuer named in the draft. Signing with "ca" gives a genuine
        // certificate or CRL with edited contents, and signing with "root" or "user" gives a
        // forgery whose names still look right.
        openssl.write("tbs", draft.toBeSigned());
        return draft.withSignature(openssl.run("dgst -sha256 -sign " + key + ".key tbs"));
    }

    // A CRL that openssl makes, in DER, with the CRL extensions of that section.
    Blob newCrl(const std::string& extensions = "list") {
        // Lists what the index holds at this moment, so a revocation must be run before this call
        // to appear. It leaves crl.pem behind as well, which the comparison with openssl verify
        // reads.
        openssl.run("ca -config pki.cnf -gencrl -crlexts " + extensions + " -out crl.pem");
        return openssl.run("crl -outform DER -in crl.pem");
    }

    // What the three verifiers that read a CRL say under a new one.
    std::vector<uint32_t> verdicts() {
        // Emptying the cache matters when this is called twice in a test. The verifier that keeps
        // a CRL would otherwise go on using the one from before the revocation, since that is
        // still in date and well signed.
        const Blob crl = newCrl();
        server.serve("/ca.crl", crl);
        openssl.write("cached.crl", "");
        return verdicts(user, crl);
    }

    // The same for a certificate under the real CA, with the CRL served and given.
    std::vector<uint32_t> verdicts(const Blob& cert, const Blob& crl) {
        // The results come in a fixed order that ElementsAre relies on: the two verifiers that
        // take their chain from Certinfo.conf, then the one given the chain outright. Braces make
        // the calls run left to right, so a message read afterwards follows the given chain. The
        // cached CRL is left as it is; a caller that changes the CRL between calls empties the
        // cache first.
        server.serve("/ca.crl", crl);
        return {VRCK_VerifyCertificate(context, cert.data(), lengthOf(cert), VRCK_MODE_CRL),
                VRCK_VerifyCertificateV(context, cert.data(), lengthOf(cert), VRCK_MODE_CRL),
                verifyGiven({cert, ca, root}, crl, VRCK_MODE_CRL)};
    }

    // The revocation date of the entry, if one is found, ends up in the shared date member, where
    // the tests read it after the call.
    uint32_t verifyGiven(const std::vector<Blob>& certs, const Blob& crl, int32_t mode) {
        return verifyGivenChain(context, certs, crl, mode, date);
    }

    // Uses no CRL and returns the code of the failing link itself, such as -60105, where the given
    // chain answers VRPK_E_CHAIN and keeps that number for the detail text.
    uint32_t verifyUnder(const Blob& cert, const Blob& bundle) {
        return VRCK_VerifyCertificateWithCapubs(context, cert.data(), lengthOf(cert),
                                                VRCK_MODE_VALIDITY, bundle.data(),
                                                lengthOf(bundle));
    }

    // The order of these declarations is the order of construction: context takes its directory
    // from openssl.path(), so openssl has to come first.
    OpenSsl openssl;
    HttpServer server;
    Context context{openssl.path().c_str()};
    TextOutput date;
    Blob root;
    Blob ca;
    Blob user;
};

// The same user goes through both halves, so the entry that openssl adds to the index is what
// turns the verdict. The date is that of the run, hence the match on the century alone.
TEST_F(OpenSslPki, AUserIsTrustedUntilOpenSslRevokesIt) {
    const Blob bundle = tlv(0x30, {ca, root});
    EXPECT_EQ(VRCK_VerifyCertificateWithCapubs(context, user.data(), lengthOf(user), 0,
                                               bundle.data(), lengthOf(bundle)),
              0u);
    EXPECT_THAT(verdicts(), testing::Each(0u)) << context.detail();

    openssl.run("ca -config pki.cnf -revoke user.pem -crl_reason superseded");
    EXPECT_THAT(verdicts(), testing::Each(0x10000037u));
    EXPECT_THAT(context.message(), testing::HasSubstr("(superseded)[4][revocationDate : 20"));
}

// Run where the clock is hours away from Korean time, behind it and ahead of it.
TEST_F(OpenSslPki, EachVerifierFailsOnEachFaultOfTheUserCertificate) {
    // The stranger names "ca" as its issuer, just as the user does, but its signature and
    // authority key identifier belong to other.key. A verifier that links certificates by name
    // alone would accept it.
    const Blob other = issue("other", "subordinate", "-CA root.pem -CAkey root.key", "ca");
    const Blob stranger = issue("stranger", "user", "-CA other.pem -CAkey other.key");
    Blob badSignature = user;
    // Flips one bit in the last byte, which lies in the signature. The DER still parses and the
    // signed part is untouched, so the signature is the sole fault.
    badSignature.back() ^= 1;
    const struct {
        const char* what;
        Blob cert;
        uint32_t configured;  // the code of both verifiers that read Certinfo.conf
        uint32_t linkFault;   // the code of the link at fault
    } cases[] = {
        {"expired", signedAs("ca", Draft(user).setValidity(utcFromNow(-kDay), utcFromNow(-kHour))),
         VRPK_E_CERT_EXPIRED, uint32_t(-60105)},
        {"not yet valid",
         signedAs("ca", Draft(user).setValidity(utcFromNow(kHour), utcFromNow(kDay))),
         VRPK_E_CERT_NOT_YET_VALID, uint32_t(-60105)},
        {"another CA of the same name", stranger, VRPK_E_CHAIN, uint32_t(-60107)},
        {"a bad signature", badSignature, VRPK_E_CHAIN, uint32_t(-60112)},
    };
    const Blob crl = newCrl();
    const Blob bundle = tlv(0x30, {ca, root});
    // POSIX zones count westward, so "PST8" is 8 hours behind UTC and "<+14>-14" is 14 hours
    // ahead; Korean time is 9 ahead. The faults lie one hour from now to catch a mix-up: a clock
    // read 5 hours too late would take a certificate that starts in an hour for a valid one.
    for (const char* zone : {"PST8", "<+14>-14"}) {
        const TimeZone inZone(zone);
        for (const auto& [what, cert, configured, linkFault] : cases) {
            EXPECT_THAT(verdicts(cert, crl),
                        testing::ElementsAre(configured, configured, VRPK_E_CHAIN))
                << what << " in " << zone;
            EXPECT_EQ(verifyUnder(cert, bundle), linkFault) << what << " in " << zone;
        }
        // The sound certificate has to pass in the same zone, or the failures above could come
        // from the zone and not from the faults.
        EXPECT_THAT(verdicts(user, crl), testing::Each(0u)) << zone << context.detail();
    }
}

TEST_F(OpenSslPki, EachVerifierFailsOnACrlThatItCannotUse) {
    // The user is really revoked, with a reason that has a code of its own. The stale and the
    // early CRL both list the user, so getting the date codes instead shows that the CRL is judged
    // before its entries are looked up.
    openssl.run("ca -config pki.cnf -revoke user.pem -crl_reason keyCompromise");
    const Blob listing = newCrl();
    const Draft draft(listing);
    const struct {
        const char* what;
        Blob crl;
        uint32_t code;
    } cases[] = {
        {"stale",
         signedAs("ca", Draft(listing)
                            .set(Draft::kThisUpdate, timeValue(utcFromNow(-2 * kDay)))
                            .set(Draft::kNextUpdate, timeValue(utcFromNow(-kHour)))),
         VRPK_E_CRL_EXPIRED},
        {"not yet issued",
         signedAs("ca", Draft(listing)
                            .set(Draft::kThisUpdate, timeValue(utcFromNow(kHour)))
                            .set(Draft::kNextUpdate, timeValue(utcFromNow(kDay)))),
         VRPK_E_CRL_NOT_YET_VALID},
        {"forged, listing nobody",
         signedAs("root", Draft(listing).set(Draft::kEntries, tlv(0x30, {crlEntry("01")}))),
         VRPK_E_REVOKED},
    };
    for (const char* zone : {"PST8", "<+14>-14"}) {
        const TimeZone inZone(zone);
        for (const auto& [what, crl, code] : cases) {
            // Each case needs an empty cache, so that the verifier that keeps a CRL judges the one
            // served now and not one left from the case before.
            openssl.write("cached.crl", "");
            EXPECT_THAT(verdicts(user, crl), testing::Each(code)) << what << " in " << zone;
        }
        // Reads the message of the last case, the forged CRL, so that row has to stay at the end
        // of the table.
        EXPECT_THAT(context.message(),
                    testing::StartsWith("인증서가 폐지되었습니다.(UNSPECIFIED)[-602"_cp949));
    }
}

// The user is not listed in any of these CRLs, and none but the users' CRL can tell that it is not
// revoked. openssl verify agrees on all but the delta CRL, which it takes for a complete one unless
// it is asked to use deltas, and the issuingDistributionPoints that cannot be read whole.
TEST_F(OpenSslPki, EachVerifierRefusesACrlThatDoesNotCoverTheCertificate) {
    // Puts an entry in the CRL that is not the user's, so the list has content and yet says
    // nothing against the user.
    openssl.run("ca -config pki.cnf -revoke ca.pem");
    const std::string configuration(asText(openssl.read("pki.cnf")));
    // Returns the end of one section and the start of the next: the extension line closes
    // [partial], and [point] follows with the option. It works because the extensions are the last
    // thing written to pki.cnf.
    const auto point = [](const std::string& option) {
        return "issuingDistributionPoint = critical, @point\n[point]\n" + option;
    };
    // A fault of 0 means that the CRL is accepted. The two rows in raw DER spell out a repeated
    // field and an unknown one, which the named options cannot express.
    const struct {
        const char* what;
        std::string extensions;  // the lines of the section of CRL extensions
        int fault;
        bool openSslTrusts;
    } cases[] = {
        {"a delta CRL", "2.5.29.27 = critical, ASN1:INTEGER:1", -60222, true},
        {"a critical CRL number", "2.5.29.20 = critical, ASN1:INTEGER:1", -60227, false},
        {"a critical extension unknown", "1.2.410.999999.9 = critical, ASN1:NULL", -60227, false},
        {"CAs only", point("onlyCA = TRUE"), -60223, false},
        {"users only", point("onlyuser = TRUE"), 0, true},
        {"attribute certificates only", point("onlyAA = TRUE"), -60223, false},
        {"some reasons", point("onlysomereasons = keyCompromise, CACompromise"), -60224, false},
        {"indirect", point("indirectCRL = TRUE"), -60225, false},
        {"users only, then not", "issuingDistributionPoint = critical, DER:30:06:81:01:ff:81:01:00",
         -60208, true},
        {"users only, with a field [6]",
         "issuingDistributionPoint = critical, DER:30:06:81:01:ff:86:01:ff", -60208, true},
    };
    // Checks the CRL of the user alone, as -crl_check does, and reads the crl.pem that newCrl has
    // just left. The output goes to a file so that a mismatch can show it.
    const std::string verify = "cd " + openssl.path() +
                               " && openssl verify -crl_check -CAfile root.pem -untrusted ca.pem "
                               "-CRLfile crl.pem user.pem >out 2>&1";
    for (const auto& [what, extensions, fault, openSslTrusts] : cases) {
        // Starts from the saved configuration each time, so the [partial] and [point] sections of
        // earlier cases do not pile up.
        openssl.write("pki.cnf", configuration + "[partial]\n" + extensions + "\n");
        const Blob crl = newCrl("partial");
        openssl.write("cached.crl", "");
        if (fault == 0) {
            EXPECT_THAT(verdicts(user, crl), testing::Each(0u)) << what << context.detail();
        } else {
            // A CRL that cannot answer for the user counts as a revocation: the code is
            // VRPK_E_REVOKED though no entry names the user. The number in brackets tells why, and
            // the message has no revocationDate because there is no entry to take it from.
            EXPECT_THAT(verdicts(user, crl), testing::Each(VRPK_E_REVOKED)) << what;
            EXPECT_EQ(context.message(),
                      std::string("인증서가 폐지되었습니다.(UNSPECIFIED)["_cp949) +
                          std::to_string(fault) + "]")
                << what;
        }
        EXPECT_EQ(std::system(verify.c_str()) == 0, openSslTrusts)
            << what << ": " << asText(openssl.read("out"));
    }
}

TEST_F(OpenSslPki, ReportsEachReasonWithTheDate) {
    // A CRL that revokes nothing has no list of entries. Revoking ca.pem puts one there, which the
    // cases then replace with an entry for the user.
    openssl.run("ca -config pki.cnf -revoke ca.pem");
    const Draft listing(newCrl());
    BytesOutput serial;
    // The entry must carry the very serial that openssl gave the user, or the lookup would find
    // nothing and the verdict would be 0.
    ASSERT_EQ(VRPK_GetCertSerialFromCert(context, user.data(), lengthOf(user), &serial.data,
                                         &serial.length),
              0u);
    const std::string revoked = "인증서가 폐지되었습니다."_cp949.data();
    // An entry without a reason and one with reason 0 read alike, as [-1]. Reasons 7 and 8 share a
    // code and a name, and differ in the number alone.
    const struct {
        std::vector<Blob> extensions;
        uint32_t code;
        std::string message;
    } cases[] = {
        {{}, VRPK_E_REVOKED, revoked + "(unspecified)[-1]"},
        {{reasonCode(0)}, VRPK_E_REVOKED, revoked + "(unspecified)[-1]"},
        {{reasonCode(1)}, VRPK_E_REVOKED_KEY_COMPROMISE, revoked + "(keyCompromise)[1]"},
        {{reasonCode(2)}, VRPK_E_REVOKED_CA_COMPROMISE, revoked + "(cACompromise)[2]"},
        {{reasonCode(3)}, VRPK_E_REVOKED_AFFILIATION_CHANGED, revoked + "(affiliationChanged)[3]"},
        {{reasonCode(4)}, VRPK_E_REVOKED_SUPERSEDED, revoked + "(superseded)[4]"},
        {{reasonCode(5)},
         VRPK_E_REVOKED_CESSATION_OF_OPERATION,
         revoked + "(cessationOfOperation)[5]"},
        {{reasonCode(6)},
         VRPK_E_REVOKED_CERTIFICATE_HOLD,
         "인증서가 폐지(효력정지)되었습니다.(cetificateHold)[6]"_cp949.data()},
        {{reasonCode(7)}, VRPK_E_REVOKED_REMOVE_FROM_CRL, revoked + "(removeFromCRL)[7]"},
        {{reasonCode(8)}, VRPK_E_REVOKED_REMOVE_FROM_CRL, revoked + "(removeFromCRL)[8]"},
        {{reasonCode(9)}, VRPK_E_REVOKED_PRIVILEGE_WITHDRAWN, revoked + "(privilegeWithdrawn)[9]"},
        {{reasonCode(10)}, VRPK_E_REVOKED_AA_COMPROMISE, revoked + "(aACompromise)[10]"},
    };
    for (const auto& [extensions, code, message] : cases) {
        const Blob crl = signedAs(
            "ca", Draft(listing).set(Draft::kEntries,
                                     tlv(0x30, {crlEntry(hex(serial.bytes()), extensions)})));
        // The date is expected in Korean time: 09:00:00 is midnight UTC of the same day.
        EXPECT_EQ(verifyGiven({user, ca, root}, crl, VRCK_MODE_CRL), code) << message;
        EXPECT_EQ(context.message(), message + "[revocationDate : 2023.01.01 09:00:00]");
        EXPECT_EQ(date.text(), "2023.01.01 09:00:00");
    }
}

// The date of an entry is shown in Korean time, whose year may already be 2050.
TEST_F(OpenSslPki, ShowsARevocationDateInItsCentury) {
    openssl.run("ca -config pki.cnf -revoke ca.pem");
    BytesOutput serial;
    ASSERT_EQ(VRPK_GetCertSerialFromCert(context, user.data(), lengthOf(user), &serial.data,
                                         &serial.length),
              0u);
    // The entry is built by hand to choose its date. 491231200000 is 20:00 UTC on 31 December
    // 2049, and nine hours more make 05:00 on 1 January 2050. The century has to be settled before
    // the shift, because a two-digit year of 50 stands for 1950 in a certificate.
    const Blob entry = tlv(0x30, {tlv(0x02, {serial.bytes()}), timeValue("491231200000")});
    const Blob crl = signedAs("ca", Draft(newCrl()).set(Draft::kEntries, tlv(0x30, {entry})));
    EXPECT_EQ(verifyGiven({user, ca, root}, crl, VRCK_MODE_CRL), VRPK_E_REVOKED);
    EXPECT_THAT(context.message(), testing::EndsWith("[revocationDate : 2050.01.01 05:00:00]"));
    EXPECT_EQ(date.text(), "2050.01.01 05:00:00");
}

// Mode 4 looks the CA up in the root's CRL, the first of the array.
TEST_F(OpenSslPki, LooksTheCaUpInTheRootsList) {
    // The root gets a section and an index of its own, so that what it revokes stays apart from
    // the entries of the CA.
    openssl.write("root.cnf", std::string(asText(openssl.read("pki.cnf"))) +
                                  "[byRoot]\ndatabase = rootIndex\ncertificate = root.pem\n"
                                  "private_key = root.key\ndefault_md = sha256\n"
                                  "default_crl_days = 1\ncrl_extensions = list\n");
    openssl.write("rootIndex", "");
    const std::string byRoot = "ca -config root.cnf -name byRoot ";
    openssl.run(byRoot + "-gencrl -out root.crl");
    const Blob clean = openssl.run("crl -outform DER -in root.crl");
    EXPECT_EQ(verifyGiven({user, ca, root}, clean, VRCK_MODE_ARL), 0u) << context.detail();

    // The first CRL was made before this step and passed, so the new entry for ca.pem is the one
    // difference between the two lists.
    openssl.run(byRoot + "-revoke ca.pem -crl_reason CACompromise");
    openssl.run(byRoot + "-gencrl -out root.crl");
    const Blob listing = openssl.run("crl -outform DER -in root.crl");
    EXPECT_EQ(verifyGiven({user, ca, root}, listing, VRCK_MODE_ARL), VRPK_E_REVOKED_CA_COMPROMISE);
    // With the mode for the user's CRL, the same list is refused because the root issued it and
    // not the CA. The plain code, without the reason of the entry, shows that it was not searched
    // for the CA.
    EXPECT_EQ(verifyGiven({user, ca, root}, listing, VRCK_MODE_CRL), VRPK_E_REVOKED)
        << "the root's list is not the CA's";
}

// Three issuers that are no CA: two whose certificates are silent on it, one of them right under
// the root, and one that has keyCertSign but says CA:FALSE. The signatures down to each victim are
// genuine, so the lack of CA standing is what must break the chain.
TEST_F(OpenSslPki, AnEndEntityIsNoIssuerInAChainFromOutside) {
    const Blob silent = issue("silent", "plain", "-CA ca.pem -CAkey ca.key");
    const Blob denied = issue("denied", "denied", "-CA ca.pem -CAkey ca.key");
    const Blob silentOfRoot = issue("silentOfRoot", "plain", "-CA root.pem -CAkey root.key");
    const Blob victim = issue("victim", "plainUser", "-CA silent.pem -CAkey silent.key");
    const Blob deniedVictim =
        issue("deniedVictim", "plainUser", "-CA denied.pem -CAkey denied.key");
    const Blob rootVictim =
        issue("rootVictim", "plainUser", "-CA silentOfRoot.pem -CAkey silentOfRoot.key");
    const Blob crl = newCrl();

    EXPECT_EQ(verifyGiven({victim, silent, ca, root}, crl, VRCK_MODE_VALIDITY), VRPK_E_CHAIN);
    EXPECT_THAT(
        context.detail(),
        testing::HasSubstr("(E_LIB_CtCertificate_VerifyExBasicConstraints_Failed[ -60111 ]"));
    EXPECT_EQ(verifyGiven({deniedVictim, denied, ca, root}, crl, VRCK_MODE_VALIDITY), VRPK_E_CHAIN);
    EXPECT_EQ(verifyUnder(rootVictim, tlv(0x30, {silentOfRoot, root})), uint32_t(-60111));

    // The silent certificate passes as the end of a chain, so it was refused above for its place
    // as an issuer and not for itself.
    EXPECT_EQ(verifyGiven({silent, ca, root}, crl, VRCK_MODE_CRL), 0u) << "a user it is";
}

TEST_F(OpenSslPki, AGovernmentCertificateIsHeldToSignaturesAndValidity) {
    const Blob citizen = issue("citizen", "government", "-CA ca.pem -CAkey ca.key");
    server.serve("/ca.crl", newCrl());
    EXPECT_EQ(VRCK_VerifyCertificate(context, citizen.data(), lengthOf(citizen), VRCK_MODE_CRL), 0u)
        << context.detail();
    // Replaces the policy and signs again with the CA's key. The signature holds, so the refusal
    // by type comes from the policy, the one thing that changed.
    const Blob policy = tlv(0x30, {tlv(0x30, {tlv(0x06, {unhex("2a831a8b8e3f0101")})})});
    const Blob resident = signedAs("ca", Draft(citizen).setExtension(Draft::kPolicies, policy));
    EXPECT_EQ(VRCK_VerifyCertificate(context, resident.data(), lengthOf(resident), 0), VRPK_E_CHAIN)
        << "the same certificate outside the government PKI";
    EXPECT_THAT(context.detail(), testing::HasSubstr("INVALID_checkCertType[ -60101 ]"));

    // Both are signed with the user's key. The second has two faults, and either may be reported
    // first, so its fault is left empty and any code but 0 will do.
    const struct {
        const char* what;
        Blob cert;
        std::string fault;
    } forgeries[] = {
        {"signed by another", signedAs("user", Draft(citizen)), "VerifySignature_Failed[ -60112 ]"},
        {"out of date",
         signedAs("user", Draft(citizen).setValidity(utcFromNow(-kDay), utcFromNow(-kHour))), ""},
    };
    for (const auto& [what, cert, fault] : forgeries) {
        const uint32_t code = VRCK_VerifyCertificate(context, cert.data(), lengthOf(cert), 0);
        EXPECT_NE(code, 0u) << what;
        if (!fault.empty()) {
            EXPECT_EQ(code, VRPK_E_CHAIN) << what;
            EXPECT_THAT(context.detail(), testing::HasSubstr(fault)) << what;
        }
    }

    // A CA out of date breaks the chain too.
    openssl.write("ca.der",
                  signedAs("root", Draft(ca).setValidity(utcFromNow(-kDay), utcFromNow(-kHour))));
    // The CA on disk keeps its name and key and has a genuine root signature, so the citizen's
    // link still holds and the dates of the CA are the one thing wrong.
    EXPECT_EQ(VRCK_VerifyCertificate(context, citizen.data(), lengthOf(citizen), 0),
              VRPK_E_CERT_EXPIRED);
}

TEST_F(OpenSslPki, TheCachedCrlIsRenewedWhenItCannotBeUsed) {
    openssl.run("ca -config pki.cnf -revoke user.pem -crl_reason superseded");
    // Two questions cross here: who signed, and whether the user is listed. The two signed by the
    // root carry the CA's name but fail its key; goodClean is genuine and lists another serial.
    const Blob listing = newCrl();
    const Blob forgedClean =
        signedAs("root", Draft(listing).set(Draft::kEntries, tlv(0x30, {crlEntry("01")})));
    const Blob forgedListing = signedAs("root", Draft(listing));
    const Blob goodClean =
        signedAs("ca", Draft(listing).set(Draft::kEntries, tlv(0x30, {crlEntry("01")})));

    // The server has the truth, and the cache a forgery that is in date.
    const auto verify = [&](const Blob& cached, const Blob& served) {
        openssl.write("cached.crl", cached);
        server.serve("/ca.crl", served);
        // Drops the requests seen so far, so that a check after the call counts those of this
        // verification alone.
        server.takeRequests();
        return VRCK_VerifyCertificateV(context, user.data(), lengthOf(user), VRCK_MODE_CRL);
    };
    // The cached forgery would clear the user. The verdict must come from the served list, and the
    // file must then hold that list byte for byte.
    EXPECT_EQ(verify(forgedClean, listing), VRPK_E_REVOKED_SUPERSEDED);
    EXPECT_EQ(openssl.read("cached.crl"), listing);
    EXPECT_EQ(verify(forgedListing, goodClean), 0u) << context.detail();
    EXPECT_EQ(openssl.read("cached.crl"), goodClean);

    // Cache and server disagree on purpose. The verdict follows the cache, and the empty request
    // log confirms that the server was not asked; the next call proves the same the other way
    // round.
    EXPECT_EQ(verify(goodClean, listing), 0u) << "a usable cache is not renewed";
    EXPECT_THAT(server.takeRequests(), testing::IsEmpty());
    EXPECT_EQ(verify(listing, goodClean), VRPK_E_REVOKED_SUPERSEDED);
    EXPECT_THAT(server.takeRequests(), testing::IsEmpty());
    // The renewed CRL is as bad as the cached one. The verifier has to give up after that and
    // count the user as revoked, not ask again.
    EXPECT_EQ(verify(forgedClean, forgedClean), VRPK_E_REVOKED) << "renewed once only";
    EXPECT_EQ(verify({0x30, 0x01, 0x00}, goodClean), 0u) << "damaged";
    EXPECT_EQ(openssl.read("cached.crl"), goodClean);
}

TEST_F(OpenSslPki, TheConfiguredVerifiersSayWhatIsMissing) {
    // No CRL has been cached at this point, so both verifiers depend on the download. They report
    // its failure with different codes.
    server.withdraw("/ca.crl");
    EXPECT_EQ(VRCK_VerifyCertificate(context, user.data(), lengthOf(user), VRCK_MODE_CRL),
              VRPK_E_CRL_DOWNLOAD);
    EXPECT_EQ(VRCK_VerifyCertificateV(context, user.data(), lengthOf(user), VRCK_MODE_CRL),
              uint32_t(-1));
    EXPECT_EQ(context.message(), std::string("인증서 폐기목록 획득에 실패했습니다.("_cp949) +
                                     server.url("/ca.crl") + ")");

    const std::string conf(asText(openssl.read("Certinfo.conf")));
    server.serve("/ca.crl", newCrl());
    // Cuts the configuration before its last key and points it into a directory that does not
    // exist. The CRL can be fetched, but there is nowhere to write it.
    openssl.write("Certinfo.conf", conf.substr(0, conf.find("USER_CRL_PATH")) +
                                       "USER_CRL_PATH=" + openssl.path("no/such.crl"));
    EXPECT_EQ(VRCK_VerifyCertificateV(context, user.data(), lengthOf(user), VRCK_MODE_CRL),
              VRPK_E_FILE_ACCESS)
        << "the CRL cannot be kept";
    openssl.write("Certinfo.conf", conf.substr(0, conf.find("USER_CRL_PATH")));
    EXPECT_EQ(VRCK_VerifyCertificateV(context, user.data(), lengthOf(user), VRCK_MODE_CRL),
              VRPK_E_CONF_VALUE);
    // Swaps the first line, the name of the section, and keeps the rest. The paths are still
    // right, yet no section matches the user's issuer.
    openssl.write("Certinfo.conf", "[cn=another]\n" + conf.substr(conf.find('\n')));
    EXPECT_EQ(VRCK_VerifyCertificate(context, user.data(), lengthOf(user), VRCK_MODE_CRL),
              VRPK_E_CA_CONFIGURATION);
    EXPECT_EQ(VRCK_VerifyCertificateV(context, user.data(), lengthOf(user), VRCK_MODE_CRL),
              VRPK_E_CONF_SECTION);
}

// The verifier of the NPKI profile types certificates by their extensions, the other by names.
TEST_F(OpenSslPki, TypesFollowTheProfile) {
    // Its one difference from the ordinary user profile is an extended key usage for time
    // stamping.
    const Blob stamper = issue("stamper", "stamper", "-CA ca.pem -CAkey ca.key");
    server.serve("/ca.crl", newCrl());
    EXPECT_EQ(VRCK_VerifyCertificate(context, stamper.data(), lengthOf(stamper), 0), VRPK_E_CHAIN);
    EXPECT_THAT(context.detail(), testing::HasSubstr("INVALID_checkCertType[ -60101 ]"));
    EXPECT_EQ(VRCK_VerifyCertificateV(context, stamper.data(), lengthOf(stamper), VRCK_MODE_CRL),
              0u)
        << context.detail();

    // This CA has a path length of 1 where the ordinary one has 0. It is named "ca" so that user2
    // leads to the same section, whose ca.der is then replaced by it. The served CRL is signed
    // with ca.key and not wide.key, so these calls ask for no CRL.
    const Blob wide = issue("wide", "wideCa", "-CA root.pem -CAkey root.key", "ca");
    const Blob user2 = issue("user2", "user", "-CA wide.pem -CAkey wide.key");
    openssl.write("ca.der", wide);
    EXPECT_EQ(VRCK_VerifyCertificate(context, user2.data(), lengthOf(user2), 0), VRPK_E_CHAIN);
    EXPECT_THAT(context.detail(), testing::HasSubstr("INVALID_checkCertType[ -60101 ]"));
    EXPECT_EQ(VRCK_VerifyCertificateV(context, user2.data(), lengthOf(user2), 0), 0u)
        << context.detail();
}

// A section that names no CA vouches for nobody, least of all for one who signs himself.
TEST_F(OpenSslPki, ASectionWithoutCasTrustsNoSelfSignedCertificate) {
    // The certificate is its own issuer, so its own name selects the section. With a depth of 0
    // that section offers no CA to check it against, and the two verifiers refuse with different
    // codes.
    const Blob lone = issue("lone", "selfMade", "-key lone.key");
    openssl.write("Certinfo.conf",
                  "[cn=lone]\nCERTDEPTH=0\nUSER_CRL_PATH=" + openssl.path("cached.crl") + "\n");
    // The explicit int32_t gives both values one type, which the braced list of a range loop
    // needs.
    for (const int32_t mode : {int32_t{VRCK_MODE_CHAIN_ONLY}, int32_t{VRCK_MODE_VALIDITY}}) {
        EXPECT_EQ(VRCK_VerifyCertificate(context, lone.data(), lengthOf(lone), mode),
                  VRPK_E_CA_CONFIGURATION);
        EXPECT_EQ(VRCK_VerifyCertificateV(context, lone.data(), lengthOf(lone), mode),
                  VRPK_E_EMPTY_BUNDLE);
    }
}

// CA 1 comes over plain HTTP when its file is missing; CA 2 must have signed it.
TEST_F(OpenSslPki, ADownloadedCaIsKeptOnlyWhenTheNextOneSignedIt) {
    const std::string conf(asText(openssl.read("Certinfo.conf")));
    const std::string missing = openssl.path("missing-ca.der");
    std::string edited = conf;
    // The 10 is the length of "CA01_URL=-". The next line searches for the full local path, so the
    // "/ca.der" at the end of the new URL is not mistaken for it.
    edited.replace(edited.find("CA01_URL=-"), 10, "CA01_URL=" + server.url("/ca.der"));
    edited.replace(edited.find(openssl.path("ca.der")), openssl.path("ca.der").size(), missing);
    openssl.write("Certinfo.conf", edited);
    const Blob selfSigned = issue("fake", "root", "-key fake.key", "ca");

    // One has the right name but signed itself, one was signed by the CA and not by the root, and
    // one is an empty sequence. The stream tests false when the file cannot be opened, which shows
    // that nothing was written.
    for (const Blob& forgery : {selfSigned, user, Blob{0x30, 0x00}}) {
        server.serve("/ca.der", forgery);
        EXPECT_EQ(VRCK_VerifyCertificateV(context, user.data(), lengthOf(user), 0),
                  VRPK_E_CA_REFUSED);
        EXPECT_FALSE(std::ifstream(missing)) << "not kept";
    }
    // The file is still absent after the refusals, so this call downloads again. The real CA,
    // signed by the root, is accepted and stored unchanged.
    server.serve("/ca.der", ca);
    EXPECT_EQ(VRCK_VerifyCertificateV(context, user.data(), lengthOf(user), 0), 0u)
        << context.detail();
    EXPECT_EQ(openssl.read("missing-ca.der"), ca);
}

}  // namespace
}  // namespace vrpki::test
