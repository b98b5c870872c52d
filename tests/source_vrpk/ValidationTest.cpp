/*
 * Exercises the certificate-checking exports from outside: validity periods and time conversion,
 * CRL reason codes, splitting of distribution point locations, and the bundles of CA certificates
 * that are read, built or written to disk. Inputs are stored PKI files, drafts with one field
 * replaced, or small DER values built by hand. A call gets its own Context or the fixture's, and
 * the tests compare the return code, the outputs and often the recorded message. Outputs are
 * preset to marker values, so a call that must leave them alone can be told from one that writes a
 * plausible result. The configured tests share a temporary base directory that has to exist before
 * the context is opened on it.
 */
#include <cstddef>
#include <ctime>
#include <fstream>
#include <functional>

#include "support/Draft.h"
#include "support/HttpServer.h"
#include "support/api.h"
#include "support/clock.h"
#include "support/testPki.h"

namespace vrpki::test {
namespace {

// Presets for outputs. No case here expects 99 as a reason, time or depth, or 7777 as a port, so
// finding one afterwards shows that the call wrote nothing.
constexpr int32_t kUnwritten = 99;
constexpr uint32_t kUntouchedPort = 7777;

// The present as the messages show it, in Korean time, at two moments a second apart.
std::vector<std::string> koreanNow() {
    std::vector<std::string> texts;
    // Nine hours are added to UTC and the sum is formatted with gmtime, so the process's own time
    // zone, which a test may have changed, has no effect on the text.
    for (std::time_t t = std::time(nullptr) + 9 * 3600; texts.size() < 2; ++t) {
        char text[32];
        std::strftime(text, sizeof text, "%Y.%m.%d %H:%M:%S", std::gmtime(&t));
        texts.emplace_back(text);
    }
    return texts;
}

// The process runs eight hours behind UTC while the messages must still show UTC+9. A period that
// ends at 2021-01-01 00:00:00 UTC has to read 2021.01.01 09:00:00, where local formatting would
// give 2020.12.31 16:00:00.
TEST(ValidityPeriods, GiveTheCodeAndTheTimesInKoreanTimeWhateverTheZone) {
    const TimeZone zone("PST8");
    const std::string expired("인증서의 유효기간이 만기되었습니다.(인증서 유효기간 만료 : "_cp949);
    const std::string future(
        "인증서 유효기간 시작이 현재시간보다 미래의 시간입니다.(유효기간 "
        "시작 : 2049.01.01 09:00:00, 유효기간 만료 : 2049.12.31 23:59:59 ,  "
        "현재시간 : "_cp949);
    const std::string stale("인증서폐기목록의 유효기간이 만기되었습니다.(유효기간 만료 : "_cp949);
    const struct {
        const char* file;
        uint32_t periodOf;
        uint32_t code;
        std::string message;  // the present and ")" follow
    } cases[] = {
        {"alice-sign.der", VRPK_PERIOD_OF_CERT, 0, ""},
        {"ca.crl", VRPK_PERIOD_OF_CRL, 0, ""},
        {"expired.der", VRPK_PERIOD_OF_CERT, VRPK_E_CERT_EXPIRED,
         expired + std::string("2021.01.01 09:00:00, 현재시간 : "_cp949)},
        {"future.der", VRPK_PERIOD_OF_CERT, VRPK_E_CERT_NOT_YET_VALID, future},
        {"stale.crl", 7, VRPK_E_CRL_EXPIRED,
         stale + std::string("2021.01.08 09:00:00, 현재시간 : "_cp949)},
        {"ca.crl", VRPK_PERIOD_OF_CERT, VRPK_E_DECODING, "ASN.1 Decoding Fail."},
        {"ca.der", VRPK_PERIOD_OF_CRL, VRPK_E_DECODING, "ASN.1 Decoding Fail."},
        {"no-next-update.crl", VRPK_PERIOD_OF_CRL, VRPK_E_DECODING, "ASN.1 Decoding Fail."},
    };
    // A certificate given as a CRL, or a CRL as a certificate, must fail to decode instead of
    // being recognised by its content. A CRL without nextUpdate fails too, since it has no end to
    // check. The stale CRL passes a bare 7 as the kind and still gets the CRL's own code.
    for (const auto& [file, periodOf, code, message] : cases) {
        Context context;
        const Blob der = pkiFile(file);
        EXPECT_EQ(VRPK_ChkCertValidity(context, der.data(), lengthOf(der), periodOf), code) << file;
        // Success leaves an empty message and a decoding failure a fixed one, so these are
        // compared whole. The remaining messages end in the current time and need the clock.
        if (code == 0 || code == VRPK_E_DECODING) {
            EXPECT_EQ(context.message(), message) << file;
            continue;
        }
        const std::vector<std::string> now = koreanNow();
        EXPECT_THAT(context.message(),
                    testing::AnyOf(message + now[0] + ")", message + now[1] + ")"))
            << file;
    }
    // A null certificate is refused as a parameter, before any question of decoding arises.
    Context context;
    EXPECT_EQ(VRPK_ChkCertValidity(context, nullptr, 0, 0), VRPK_E_INVALID_PARAMETER);
    EXPECT_EQ(context.message(), kInvalidParameterMessage);
}

// A time that names no moment is no time at all.
TEST(ValidityPeriods, FailWhenATimeDoesNotConvert) {
    // In turn: month 13, 30 February, ten digits without a Z, and a letter among the seconds. The
    // year 49 matters: if 30 February were rolled over to 2 March 2049, the certificate would
    // count as valid and the call would return 0, so only a strict conversion gives the decoding
    // error.
    for (const char* time : {"491301000000Z", "490230000000Z", "4901010000", "49010100000aZ"}) {
        const Blob cert =
            draftOf("alice-sign.der")
                .set(Draft::kValidity,
                     tlv(0x30, {tlv(0x17, {blob("200101000000Z")}), tlv(0x17, {blob(time)})}))
                .withOldSignature();
        Context context;
        EXPECT_EQ(VRPK_ChkCertValidity(context, cert.data(), lengthOf(cert), 0), VRPK_E_DECODING)
            << time;
    }
}

// A two-digit year below 50 is of this century.
TEST(ValidityPeriods, PutTheCenturyBeforeTwoDigits) {
    // The start date alone decides the code, as the end is 2049 in both cases. Year 50 is 1950,
    // long past, and gives 0; year 49 is 2049 and not yet reached. With the pivot on the wrong
    // side, both codes would change.
    const std::pair<const char*, uint32_t> cases[] = {
        {"500101000000Z", 0},
        {"490101000000Z", VRPK_E_CERT_NOT_YET_VALID},
    };
    for (const auto& [start, code] : cases) {
        const Blob cert =
            draftOf("alice-sign.der")
                .set(Draft::kValidity,
                     tlv(0x30, {tlv(0x17, {blob(start)}), tlv(0x17, {blob("491231000000Z")})}))
                .withOldSignature();
        Context context;
        EXPECT_EQ(VRPK_ChkCertValidity(context, cert.data(), lengthOf(cert), 0), code) << start;
    }
}

// In POSIX notation KST-9 means nine hours ahead of UTC, so 09:00:00 on 1 January 1970 is second
// 0. The second case is 2038-01-19 03:14:08 UTC, exactly 2^31, one more than a signed 32-bit value
// can hold. The third is one second before 2050 in Korea, 2524608000 - 32400 - 1 = 2524575599.
TEST(ValidityPeriods, ConvertFourteenDigitsOfLocalTime) {
    const TimeZone zone("KST-9");
    const std::pair<const char*, int64_t> cases[] = {
        {"19700101090000", 0},
        {"20380119121408", int64_t{1} << 31},
        {"20491231235959", 2524575599},
    };
    for (const auto& [text, seconds] : cases) {
        int64_t value = kUnwritten;
        EXPECT_EQ(VRPK_StrTime2Timet(text, &value), 0) << text;
        EXPECT_EQ(value, seconds) << text;
    }
    // Thirteen digits, fifteen digits, an empty text and a null pointer all return -1, and the
    // caller's value must survive the failure.
    for (const char* text :
         {"2038011912140", "203801191214080", "", static_cast<const char*>(nullptr)}) {
        int64_t value = kUnwritten;
        EXPECT_EQ(VRPK_StrTime2Timet(text, &value), -1);
        EXPECT_EQ(value, kUnwritten);
    }
}

// Wraps the reason lookup so that a test only names a CRL and a certificate. The return value and
// the reason output carry related but separate answers, so look() returns the first and leaves the
// second in a member for the test to inspect.
class ReasonCodes : public testing::Test {
protected:
    // Looks Alice's certificate, or another, up in a CRL whose signature nobody checks here.
    int32_t look(const Blob& crl, const std::string& file = "alice-sign.der") {
        return look(crl, pkiFile(file));
    }

