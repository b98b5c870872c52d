#include "interop/openssl.h"
#include "support/HttpServer.h"
#include "support/api.h"

namespace vrpki::test {
namespace {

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

// Three levels that openssl makes at this moment, so a clock read in the wrong zone fails.
class OpenSslPki : public testing::Test {
protected:
    OpenSslPki() {
        openssl.write("pki.cnf", kOpenSslConfiguration + server.url("/ca.crl") + "\n");
        openssl.write("index", "");
        root = issue("root", "root", "-key root.key");
        ca = issue("ca", "subordinate", "-CA root.pem -CAkey root.key");
        user = issue("user", "user", "-CA ca.pem -CAkey ca.key");
        openssl.write("Certinfo.conf",
                      "[cn=ca]\nCERTDEPTH=2\nCA01_DN=-\nCA01_URL=-\nCA02_DN=-\nCA02_URL=-\n"
                      "CA01_PATH=" +
                          openssl.write("ca.der", ca) +
                          "\nCA02_PATH=" + openssl.write("root.der", root) +
                          "\nUSER_CRL_PATH=" + openssl.path("cached.crl") + "\n");
    }

    Blob issue(const std::string& name, const std::string& profile, const std::string& signer) {
        openssl.run("req -new -newkey rsa:2048 -noenc -keyout " + name +
                    ".key -subj /C=KR/O=Example/CN=" + name + " -out request");
        openssl.run("x509 -req -in request -days 1 -extfile pki.cnf -extensions " + profile + " " +
                    signer + " -out " + name + ".pem");
        return openssl.run("x509 -outform DER -in " + name + ".pem");
    }

    // What the three verifiers that read a CRL say under a new one.
    std::vector<uint32_t> verdicts() {
        openssl.run("ca -config pki.cnf -gencrl -out crl.pem");
        const Blob crl = openssl.run("crl -outform DER -in crl.pem");
        server.serve("/ca.crl", crl);
        openssl.write("cached.crl", "");

        const uint8_t* certs[] = {user.data(), ca.data(), root.data()};
        const uint32_t lengths[] = {lengthOf(user), lengthOf(ca), lengthOf(root), 0};
        const uint8_t* crls[] = {crl.data()};
        const uint32_t crlLengths[] = {lengthOf(crl)};
        TextOutput date;
        return {VRCK_VerifyCertificate(context, user.data(), lengthOf(user), VRCK_MODE_CRL),
                VRCK_VerifyCertificateV(context, user.data(), lengthOf(user), VRCK_MODE_CRL),
                VRCK_VerifyCertificateCrl(context, certs, lengths, crls, crlLengths, nullptr,
                                          VRCK_MODE_CRL, &date.data)};
    }

    OpenSsl openssl;
    HttpServer server;
    Context context{openssl.path().c_str()};
    Blob root;
    Blob ca;
    Blob user;
};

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

}  // namespace
}  // namespace vrpki::test
