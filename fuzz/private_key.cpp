// Opening an encrypted private key. Either the fuzzed bytes are a whole key file, or they are the
// plaintext, which is encrypted under the password in the NPKI SEED scheme or in PBES2, so that
// the decryption succeeds and the reading of the PrivateKeyInfo, its random value R and its RSA
// key sees the fuzzed bytes. A plaintext that is no PrivateKeyInfo is not encrypted: the maker
// refuses it by the very check with which the opener would.
#include "fuzz.h"
#include "pki/CtEncryptedPrivateKeyInfo.h"

using namespace vrpki;
using namespace vrpki::fuzz;

namespace {

enum Kind : uint8_t { kWhole, kNpkiSeed, kPbes2, kKinds };

constexpr const char* kPassword = "correct-horse-7";

std::optional<OctetArray> encrypted(Kind kind, const OctetArray& plaintext) {
    OctetArray key;
    CtEncryptedPrivateKeyInfo maker;
    maker.setPassword(kPassword);
    maker.setPbeAlgorithmOid(oid::kPbeWithSha1AndSeedCbc);
    const auto made = kind == kPbes2 ? CtEncryptedPrivateKeyInfo::makeEncryptedPrivateKeyInfoPbes2(
                                           oid::kSeedCbc, kPassword, plaintext, key)
                      : maker.setParameter("fuzzsalt", 16) == CtEncryptedPrivateKeyInfo::kOk
                          ? maker.makeEncryptedPrivateKeyInfo(plaintext, key)
                          : CtEncryptedPrivateKeyInfo::kBadSalt;
    if (made == CtEncryptedPrivateKeyInfo::kNoPrivateKeyInfo) return {};
    if (made != CtEncryptedPrivateKeyInfo::kOk) std::abort();
    return key;
}

Tally opened[kKinds] = {Tally("whole key file"), Tally("NPKI SEED plaintext"),
                        Tally("PBES2 plaintext")};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    Input input(bytes, size);
    const auto kind = static_cast<Kind>(input.byte() % kKinds);
    const OctetArray rest = input.rest();
    if (kind != kWhole && rest.empty()) return 0;  // no cipher takes it
    const auto made = kind == kWhole ? rest : encrypted(kind, rest);
    if (!made) return 0;
    const OctetArray& key = *made;
    const uint8_t* der = key.bytes().data();
    const uint32_t length = lengthOf(key);

    Context context;
    opened[kind](withOutputs<uint8_t*, uint32_t>([&](uint8_t** keyInfo, uint32_t* keyInfoLength) {
        return VRPK_DecryptPrivateKey(context, kPassword, der, length, keyInfo, keyInfoLength);
    }));
    withOutputs<uint8_t*, uint32_t, uint8_t*, uint32_t>(
        [&](auto... each) { return VRPK_DctPriKey(context, kPassword, der, length, each...); });
    withOutputs<uint8_t*, uint32_t>([&](auto... each) {
        return VRPK_GetRandomFromPrivateKey(context, kPassword, der, length, each...);
    });
    withOutputs<uint8_t*, uint32_t>([&](auto... each) {
        return VRPK_DividePrivateKey(context, kPassword, der, length, each...);
    });
    withOutputs<char*>([&](auto... each) {
        return VRPK_GetPrivateKeyEncryptoinSchemes(context, der, length, each...);
    });
    withOutputs<uint8_t*, uint32_t, uint8_t*, uint32_t>([&](auto... each) {
        return VRPK_GetPrivateKeyAndRandom(context, der, length, kPassword, 15, 1, each...);
    });
    return 0;
}