    int32_t look(const Blob& crl, const Blob& cert) {
        // Reset before each lookup; otherwise a reason left by an earlier call could pass for one
        // written by this call.
        reason = kUnwritten;
        return VRPK_GetCRLReasonCode(context, cert.data(), lengthOf(cert), crl.data(),
                                     static_cast<int32_t>(crl.size()), &reason);
    }

    // Takes ca.crl and puts the given entries in place of its revoked certificates, wrapped in one
    // DER SEQUENCE (tag 0x30).
    static Blob listing(const std::vector<Blob>& entries) {
        return draftOf("ca.crl").set(Draft::kEntries, tlv(0x30, entries)).withOldSignature();
    }

    // Serial numbers as hex of the INTEGER's content bytes. Alice's needs the leading 00 because
    // 8a has its top bit set and would otherwise read as negative in DER. Inside the fixture this
    // name hides the outer kAlice, the one with an identityNumber.
    static constexpr const char* kAlice = "008a0001";
    static constexpr const char* kCarol = "0c0003";
    Context context;
    int32_t reason = kUnwritten;
};

// The result has three kinds: 0 when the certificate is not listed, -1 when it is listed with no
// reason or with reason 0, and otherwise the reason itself. Reason 0 has to become -1, or it would
// look the same as not listed. The case of the serial inside another entry holds the bytes 02 04
// 00 8a 00 01, which are Alice's whole encoded serial, so a plain byte search would find her
// there; entries have to be parsed and compared one by one.
TEST_F(ReasonCodes, AreThoseOfTheCertificatesOwnEntry) {
    const struct {
        const char* what;
        std::vector<Blob> entries;
        int32_t reason;
    } cases[] = {
        {"no reason", {crlEntry(kAlice)}, -1},
        {"reason 0", {crlEntry(kAlice, {reasonCode(0)})}, -1},
        {"reason 9", {crlEntry(kCarol, {reasonCode(1)}), crlEntry(kAlice, {reasonCode(9)})}, 9},
        {"a later entry's reason", {crlEntry(kAlice), crlEntry(kCarol, {reasonCode(2)})}, -1},
        {"the serial inside another entry", {crlEntry("7f7f 0204008a0001", {reasonCode(2)})}, 0},
        {"another serial", {crlEntry(kCarol, {reasonCode(5)})}, 0},
    };
    for (const auto& [what, entries, expected] : cases) {
        EXPECT_EQ(look(listing(entries)), expected) << what;
        // A listed certificate gets the same number in the output as in the return value, -1
        // included. An unlisted one leaves the output alone.
        EXPECT_EQ(reason, expected == 0 ? kUnwritten : expected) << what;
    }
    EXPECT_EQ(look(pkiFile("ca.crl"), "revoked.der"), 1);
    EXPECT_EQ(reason, 1);
}

// nextUpdate may be left out, and the revoked certificates follow thisUpdate then.
TEST_F(ReasonCodes, AreFoundInACrlWithoutNextUpdate) {
    EXPECT_EQ(look(pkiFile("no-next-update.crl"), "revoked.der"), 1);
    EXPECT_EQ(reason, 1);
    // Alice is not in this CRL, so the missing field must not turn a plain 0 into a decoding
    // error.
    EXPECT_EQ(look(pkiFile("no-next-update.crl")), 0);
}

TEST_F(ReasonCodes, TellADamagedCrlFromOneThatDoesNotListTheCertificate) {
    EXPECT_EQ(look(pkiFile("ca.crl")), 0);
    // The bytes are a well-formed SEQUENCE holding the INTEGER 1, so it is the structure that is
    // wrong and not the DER. The same bytes are tried first as the certificate and then as the
    // CRL.
    EXPECT_EQ(look(pkiFile("ca.crl"), unhex("3003020101")), int32_t{VRPK_E_DECODING});
    const Blob damaged = unhex("3003 020101");
    EXPECT_EQ(look(damaged), int32_t{VRPK_E_DECODING});
    EXPECT_EQ(context.message(), "ASN.1 Decoding Fail.");
    EXPECT_EQ(reason, kUnwritten);

    const Blob cert = pkiFile("revoked.der");
    const Blob crl = pkiFile("ca.crl");
    // A CRL length of zero or below counts as having no CRL to search: the answer is 0, the same
    // as not listed, and not a decoding error. Callers cannot tell the two apart from the result.
    for (const int32_t length : {0, -1}) {
        reason = kUnwritten;
        EXPECT_EQ(VRPK_GetCRLReasonCode(context, cert.data(), lengthOf(cert), crl.data(), length,
                                        &reason),
                  0);
        EXPECT_EQ(reason, kUnwritten);
    }
    EXPECT_EQ(VRPK_GetCRLReasonCode(context, cert.data(), lengthOf(cert), crl.data(),
                                    static_cast<int32_t>(crl.size()), nullptr),
              int32_t{VRPK_E_INVALID_PARAMETER});
}

// One location and what the three outputs must hold after the call. A port of kUntouchedPort means
// that the call must not write one.
struct LocationCase {
    const char* location;
    std::string host;
    uint32_t port;
    std::optional<std::string> dn;  // nothing when the output stays untouched
};

TEST(Locations, AreSplitIntoHostPortAndDn) {
    const std::string longPath(600, 'p');
    // For LDAP, the port falls back to 389, the query after the DN is dropped, the scheme matches
    // in either case and %20 stays encoded. Port 0 is not taken as a port: ":0" stays in the host
    // and the port output is left alone, yet the DN is still split off. An HTTP location goes
    // whole into the host output, with .crl appended unless it already ends so. An ftp location
    // succeeds with an empty host.
    const LocationCase cases[] = {
        {"FULLNAME=ldap://dir.example:1389/cn=VeltrimTestCA,o=Veltrim,c=KR?"
         "certificateRevocationList;binary",
         "dir.example", 1389, "cn=VeltrimTestCA,o=Veltrim,c=KR"},
        {"FULLNAME=ldap://dir.example/cn=CA?authorityRevocationList", "dir.example", 389, "cn=CA"},
        {"FULLNAME=ldap://dir.example:0/cn=CA", "dir.example:0", kUntouchedPort, "cn=CA"},
        {"ldap://dir.example:636", "dir.example", 636, {}},
        {"LDAP://dir.example/cn=%20CA", "dir.example", 389, "cn=%20CA"},
        {"FULLNAME=http://ca.example/LatestCRL",
         "http://ca.example/LatestCRL.crl",
         kUntouchedPort,
         {}},
        {"FULLNAME=http://ca.example/LatestCRL.crl",
         "http://ca.example/LatestCRL.crl",
         kUntouchedPort,
         {}},
        {"FULLNAME=ftp://ca.example/ca.crl", "", kUntouchedPort, {}},
    };
    const std::string longUrl = "FULLNAME=http://ca.example/" + longPath;
    std::vector<LocationCase> all(std::begin(cases), std::end(cases));
    // The URL after the nine characters of "FULLNAME=" is 618 long and comes back unchanged,
    // without the .crl that the short one gets. The case only borrows longUrl's characters, so
    // longUrl must outlive the loop.
    all.push_back({longUrl.c_str(), longUrl.substr(9), kUntouchedPort, {}});

    for (const auto& [location, host, port, dn] : all) {
        Context context;
        TextOutput hostOut;
        TextOutput dnOut;
        uint32_t portOut = kUntouchedPort;
        ASSERT_EQ(VRPK_GetLDAPInfo(context, location, &hostOut.data, &portOut, &dnOut.data), 0u)
            << location;
        EXPECT_EQ(hostOut.text(), host) << location;
        EXPECT_EQ(portOut, port) << location;
        // A null pointer counts as no DN at all, which keeps an output that was never set apart
        // from an empty DN.
        EXPECT_EQ(dnOut.data ? std::optional(dnOut.text()) : std::nullopt, dn) << location;
    }
}

TEST(Locations, WithoutASchemeAreRefusedWithCodeZero) {
    Context context;
    TextOutput host;
    TextOutput dn;
    uint32_t port = kUntouchedPort;
    // A location with a path but no scheme before it is an error, unlike the ftp one, whose scheme
    // is merely not served and which returns 0.
    EXPECT_EQ(VRPK_GetLDAPInfo(context, "FULLNAME=ca.example/ca.crl", &host.data, &port, &dn.data),
              VRPK_E_BAD_LOCATION);
    EXPECT_EQ(VRPK_GetErrMsg(context, &host.data), 0u);
    EXPECT_EQ(host.text(), "LDAP Info Error");
    EXPECT_EQ(withoutLines(context.detail()), "LDAP Info Error([VRCertificate])");
    EXPECT_EQ(VRPK_GetLDAPInfo(context, nullptr, &host.data, &port, &dn.data),
              VRPK_E_INVALID_PARAMETER);
}

// There is no directory client.
TEST(Locations, InADirectoryYieldNothing) {
    Context context;
    // The output pointer starts at a local byte and the length at a marker, so a call that returns
    // 0 without a result can be recognised: both must still be as they were.
    uint8_t untouched = 0;
    uint8_t* value = &untouched;
    uint32_t length = kUntouchedPort;
    for (const int32_t attribute : {VRPK_DIRECTORY_USER_CERT, VRPK_DIRECTORY_CA_CERT,
                                    VRPK_DIRECTORY_CRL, VRPK_DIRECTORY_ARL}) {
        EXPECT_EQ(
            VRPK_GetCertFromLDAP(context, "dir.example", 389, "cn=CA", attribute, &value, &length),
            0u);
    }
    const Blob alice = pkiFile("alice-sign.der");
    EXPECT_EQ(VRPK_GetCRLFromLDAPWithCert(context, alice.data(), lengthOf(alice), &value, &length),
              0u);
    EXPECT_EQ(value, &untouched);
    EXPECT_EQ(length, kUntouchedPort);

    // A certificate without a distribution point is the caller's error and has its own code, while
    // Alice's has one and simply yields nothing.
    const Blob root = pkiFile("root.der");
    EXPECT_EQ(VRPK_GetCRLFromLDAPWithCert(context, root.data(), lengthOf(root), &value, &length),
              VRPK_E_INVALID_PARAMETER)
        << "the root has no distribution point";

    BytesOutput bundle;
    // Unlike the single lookups above, a request for a whole bundle must fail when nothing can be
    // fetched, since a caller would otherwise go on with no CA certificates.
    EXPECT_EQ(VRPK_GetCaPubsFromLDAPWithCert(context, alice.data(), lengthOf(alice), &bundle.data,
                                             &bundle.length),
              VRPK_E_NO_BUNDLE);
    EXPECT_EQ(context.message(), "CaPubs 생성에 실패했습니다."_cp949);
    const TempDir base;
    Context inBase(base.path().c_str());
    EXPECT_EQ(VRPK_MakeCaPubs(inBase, "dir.example", 389, kCaDn), VRPK_E_NO_BUNDLE);
    // Verification with the CRL mode in this base directory, which has no configuration and no
    // bundle, ends with the same code.
    EXPECT_EQ(VRCK_VerifyCertificate2(inBase, alice.data(), lengthOf(alice), VRCK_MODE_CRL),
              VRPK_E_NO_BUNDLE);
}

// A bundle is a DER SEQUENCE with the certificates one after another. An index outside it is moved
// to the nearest end instead of being refused: -5 gives the first certificate and 7 the last of
// three, so a caller that loops must stop by the count and not wait for an error.
TEST(Bundles, ClampTheIndexAndCountTheCertificates) {
    const Blob certs[] = {pkiFile("alice-sign.der"), pkiFile("ca.der"), pkiFile("root.der")};
    const Blob bundle = tlv(0x30, {certs[0], certs[1], certs[2]});
    Context context;
    uint32_t count = 0;
    EXPECT_EQ(GetCACertCountFromCaPubs(context, bundle.data(), lengthOf(bundle), &count), 0u);
    EXPECT_EQ(count, 3u);
    for (const auto& [index, cert] : {std::pair{-5, 0}, {1, 1}, {2, 2}, {7, 2}}) {
        BytesOutput out;
        EXPECT_EQ(GetCACertFromCaPubs(context, bundle.data(), lengthOf(bundle), index, &out.data,
                                      &out.length),
                  0u);
        EXPECT_EQ(out.bytes(), certs[cert]) << index;
    }

    // 3000 is a SEQUENCE with no content. Counting reports it with a code of its own but leaves no
    // message, while fetching from it succeeds with length 0. With a length of 0 there is not even
    // a SEQUENCE, and both calls fail to decode.
    const Blob empty = unhex("3000");
    BytesOutput out;
    EXPECT_EQ(GetCACertCountFromCaPubs(context, empty.data(), lengthOf(empty), &count),
              VRPK_E_EMPTY_BUNDLE);
    // The count still held 3 from the full bundle, so the 0 shows that it is written even though
    // the call fails.
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(context.message(), "");
    EXPECT_EQ(GetCACertFromCaPubs(context, empty.data(), 2, 0, &out.data, &out.length), 0u);
    EXPECT_EQ(out.length, 0u);
    EXPECT_EQ(GetCACertCountFromCaPubs(context, empty.data(), 0, &count), VRPK_E_DECODING);
    EXPECT_EQ(GetCACertFromCaPubs(context, empty.data(), 0, 0, &out.data, &out.length),
              VRPK_E_DECODING);
    EXPECT_EQ(GetCACertFromCaPubs(context, nullptr, 2, 0, &out.data, &out.length),
              VRPK_E_INVALID_PARAMETER);
}

// A base directory with a Certinfo.conf for the test CA.
class Configured : public testing::Test {
protected:
    // The section's keys after CERTDEPTH, with ca.der and root.der as CA 1 and CA 2.
    void configure(const std::string& depth, const std::string& more = "") {
        // The section is named after the CA that issued the test certificates. The paths point to
        // the copies in the base directory, and "-" stands in the DN and URL entries. Each call
        // replaces the whole file.
        base.write("Certinfo.conf", "[cn=VeltrimTestCA]\nCERTDEPTH=" + depth +
                                        "\nCA01_DN=-\nCA01_URL=-\nCA01_PATH=" + ca +
                                        "\nCA02_DN=-\nCA02_URL=-\nCA02_PATH=" + root + "\n" + more);
    }

