/*
 * Takes credentials through issue, renewal and revocation with a test CA, then checks the return
 * codes, the certificates and keys handed back and the messages the CA saw. A profile string of
 * name=value pairs decides how the CA answers, so it is set before the exchange that it should
 * affect. What issue fills in goes to renew as the old credentials, and what renew fills in goes
 * to revoke. Reading ca.report() empties it: a read after one exchange shows that exchange alone,
 * while three exchanges without a read come out as one string.
 */
#include "exchanges/CoreCmpTest.h"
#include "settings.h"
#include "support/derPaths.h"
#include "support/rsa.h"

namespace vrpki::test {
namespace {

class LifeCycle : public CoreCmpTest {
protected:
    // Without a key management pair the outputs must be untouched, with null pointers and zero
    // lengths, and not merely unused. The CA certificates are compared as one DER SEQUENCE with
    // the issuing CA first and the root second, so a change of order fails too.
    void expectSound(const Credentials& held, bool withKm, const std::string& scheme) {
        expectPair(held.signCert, held.signKey, scheme);
        if (withKm) {
            expectPair(held.kmCert, held.kmKey, scheme);
        } else {
            EXPECT_TRUE(!held.kmCert.data && !held.kmKey.data);
            EXPECT_EQ(held.kmCert.length + held.kmKey.length, 0u);
        }
        EXPECT_EQ(held.caPubs.bytes(), tlv(0x30, {ca.get("ca.der"), ca.get("root.der")}));
    }

    // The key opens with the password, is the certificate's, and holds the R of its VID.
    void expectPair(const BytesOutput& cert, const BytesOutput& key, const std::string& scheme) {
        EXPECT_EQ(schemeOf(key), scheme);
        BytesOutput keyInfo, rsaKey, random, altNames;
        // The call gives two views of one key: keyInfo, from which the random is read below, and
        // rsaKey, whose modulus is compared at index 1 because an RSAPrivateKey begins with its
        // version. These are ASSERTs since the later steps use the outputs, but they leave only
        // this helper; the calling test goes on.
        ASSERT_EQ(VRPK_DctPriKey(context, password, key.data, key.length, &keyInfo.data,
                                 &keyInfo.length, &rsaKey.data, &rsaKey.length),
                  0u);
        // The modulus, in the RSAPrivateKey and in the RSAPublicKey.
        EXPECT_EQ(elementAt(rsaKey.bytes(), {1}), elementAt(publicKeyOf(cert.bytes()), {0}));

        ASSERT_EQ(VRPK_GetRandomFromPrivateKeyInfo(context, keyInfo.data, keyInfo.length,
                                                   &random.data, &random.length),
                  0u);
        ASSERT_EQ(VRPK_GetSubjectAltNameFromCert(context, cert.data, cert.length, &altNames.data,
                                                 &altNames.length),
                  0u);
        // Starts at 0 so that a call which returns success without setting the flag still fails
        // the check for 1.
        uint8_t matched = 0;
        EXPECT_EQ(VRPK_VerifyRandomVid(context, settings::kCmpIdentityNumber.data(), random.data,
                                       random.length, altNames.data, altNames.length, &matched),
                  0u);
        EXPECT_EQ(matched, 1);
    }

