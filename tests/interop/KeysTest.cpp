/*
 * Exchanges encrypted private keys and PFX files with openssl in both directions: what the library
 * writes openssl must open, and the reverse. Results are compared with the files of the test PKI.
 * For the PFX, openssl's printed text is also parsed into certificate and key per localKeyID, to
 * show which key belongs to which certificate.
 */
#include <map>
#include <sstream>

#include "interop/openssl.h"
#include "support/keyCalls.h"

namespace vrpki::test {
namespace {

using testing::HasSubstr;

// Both begin with a space so that they can be added straight to a command.
const std::string kPassIn = std::string(" -passin pass:") + kKeyPassword;
const std::string kPassOut = std::string(" -passout pass:") + kKeyPassword;

// What `openssl pkcs12 -info` printed of the bags of each localKeyID ("" for a bag without one):
// the certificate and the key, as PEM.
using PrintedPairs = std::map<std::string, std::pair<std::string, std::string>>;

// Reads line by line with two pieces of state: the localKeyID of the current bag and the PEM block
// being copied, null between blocks. Blocks of one kind under one id are joined, so the CA
// certificates, which have no id, end up together under "".
PrintedPairs pairsByLocalKeyId(const std::string& printed) {
    constexpr std::string_view kLocalKeyId = "    localKeyID: ";
    PrintedPairs pairs;
    std::istringstream lines(printed);
    std::string id;
    std::string* block = nullptr;
    for (std::string line; std::getline(lines, line);) {
        // Without this reset a bag that has no localKeyID would be filed under that of the bag
        // before.
        if (line.starts_with("Bag Attributes")) id.clear();
        if (line.starts_with(kLocalKeyId)) {
            // Drops the trailing space: in "    localKeyID: 01 00 00 00 " the last other character
            // is at 26, and 26 + 1 - 16 gives the 11 characters of the id.
            id = line.substr(kLocalKeyId.size(),
                             line.find_last_not_of(' ') + 1 - kLocalKeyId.size());
        }
        if (line.starts_with("-----BEGIN ")) {
            auto& [certificate, key] = pairs[id];
            // The pointer outlives this step safely, since a std::map does not move its elements
            // when others are added.
            block = line.ends_with("PRIVATE KEY-----") ? &key : &certificate;
        }
        // Copying stands between setting and clearing the pointer, so the BEGIN and END lines are
        // both kept.
        if (block) *block += line + '\n';
        if (line.starts_with("-----END ")) block = nullptr;
    }
    return pairs;
}

class KeysWithOpenSsl : public testing::Test {
protected:
    // A file of the test PKI, as `openssl x509` or `openssl pkey` prints it.
    std::string pem(const std::string& command, const std::string& file) const {
        return std::string(
            asText(openssl.run(command + " -inform DER -in " + testsPath("data/pki/" + file))));
    }

