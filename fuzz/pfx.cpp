// Parsing a PFX. Either the fuzzed bytes are a whole PFX, or they are the plaintexts inside one: a
// PrivateKeyInfo, which goes into a shrouded key bag under Triple DES, and a list of certificate
// bags, which goes under RC2-40, both under the password, with a MAC over them that holds. So the
// reading of the keys and certificates, their pairing and their re-encryption see fuzzed bytes.
#include "fuzz.h"
#include "pki/CtPFX.h"
#include "pki/pkcs12Schemes.h"

using namespace vrpki;
using namespace vrpki::fuzz;

namespace {

enum Kind : uint8_t { kWhole, kPlaintexts, kKinds };

constexpr std::string_view kPassword = "correct-horse-7";
constexpr uint32_t kIterations = 1;

OctetArray data(const OctetArray& octets) {
    return encodeSequence({encodeOid(oid::kData), explicitTag(0, encodeOctetString(octets))});
}

// AlgorithmIdentifier { scheme, PBEParameter }, and the ciphertext under it.
std::pair<OctetArray, OctetArray> encrypt(const Pkcs12Scheme& scheme, const OctetArray& plaintext) {
    const OctetArray salt(std::string_view("pfx salt"));
    const auto cipher = scheme.cipher(kPassword, salt, kIterations);
    const auto ciphertext = cipher ? cipher->encrypt(plaintext) : std::nullopt;
    if (!ciphertext) std::abort();
    return {encodeSequence({encodeOid(scheme.oid), encodePbeParameter(salt, kIterations)}),
            *ciphertext};
}

OctetArray keyList(const OctetArray& keyInfo) {
    const auto [algorithm, ciphertext] = encrypt(kPfxKeyScheme, keyInfo);
    const OctetArray localKeyId =
        encodeSequence({encodeOid(oid::kLocalKeyId),
                        encodeSet({encodeOctetString(OctetArray(std::string_view("1")))})});
    const OctetArray bag =
        encodeSequence({encodeOid(oid::kPkcs8ShroudedKeyBag),
                        explicitTag(0, encodeSequence({algorithm, encodeOctetString(ciphertext)})),
                        encodeSet({localKeyId})});
    return data(encodeSequence({bag}));
}

OctetArray certificateList(const OctetArray& bags) {
    const auto [algorithm, ciphertext] = encrypt(kPfxCertScheme, bags);
    const OctetArray info = encodeSequence(
        {encodeOid(oid::kData), algorithm, implicitTag(0, encodeOctetString(ciphertext))});
    return encodeSequence(
        {encodeOid(oid::kEncryptedData), explicitTag(0, encodeSequence({encodeInteger(0), info}))});
}

OctetArray pfx(const OctetArray& keyInfo, const OctetArray& certificateBags) {
    const OctetArray contents =
        encodeSequence({keyList(keyInfo), certificateList(certificateBags)});
    const OctetArray salt(std::string_view("mac salt"));
    const auto mac = pfxMac(kPassword, salt, kIterations, contents);
    if (!mac) std::abort();
    const OctetArray macData =
        encodeSequence({encodeSequence({encodeSequence({encodeOid(oid::kSha1), encodeNull()}),
                                        encodeOctetString(*mac)}),
                        encodeOctetString(salt), encodeInteger(kIterations)});
    return encodeSequence({encodeInteger(3), data(contents), macData});
}

Tally parsed[kKinds] = {Tally("whole PFX"), Tally("fuzzed plaintexts")};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    Input input(bytes, size);
    const uint8_t kind = input.byte() % kKinds;
    OctetArray file;
    if (kind == kWhole) {
        file = input.rest();
    } else {
        // Nothing is encrypted that is empty.
        const OctetArray keyInfo = input.part();
        const OctetArray bags = input.rest();
        if (keyInfo.empty() || bags.empty()) return 0;
        file = pfx(keyInfo, bags);
    }
    PfxItems items;
    parsed[kind](CtPFX::parsePfx(kPassword, file, items, KeyScheme::kNpkiSeed));
    BytesOutput signCert, signKey, kmCert, kmKey, caCerts;
    (void)(VRPK_ParsePFX(nullptr, std::string(kPassword).c_str(), file.bytes().data(),
                         lengthOf(file), &signCert.data, &signCert.length, &signKey.data,
                         &signKey.length, &kmCert.data, &kmCert.length, &kmKey.data, &kmKey.length,
                         &caCerts.data, &caCerts.length));
    return 0;
}