    uint32_t bundleFor(const std::string& file, BytesOutput& bundle, int32_t& depth) {
        const Blob cert = pkiFile(file);
        // The marker is set here, so callers may pass an uninitialised depth and still see whether
        // the export wrote it.
        depth = kUnwritten;
        return VRPK_GetCaPubsFromHTTPWithCert(context, cert.data(), lengthOf(cert), &bundle.data,
                                              &bundle.length, &depth);
    }

    // Members are initialised in the order of declaration: the directory must exist before the
    // context is opened on its path and before the two files are written into it. ca and root hold
    // the paths that write() returns.
    TempDir base;
    Context context{base.path().c_str()};
    const std::string ca = base.write("ca.der", pkiFile("ca.der"));
    const std::string root = base.write("root.der", pkiFile("root.der"));
};

TEST_F(Configured, BundlesTheFilesOfTheIssuersSection) {
    // The bundle keeps the order of the numbered keys, CA 1 and then CA 2, and the depth output
    // repeats CERTDEPTH.
    configure("2");
    BytesOutput bundle;
    int32_t depth;
    ASSERT_EQ(bundleFor("alice-sign.der", bundle, depth), 0u) << context.detail();
    EXPECT_EQ(bundle.bytes(), tlv(0x30, {pkiFile("ca.der"), pkiFile("root.der")}));
    EXPECT_EQ(depth, 2);

    // The same context must see the rewritten file, so the configuration may not be kept from the
    // first call. Depth 0 is allowed and gives an empty SEQUENCE with success.
    configure("0");
    BytesOutput none;
    ASSERT_EQ(bundleFor("alice-sign.der", none, depth), 0u);
    EXPECT_EQ(none.bytes(), unhex("3000"));
    EXPECT_EQ(depth, 0);
}

TEST_F(Configured, RefusesADepthThatIsNoCountOfTheTable) {
    // Text that is not a number, a negative number, trailing characters after a digit and 7, which
    // is more than the table takes, are invalid parameters. An empty value is reported as a fault
    // of the configuration instead. In each case both outputs stay unwritten.
    for (const char* depth : {"x", "-1", "7", "2x", ""}) {
        configure(depth);
        BytesOutput bundle;
        int32_t written;
        EXPECT_EQ(bundleFor("alice-sign.der", bundle, written),
                  *depth ? uint32_t{VRPK_E_INVALID_PARAMETER} : uint32_t{VRPK_E_CONF_VALUE})
            << depth;
        EXPECT_EQ(written, kUnwritten);
        EXPECT_EQ(bundle.data, nullptr);
    }
    // Depth 2 promises a second CA whose path key is absent. The detail must name the key so that
    // the user can find the gap.
    base.write("Certinfo.conf",
               "[cn=VeltrimTestCA]\nCERTDEPTH=2\nCA01_DN=-\nCA01_URL=-\n"
               "CA01_PATH=" +
                   ca + "\nCA02_DN=-\nCA02_URL=-\n");
    BytesOutput bundle;
    int32_t depth;
    EXPECT_EQ(bundleFor("alice-sign.der", bundle, depth), VRPK_E_CONF_VALUE);
    EXPECT_THAT(context.detail(), testing::HasSubstr("CA02_PATH"));
}

// The table is laid out as callers lay it out.
static_assert(sizeof(CaConfEntry) == 3076 && offsetof(CaConfEntry, path) == 2052);

// Builds one row of the table. std::string::copy adds no terminator, so the arrays start zeroed
// and at most size - 1 characters are copied; longer texts are cut and still end in a zero.
CaConfEntry entry(int32_t depth, const std::string& path, const std::string& url = "-") {
    CaConfEntry ca{depth, "-", {}, {}};
    url.copy(ca.url, sizeof ca.url - 1);
    path.copy(ca.path, sizeof ca.path - 1);
    return ca;
}

TEST_F(Configured, MakesABundleFileUpToTheFirstSelfIssuedCertificate) {
    // The depth in the rows tells how many to read, as the third argument is 0 in every call here.
    // In the second case the root comes first and ends the bundle, so ca.der is left out and the
    // file "missing" is never opened. Depth 0 ignores its row and writes an empty bundle.
    const std::vector<std::pair<std::vector<CaConfEntry>, Blob>> cases = {
        {{entry(2, ca), entry(2, root)}, tlv(0x30, {pkiFile("ca.der"), pkiFile("root.der")})},
        {{entry(3, root), entry(3, ca), entry(3, "missing")}, tlv(0x30, {pkiFile("root.der")})},
        {{entry(0, ca)}, unhex("3000")},
    };
    for (const auto& [table, bundle] : cases) {
        EXPECT_EQ(VRPK_MakeCaPubsV(context, table.data(), 0, "cn=VeltrimTestCA"), 0u)
            << context.detail();
        // All three cases write to the same name, so each call must replace the file of the one
        // before.
        EXPECT_EQ(base.read("CAPUBS/cn=VeltrimTestCA.cpb"), bundle);
    }
    // Here ca.der does not end the bundle, so the second row is reached and its absent file makes
    // the call fail.
    const CaConfEntry missing[] = {entry(2, ca), entry(2, "missing")};
    EXPECT_EQ(VRPK_MakeCaPubsV(context, missing, 0, "x"), VRPK_E_FILE_ACCESS);
    // Seven rows really exist, so the refusal comes from the depth and not from running past the
    // end of the table.
    const std::vector<CaConfEntry> tooLong(7, entry(7, ca));
    EXPECT_EQ(VRPK_MakeCaPubsV(context, tooLong.data(), 0, "x"), VRPK_E_INVALID_PARAMETER);
}

// The name is that of the section, and so of the CA whose missing file is downloaded.
TEST_F(Configured, KeepsADownloadedCaOnlyUnderItsOwnName) {
    HttpServer server;
    const std::string copy = base.path("ca-copy.der");
    // The first row's file does not exist yet, so the certificate has to come from its URL. The
    // test server offers the genuine ca.der, which leaves the name as the only thing that can be
    // wrong.
    const CaConfEntry table[] = {entry(2, copy, server.serve("/ca.der", pkiFile("ca.der"))),
                                 entry(2, root)};
    // One name differs in its cn; the other has the right cn but one more component, so matching
    // the beginning is not enough. A refused download must leave no file behind, or the next call
    // would find it in place and use it without this check.
    for (const char* name : {"cn=VeltrimOtherCA", "cn=VeltrimTestCA,ou=Test PKI"}) {
        EXPECT_EQ(VRPK_MakeCaPubsV(context, table, 0, name), VRPK_E_CA_REFUSED) << name;
        EXPECT_EQ(context.message(), std::string("CaPubs 생성에 실패했습니다."_cp949));
        EXPECT_FALSE(std::ifstream(copy)) << name;
    }
    // The accepted name has to come last, because it leaves the copy on disk and the checks for
    // its absence could no longer hold.
    EXPECT_EQ(VRPK_MakeCaPubsV(context, table, 0, "cn=VeltrimTestCA"), 0u) << context.detail();
    EXPECT_EQ(base.read("CAPUBS/cn=VeltrimTestCA.cpb"),
              tlv(0x30, {pkiFile("ca.der"), pkiFile("root.der")}));
    EXPECT_EQ(readFile(copy), pkiFile("ca.der"));
}

TEST_F(Configured, NeverMakesANameFromACertificateIntoAPath) {
    const CaConfEntry table[] = {entry(2, ca), entry(2, root)};
    // The name becomes part of the bundle's file name, so both kinds of slash are refused instead
    // of being replaced. Both CA files exist, which leaves the name as the only cause of the
    // error, and the message repeats it unchanged.
    for (const char* name : {"cn=a/../../x", "cn=a\\b", "/"}) {
        EXPECT_EQ(VRPK_MakeCaPubsV(context, table, 0, name), VRPK_E_FILE_ACCESS) << name;
        EXPECT_EQ(context.message(), std::string("파일상태오류 ["_cp949) + name + "]");
    }
}

// Every export refuses a missing handle; those that read files or the base directory need a
// context.
TEST(ValidationExports, NeedAHandleAndSomeAContext) {
    const Blob cert = pkiFile("alice-sign.der");
    const int32_t length = static_cast<int32_t>(cert.size());
    const Blob bundle = tlv(0x30, {pkiFile("ca.der"), pkiFile("root.der")});
    const CaConfEntry table[] = {entry(1, "-")};
    const uint8_t* certs[] = {cert.data()};
    // No count is passed with the two arrays; the lengths end in a 0 that has no certificate
    // beside it.
    const uint32_t lengths[] = {lengthOf(cert), 0};
    uint8_t matched;
    BytesOutput out;
    int32_t depth;
    // The lambdas differ in type, and std::function lets them share one array. They capture by
    // reference, so the inputs and outputs above must stay alive until the loop is done.
    const std::function<uint32_t(ApiContext**)> calls[] = {
        [&](ApiContext** h) { return VRCK_VerifyCertificate(h, cert.data(), length, 0); },
        [&](ApiContext** h) { return VRCK_VerifyCertificateV(h, cert.data(), length, 0); },
        [&](ApiContext** h) {
            return VRPK_GetCaPubsFromHTTPWithCert(h, cert.data(), lengthOf(cert), &out.data,
                                                  &out.length, &depth);
        },
        [&](ApiContext** h) { return VRPK_MakeCaPubsV(h, table, 0, "x"); },
        [&](ApiContext** h) { return VRPK_MakeCaPubs(h, "dir.example", 389, "cn=x"); },
        [&](ApiContext** h) { return VRPK_VerifyVirtualID(h, kAlice.identityNumber, &matched); },
    };
    for (const auto& call : calls) {
        EXPECT_EQ(call(nullptr), VRPK_E_INVALID_PARAMETER);
        // A handle that points to a null context is a different case from a null handle: there is
        // somewhere to put a new context, so the call creates one to hold the error. The caller
        // then owns it and must release it with VRPK_FinishAPI even though the call failed.
        ApiContext* none = nullptr;
        EXPECT_EQ(call(&none), VRPK_E_NOT_INITIALIZED);
        EXPECT_NE(none, nullptr) << "the failure is recorded";
        VRPK_FinishAPI(&none);
    }

    // These work on a bare context.
    const std::function<uint32_t(ApiContext**)> bare[] = {
        [&](ApiContext** h) { return VRPK_ChkCertValidity(h, cert.data(), lengthOf(cert), 0); },
        [&](ApiContext** h) {
            return VRCK_VerifyCertificateCrl(h, certs, lengths, nullptr, nullptr, nullptr,
                                             VRCK_MODE_CHAIN_ONLY, nullptr);
        },
        [&](ApiContext** h) {
            return VRCK_VerifyCertificateWithCapubs(h, cert.data(), length, 0, bundle.data(),
                                                    lengthOf(bundle));
        },
        [&](ApiContext** h) {
            uint32_t count;
            return GetCACertCountFromCaPubs(h, bundle.data(), lengthOf(bundle), &count);
        },
    };
    for (const auto& call : bare) {
        EXPECT_EQ(call(nullptr), VRPK_E_INVALID_PARAMETER);
        ApiContext* none = nullptr;
        // Only the absence of this one code is asserted; what each call returns for its own input
        // is not compared here. The context it may have created is released all the same.
        EXPECT_NE(call(&none), VRPK_E_NOT_INITIALIZED);
        VRPK_FinishAPI(&none);
    }
}

}  // namespace
}  // namespace vrpki::test