    // Up to the root that Certinfo.conf names, against the CA's CRL as it stands.
    uint32_t verify(const BytesOutput& cert) {
        return VRCK_VerifyCertificate(context, cert.data, static_cast<int32_t>(cert.length),
                                      VRCK_MODE_CRL);
    }
};

TEST_F(LifeCycle, IssuesRenewsAndRevokes) {
    // The same algorithm number goes to issue and renew, yet the two may protect the key
    // differently: number 3 gives PBES2 SEED at issue and NPKI SEED at renewal. That is why a row
    // has two scheme names.
    const struct {
        std::string bits;
        bool withKm;
        int32_t algorithm;
        const char* issuedScheme;
        const char* renewedScheme;
    } cases[] = {
        {"2048", true, 1, "NPKI SEED", "NPKI SEED"},
        {"2048", false, 2, "PBES2 Triple DES", "PBES2 Triple DES"},
        {"1024", true, 2, "PBES2 Triple DES", "PBES2 Triple DES"},
        {"1024", true, 3, "PBES2 SEED", "NPKI SEED"},
        {"1024", false, 7, "NPKI SEED", "NPKI SEED"},
    };
    for (const auto& [bits, withKm, algorithm, issuedScheme, renewedScheme] : cases) {
        SCOPED_TRACE(bits + " " + issuedScheme);
        // With "user" the credentials hold a key management pair as well, with "ca" the signing
        // pair alone; expectSound and the list of codes below follow the same flag.
        ca.configure("key_size=" + bits + "&km_key_gen=" + (withKm ? "user" : "ca"));
        Credentials first;
        ASSERT_EQ(issue(first, algorithm), 0u) << ca.report();
        EXPECT_EQ(ca.report(), "genm, ir " + bits + " sha256, conf, closed");
        expectSound(first, withKm, issuedScheme);

        Credentials second;
        ASSERT_EQ(renew(first, second, algorithm), 0u) << ca.report();
        EXPECT_EQ(ca.report(), "genm, kur " + bits + " sha256, conf sha256, closed");
        expectSound(second, withKm, renewedScheme);

        // Run once before and once after the revocation. The order is the new signing certificate,
        // the old signing certificate, then the new key management certificate if there is one;
        // the expected codes below must keep that order.
        const auto verifyAll = [&] {
            std::vector<uint32_t> codes = {verify(second.signCert), verify(first.signCert)};
            if (withKm) codes.push_back(verify(second.kmCert));
            return codes;
        };
        EXPECT_THAT(verifyAll(), testing::Each(0u)) << context.message();
        EXPECT_EQ(revoke(second), 0u);
        EXPECT_EQ(ca.report(), "rr key_compromise, closed");
        // Revoking the renewed credentials takes both of their certificates, while the old signing
        // certificate stays valid. With a key management pair the codes are therefore revoked, 0,
        // revoked, and without one just revoked, 0.
        std::vector<uint32_t> expected = {VRPK_E_REVOKED_KEY_COMPROMISE, 0};
        if (withKm) expected.push_back(VRPK_E_REVOKED_KEY_COMPROMISE);
        EXPECT_EQ(verifyAll(), expected);
    }
}

// The issue's proofs follow the name, and the renewal's the old certificate; its conf follows the
// name again, in any letter case. The CA's own certificate is signed with SHA-256.
TEST_F(LifeCycle, ChoosesTheSignatureAlgorithms) {
    // For the row with SHA1WITHRSA the ir is signed with sha256, as the odd letter case is not
    // taken for SHA-1 there; the kur uses sha256 from the old certificate, and the conf uses sha1,
    // where case does not matter. In the last row the name matches nothing, so the conf falls back
    // on the certificate's sha384.
    const struct {
        std::string bits, name, certificateHash, proofHash, confHash;
    } cases[] = {
        {"2048", "", "sha512", "sha1", "sha1"},
        {"1024", "sha1WithRSAEncryption", "sha384", "sha1", "sha1"},
        {"1024", "sha2", "sha1", "sha256", "sha256"},
        {"1024", "SHA1WITHRSA", "sha256", "sha256", "sha1"},
        {"1024", "sha1WithRSAEncryptionAndMore", "sha384", "sha256", "sha384"},
    };
    for (const auto& [bits, name, certificateHash, proofHash, confHash] : cases) {
        SCOPED_TRACE(name);
        configure("key_size=" + bits + "&km_key_gen=&signature_algorithm=" + name +
                  "&certificate_hash=" + certificateHash);
        Credentials first;
        Credentials second;
        EXPECT_EQ(issue(first), 0u);
        EXPECT_EQ(renew(first, second), 0u);
        EXPECT_EQ(revoke(second), 0u);
        // One read covers the three exchanges. The conf after an ir is reported without a hash,
        // the one after a kur with it.
        EXPECT_EQ(ca.report(), "genm, ir " + bits + " " + proofHash + ", conf, closed, genm, kur " +
                                   bits + " " + certificateHash + ", conf " + confHash +
                                   ", closed, rr key_compromise, closed");
    }
}

TEST_F(LifeCycle, SendsEachRevocationReason) {
    Credentials held;
    enrol(held);
    configure("rp=refusal");
    // The index is the reason number passed to revoke. Numbers 0, 4 and 7 are all sent as
    // superseded, the others under a name of their own.
    const std::string reasons[] = {
        "superseded", "key_compromise",         "ca_compromise",    "affiliation_changed",
        "superseded", "cessation_of_operation", "certificate_hold", "superseded"};
    for (int32_t reason = 0; reason < std::ssize(reasons); ++reason) {
        // The result is not looked at, since the CA is set to refuse; the test is about the
        // request that reached it. The same credentials serve for the eight rounds.
        revoke(held, reason);
        EXPECT_EQ(ca.report(), "rr " + reasons[reason] + ", closed");
    }
}

TEST_F(LifeCycle, BearsWithRepliesThatAreOnlyUnusual) {
    // Adding 65536 leaves the low 16 bits as they were, and the exchanges must still reach the CA
    // on that port.
    port += 0x10000;
    // A profile gives the oddity per reply type: genp, ip, kup and rp. The last one names only
    // two, so its renewal and revocation get the usual replies.
    for (const char* profile : {
             "genp=largest-frame&ip=largest-frame&kup=largest-frame&rp=largest-frame",
             "genp=in-pieces&ip=in-pieces&kup=in-pieces&rp=in-pieces",
             "genp=no-nonces&ip=no-nonces&kup=no-nonces&rp=no-nonces",
             "genp=unsigned&ip=wrong-signer&kup=no-nonces&rp=unsigned",
             "genp=no-signer&ip=unsigned",
         }) {
        SCOPED_TRACE(profile);
        configure(profile);
        Credentials first;
        Credentials second;
        EXPECT_EQ(issue(first), 0u);
        EXPECT_EQ(renew(first, second), 0u);
        EXPECT_EQ(revoke(second), 0u);
        EXPECT_EQ(ca.report(),
                  "genm, ir 1024 sha256, conf, closed, genm, kur 1024 sha256, conf sha256, closed, "
                  "rr key_compromise, closed");
    }
}

TEST_F(LifeCycle, KeepsTheSigningPairWithoutAKeyManagementCertificate) {
    for (const std::string fault : {"second-refused", "damaged-km-key", "foreign-km-certificate"}) {
        // In these three cases the issue still counts as a success and the CA still gets its conf,
        // but the key management certificate must come back null and empty.
        configure("ip=" + fault);
        Credentials held;
        ASSERT_EQ(issue(held), 0u);
        EXPECT_EQ(ca.report(), "genm, ir 1024 sha256, conf, closed");
        expectPair(held.signCert, held.signKey, "NPKI SEED");
        EXPECT_FALSE(held.kmCert.data);
        EXPECT_EQ(held.kmCert.length, 0u);
    }
}

// Whatever the status that comes with it.
TEST_F(LifeCycle, TakesTheKeyManagementCertificateThatItIsSent) {
    configure("ip=second-refused-but-sent");
    Credentials held;
    ASSERT_EQ(issue(held), 0u);
    EXPECT_EQ(ca.report(), "genm, ir 1024 sha256, conf, closed");
    // Unlike with plain second-refused above, a certificate is there, and it must match a key that
    // opens with the password.
    expectPair(held.kmCert, held.kmKey, "NPKI SEED");
}

TEST_F(LifeCycle, RenewsWithRsa2048UnlessToldOtherwise) {
    Credentials old;
    enrol(old);
    // The profile is set after the enrolment, so it touches the renewal only. The same old
    // credentials are renewed in both rounds. Neither missing parameters nor a size of 3072 stops
    // the renewal: the request has a 2048-bit key each time, and only the conf's hash differs,
    // sha1 against sha256.
    for (const auto& [profile, confHash] :
         {std::pair("genp=no-parameters", "sha1"), std::pair("key_size=3072", "sha256")}) {
        ca.configure(profile);
        Credentials renewed;
        EXPECT_EQ(renew(old, renewed), 0u);
        EXPECT_EQ(ca.report(), "genm, kur 2048 sha256, conf " + std::string(confHash) + ", closed");
    }
}

}  // namespace
}  // namespace vrpki::test
