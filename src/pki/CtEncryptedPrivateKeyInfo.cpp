/*
 * Encrypts a PrivateKeyInfo under a password and opens it again. For the NPKI scheme, the
 * algorithm, password, salt and iteration count must be set in members first; the PBES2 way takes
 * its inputs as arguments and draws its own salt and IV, and protect chooses between the two.
 * Opening reads the scheme from the key itself, branches to openPbes1 or openPbes2 and leaves the
 * result in keyInfo_. It also overwrites the algorithm member, and openPbes1 the salt and count,
 * so set them anew before making a key with the same object.
 */
#include "pki/CtEncryptedPrivateKeyInfo.h"

#include "asn1/types/pkcs5.h"
#include "crypto/primitives/Seed.h"
#include "pki/PrivateKeyInfo.h"
#include "pki/keyDerivation.h"
#include "pki/pbe.h"
#include "settings.h"

namespace vrpki {
namespace {

using Result = CtEncryptedPrivateKeyInfo::Result;

constexpr size_t kMaxPasswordSize = 100;

struct Pbes2Cipher {
    oid::Text oid;
    CryptoAlgorithmId algorithm;
    size_t keySize;
    size_t ivSize;
};

// Each IV is one cipher block long, as CBC needs: 16 bytes for SEED and 8 for Triple DES, whose 24
// key bytes are three DES keys of 8.
constexpr Pbes2Cipher kPbes2Ciphers[] = {
    {oid::kSeedCbc, CryptoAlgorithmId::kSeed, Seed::kKeySize, 16},
    {oid::kDesEde3Cbc, CryptoAlgorithmId::kTripleDes, 24, 8},
};

const Pbes2Cipher* findPbes2Cipher(oid::Text text) {
    for (const Pbes2Cipher& cipher : kPbes2Ciphers) {
        // A prefix is enough, so an identifier that goes on past a known one still finds its
        // cipher. Opening accepts that, while making compares the whole identifier afterwards.
        if (oid::startsAs(text, cipher.oid)) return &cipher;
    }
    return nullptr;
}

// Whether the identifier, once written into a key, would be read as that of the NPKI scheme.
bool readsBackAsNpkiSeed(oid::Text text) {
    asnObjectIdentifier identifier;
    return identifier.setOIDValue(text) &&
           oid::startsAs(identifier.getOIDValue(), oid::kPbeWithSha1AndSeedCbc);
}

// With neither keyLength nor prf, PBKDF2-params have the fields of a PBEParameter.
OctetArray encodePbes2Parameters(oid::Text cipherOid, const OctetArray& salt, uint32_t iterations,
                                 const OctetArray& iv) {
    PBES2_params parameters;
    parameters.setKeyDerivationFunc(oid::kPbkdf2);
    parameters.setKeyDerivationFuncParameters(encodePbeParameter(salt, iterations));
    parameters.setEncryptionScheme(cipherOid);
    parameters.setEncryptionSchemeParameters(encodeOctetString(iv));
    return parameters.encode();
}

// A key opens to this alone, so nothing else is protected: it would never open again.
bool isPrivateKeyInfo(const OctetArray& der) {
    return der::tagOf(der) == der::kSequence && decodeAs<PrivateKeyInfo>(der);
}

Result writeKey(oid::Text scheme, const OctetArray& parameters,
                const std::optional<OctetArray>& ciphertext, OctetArray& output) {
    if (!ciphertext) return Result::kCryptoFailed;
    const OctetArray key = encodeEncryptedPrivateKeyInfo(scheme, parameters, *ciphertext);
    if (key.empty()) return Result::kCryptoFailed;
    // Assigned only once the whole key is encoded, so after a failure the caller still has what it
    // held before.
    output = key;
    return Result::kOk;
}

}  // namespace

bool isUsablePassword(std::string_view password) {
    // Counts bytes, not characters: 1 to 100 of them pass, and characters of several bytes use up
    // the limit sooner.
    return !password.empty() && password.size() <= kMaxPasswordSize;
}

Result CtEncryptedPrivateKeyInfo::setParameter(std::string_view salt, int iterationCount) {
    // A wrong size returns before anything is stored, so the earlier salt and count stay in force.
    if (salt.size() != kSaltSize) return kBadSalt;
    salt_ = OctetArray(salt);
    // A negative count becomes 0 before the cast; otherwise -1 would turn into 4294967295
    // iterations.
    iterationCount_ = static_cast<uint32_t>(std::max(iterationCount, 0));
    return kOk;
}

Result CtEncryptedPrivateKeyInfo::makeEncryptedPrivateKeyInfo(const OctetArray& keyInfo,
                                                              OctetArray& output) const {
    if (!readsBackAsNpkiSeed(pbeAlgorithmOid_)) return kCannotMakeScheme;
    if (!isUsablePassword(password_.text())) return kBadPassword;
    if (!isPrivateKeyInfo(keyInfo)) return kNoPrivateKeyInfo;
    const auto cipher = npkiSeedCipher(password_, salt_, iterationCount_);
    if (!cipher) return kCryptoFailed;
    // The parameters must repeat the very salt and count that the cipher was derived from, since
    // whoever opens the key has only these to derive it again.
    return writeKey(pbeAlgorithmOid_, encodePbeParameter(salt_, iterationCount_),
                    cipher->encrypt(keyInfo), output);
}

Result CtEncryptedPrivateKeyInfo::makeEncryptedPrivateKeyInfoPbes2(std::string_view cipherOid,
                                                                   std::string_view password,
                                                                   const OctetArray& keyInfo,
                                                                   OctetArray& output) {
    const Pbes2Cipher* cipher = findPbes2Cipher(cipherOid);
    // The lookup goes by prefix, but this identifier is written into the key as given, so here it
    // must equal the known one.
    if (!cipher || cipher->oid != cipherOid) return kCryptoFailed;
    if (!isUsablePassword(password)) return kBadPassword;
    if (!isPrivateKeyInfo(keyInfo)) return kNoPrivateKeyInfo;
    const OctetArray salt = drawSalt();
    const OctetArray iv = drawSalt(cipher->ivSize);
    if (salt.empty() || iv.empty()) return kCryptoFailed;

    // The derived length comes from the cipher and is not recorded in the key; openPbes2 takes it
    // from the same table, so a changed keySize would shut out keys already written.
    const OctetArray key =
        Pbkdf2HmacSha1(asBytes(password), salt, kStandardIterationCount, cipher->keySize);
    return writeKey(oid::kPbes2,
                    encodePbes2Parameters(cipherOid, salt, kStandardIterationCount, iv),
                    CbcCipher{cipher->algorithm, key, iv}.encrypt(keyInfo), output);
}

Result CtEncryptedPrivateKeyInfo::protect(KeyScheme scheme, std::string_view password,
                                          const OctetArray& keyInfo, OctetArray& output) {
    // Every scheme other than kNpkiSeed ends up as PBES2 with SEED-CBC.
    if (scheme != KeyScheme::kNpkiSeed) {
        return makeEncryptedPrivateKeyInfoPbes2(oid::kSeedCbc, password, keyInfo, output);
    }
    CtEncryptedPrivateKeyInfo maker;
    maker.setPassword(password);
    maker.setPbeAlgorithmOid(oid::kPbeWithSha1AndSeedCbc);
    // A draw that fails gives an empty salt, which setParameter refuses for its size.
    if (maker.setParameter(drawSalt().text(), kStandardIterationCount) != kOk) return kBadSalt;
    return maker.makeEncryptedPrivateKeyInfo(keyInfo, output);
}

Result CtEncryptedPrivateKeyInfo::getPrivateInfo(const OctetArray& encryptedKey) {
    // Cleared before any check, so a failed attempt cannot leave the key of an earlier one to be
    // taken for its result.
    keyInfo_.clear();
    if (encryptedKey.empty()) return kBadEncoding;
    if (!isUsablePassword(password_.text())) return kBadPassword;
    EncryptedPrivateKeyInfo key;
    EncryptionAlgorithmIdentifier scheme;
    if (!decodeInto(key, encryptedKey) || !decodeInto(scheme, key.getEncryptionAlgorithm())) {
        return kBadEncoding;
    }

    pbeAlgorithmOid_ = scheme.getAlgorithm();
    // These two share the parameters and the key derivation, and part only in openPbes1, over the
    // IV and over what may follow the key.
    if (schemeIs(oid::kPbeWithSha1AndSeedCbc) || schemeIs(oid::kSeedCbc)) {
        return openPbes1(scheme.getParameters(), key.getEncryptedData());
    }
    if (schemeIs(oid::kPbes2)) return openPbes2(scheme.getParameters(), key.getEncryptedData());
    return kUnknownScheme;
}

Result CtEncryptedPrivateKeyInfo::openPbes1(const OctetArray& parameters,
                                            const OctetArray& ciphertext) {
    const auto parameter = decodeAs<PBEParameter>(parameters);
    if (!parameter) return kBadEncoding;
    salt_ = OctetArray(parameter->getSalt().bytes());
    iterationCount_ = parameter->getIterationCount();

    auto cipher = npkiSeedCipher(password_, salt_, iterationCount_);
    if (!cipher) return kCryptoFailed;
    const bool plainSeedCbc = schemeIs(oid::kSeedCbc);
    // Only the IV is replaced, and before decrypting; the key stays the one derived from the
    // password, salt and count.
    if (plainSeedCbc) cipher->iv = OctetArray::borrow(asBytes(settings::kBuiltinIv));
    const auto plaintext = cipher->decrypt(ciphertext);
    if (!plaintext) return kCryptoFailed;
    return plainSeedCbc ? keepFirstElement(*plaintext) : keep(*plaintext);
}

// The prf is not looked at, and keyLength must be SEED's even beside Triple DES.
Result CtEncryptedPrivateKeyInfo::openPbes2(const OctetArray& parameters,
                                            const OctetArray& ciphertext) {
    const auto pbes2 = decodeAs<PBES2_params>(parameters);
    if (!pbes2) return kBadPbes2Parameters;
    if (!oid::startsAs(pbes2->getKeyDerivationFunc(), oid::kPbkdf2)) return kUnknownDerivation;
    const auto pbkdf2 = decodeAs<PBKDF2_params>(pbes2->getKeyDerivationFuncParameters());
    if (!pbkdf2) return kBadPbkdf2Parameters;
    if (pbkdf2->hasKeyLength() && pbkdf2->getKeyLength() != Seed::kKeySize) return kBadKeyLength;
    const Pbes2Cipher* cipher = findPbes2Cipher(pbes2->getEncryptionScheme());
    if (!cipher) return kUnknownCipher;

    // The length asked for is the cipher's, 24 bytes for Triple DES, and not the keyLength in the
    // parameters.
    const OctetArray key =
        Pbkdf2HmacSha1(password_, pbkdf2->getSalt(), pbkdf2->getIterationCount(), cipher->keySize);
    if (key.empty()) return kPbkdf2Failed;
    const OctetArray iv = valueOf(decodeAs<asnOctetString>(pbes2->getEncryptionSchemeParameters()));
    const auto plaintext = CbcCipher{cipher->algorithm, key, iv}.decrypt(ciphertext);
    return plaintext ? keep(*plaintext) : kCryptoFailed;
}

Result CtEncryptedPrivateKeyInfo::keep(const OctetArray& plaintext) {
    // Neither scheme carries a MAC, so a wrong password can still yield a plaintext, of garbage.
    // This check is what turns it away.
    if (!isPrivateKeyInfo(plaintext)) return kNoPrivateKeyInfo;
    keyInfo_ = plaintext;
    return kOk;
}

// Keys of the SEED-CBC scheme may have further bytes behind the PrivateKeyInfo.
Result CtEncryptedPrivateKeyInfo::keepFirstElement(const OctetArray& plaintext) {
    constexpr uint8_t kLengthInTwoBytes = 0x82;
    // The second byte of a DER element tells how its length is written, and 0x82 means in the two
    // bytes that follow. A key that starts 30 82 02 75 has 0x275, or 629, bytes of content and is
    // 633 long with its header; the slice below drops whatever comes after those.
    if (plaintext.size() < 2 || plaintext.bytes()[1] != kLengthInTwoBytes) {
        return kBadPlaintextLength;
    }
    const auto element = der::Reader(plaintext).next(der::kSequence);
    if (!element) return kNoPrivateKeyInfo;
    keyInfo_ = plaintext.slice(element->encoding);
    return kOk;
}

std::optional<OctetArray> openPrivateKey(std::string_view password,
                                         const OctetArray& encryptedKey) {
    CtEncryptedPrivateKeyInfo opener;
    opener.setPassword(password);
    // Every fault becomes an empty optional, so a caller that must tell a wrong password from a
    // damaged key has to use getPrivateInfo and its result codes.
    if (opener.getPrivateInfo(encryptedKey) != CtEncryptedPrivateKeyInfo::kOk) return {};
    return opener.getPrivateKeyInfo();
}

}  // namespace vrpki