    OpenSsl openssl;
    Context context;
};

TEST_F(KeysWithOpenSsl, ItOpensOurPbes2Key) {
    openssl.write("key", encrypted(pkiFile("alice-sign.p8"), VRPK_OID_PBES2));
    EXPECT_EQ(openssl.run("pkey -inform DER -in key -outform DER" + kPassIn + OpenSsl::kLegacy),
              pkiFile("alice-sign.rsa"));
}

TEST_F(KeysWithOpenSsl, WeOpenItsPbes2Keys) {
    openssl.write("plain", pkiFile("alice-sign.p8"));
    for (const std::string cipher : {"seed-cbc", "des-ede3-cbc"}) {
        const Blob key = openssl.run(
            "pkcs8 -topk8 -inform DER -in plain -outform DER -iter 3000 "
            "-v2prf hmacWithSHA1 -v2 " +
            cipher + kPassOut + OpenSsl::kLegacy);
        // Element 2 of a PrivateKeyInfo, after version and algorithm, is the octet string that
        // holds the RSAPrivateKey.
        EXPECT_EQ(contentAt(opened(key), {2}), pkiFile("alice-sign.rsa")) << cipher;
    }
}

TEST_F(KeysWithOpenSsl, ItReadsOurPfx) {
    BytesOutput pfx;
    ASSERT_EQ(PfxInputs("alice").pack(pfx, VRPK_MakePFX, context, kKeyPassword), 0u);
    openssl.write("pfx", pfx.bytes());
    const std::string all(asText(openssl.run("pkcs12 -legacy -noenc -in pfx" + kPassIn)));
    for (const char* file : {"alice-sign.der", "alice-km.der", "ca.der", "root.der"}) {
        EXPECT_THAT(all, HasSubstr(pem("x509", file)));
    }

    openssl.write("all", all);
    // openssl takes the first key in the file, which must be the signing key. For the other, the
    // text is cut from the first END PRIVATE KEY on, so that the key management key is the first
    // one left.
    EXPECT_EQ(openssl.run("pkey -in all -outform DER"), pkiFile("alice-sign.rsa"));
    openssl.write("rest", all.substr(all.find("END PRIVATE KEY")));
    EXPECT_EQ(openssl.run("pkey -in rest -outform DER"), pkiFile("alice-km.rsa"));
}

// openssl pairs a key with a certificate by their localKeyID alone, not by the public key.
TEST_F(KeysWithOpenSsl, ItFindsEachKeyOfOurPfxBesideItsCertificate) {
    for (const PfxShape& shape : pfxShapes()) {
        // Shapes without a readBack have no pairs to compare, so they are left out.
        if (!shape.readBack) continue;
        SCOPED_TRACE(shape.what);
        BytesOutput pfx;
        ASSERT_EQ(shape.inputs().pack(pfx, VRPK_MakePFX, context, kKeyPassword), 0u);

        openssl.write("pfx", pfx.bytes());
        const auto& [sign, kmCert, kmKey] = shape.given;
        // The signing pair goes under id 1 and the key management certificate under 2, with an
        // empty key if none was given; the ids are printed as four bytes, lowest first. Since
        // whole maps are compared, a stray bag under another id fails as well.
        PrintedPairs expected = {
            {"01 00 00 00", {pem("x509", sign + ".der"), pem("pkey", sign + ".rsa")}}};
        if (!kmCert.empty()) {
            expected["02 00 00 00"] = {pem("x509", kmCert + ".der"),
                                       kmKey.empty() ? "" : pem("pkey", kmKey + ".rsa")};
        }
        if (!shape.cas.empty())
            expected[""] = {pem("x509", "root.der") + pem("x509", "ca.der"), ""};
        EXPECT_EQ(pairsByLocalKeyId(std::string(
                      asText(openssl.run("pkcs12 -info -legacy -noenc -in pfx" + kPassIn)))),
                  expected);

        PfxOutputs found;
        ASSERT_EQ(found.unpack(pfx.bytes(), VRPK_ParsePFX, context, kKeyPassword), 0u);
        found.expectPairs(*shape.readBack);
    }
}

TEST_F(KeysWithOpenSsl, WeReadItsPfx) {
    openssl.write("all", pem("pkey", "alice-sign.rsa") + pem("x509", "alice-sign.der") +
                             pem("x509", "ca.der") + pem("x509", "root.der"));
    // The parser must cope with openssl's defaults, with no MAC at all and RC2-40 on the
    // certificates, and with a MAC of a single iteration.
    for (const std::string options : {"", " -nomac -certpbe PBE-SHA1-RC2-40", " -nomaciter"}) {
        const Blob pfx = openssl.run("pkcs12 -export -legacy -in all" + options + kPassOut);
        PfxOutputs found;
        ASSERT_EQ(found.unpack(pfx, VRPK_ParsePFX, context, kKeyPassword), 0u) << context.message();
        EXPECT_EQ(found.signCert.bytes(), pkiFile("alice-sign.der"));
        EXPECT_EQ(contentAt(opened(found.signKey.bytes()), {2}), pkiFile("alice-sign.rsa"));
        EXPECT_EQ(found.caCerts.bytes(), rootAndCa());
    }
}

}  // namespace
}  // namespace vrpki::test
