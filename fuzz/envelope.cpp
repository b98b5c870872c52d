// Opening an EnvelopedData. Either the fuzzed bytes are a whole envelope for Alice, opened with
// her key-management key, or they are the plaintext of the content, which is encrypted under the
// content key of pkcs7/seed.p7m, known to the tests, without any padding of ours: so the
// decryption always succeeds and the padding check and what follows see the fuzzed bytes.
#include "crypto/CryptoSymmetric.h"
#include "fuzz.h"

using namespace vrpki;
using namespace vrpki::fuzz;

namespace {

enum Kind : uint8_t { kWhole, kPlaintext, kKinds };

// EncryptedContentInfo ::= SEQUENCE { contentType, contentEncryptionAlgorithm,
//     encryptedContent [0] IMPLICIT OCTET STRING OPTIONAL }
// The plaintext is filled up to whole blocks with zeros.
OctetArray encryptedContentInfo(const OctetArray& plaintext) {
    std::vector<uint8_t> blocks(plaintext.bytes().begin(), plaintext.bytes().end());
    blocks.resize((blocks.size() + 15) / 16 * 16);
    const OctetArray iv(std::string_view("fuzzing the IV.."));
    OctetArray ciphertext;
    if (!CryptoSymmetric().encrypt(CryptoAlgorithmId::kSeed, CryptoCipherMode::kCbc,
                                   data("pkcs7/seed.secret"), iv, OctetArray(Bytes(blocks)),
                                   ciphertext, CryptoPadding::kNone)) {
        std::abort();
    }
    return encodeSequence({encodeOid(oid::kData),
                           encodeSequence({encodeOid(oid::kSeedCbc), encodeOctetString(iv)}),
                           implicitTag(0, encodeOctetString(ciphertext))});
}

Tally opened[kKinds] = {Tally("whole envelope"), Tally("fuzzed plaintext")};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    Input input(bytes, size);
    const uint8_t kind = input.byte() % kKinds;
    const OctetArray& cert = data("pki/alice-km.der");
    Context context;
    BytesOutput content;
    if (kind == kWhole) {
        const OctetArray envelope = input.rest();
        const OctetArray& key = data("pki/alice-km.p8");
        opened[kind](VRPK_DecEnvelopedData(
            context, cert.bytes().data(), lengthOf(cert), key.bytes().data(), lengthOf(key),
            envelope.bytes().data(), lengthOf(envelope), &content.data, &content.length));
        BytesOutput encryptedKey, encryptedContent;
        VRPK_DecEnvelopedDataSplit_ST(context, envelope.bytes().data(), lengthOf(envelope),
                                      &encryptedKey.data, &encryptedKey.length,
                                      &encryptedContent.data, &encryptedContent.length);
        return 0;
    }
    const OctetArray plaintext = input.rest();
    if (plaintext.empty()) return 0;  // no cipher takes it
    const OctetArray info = encryptedContentInfo(plaintext);
    const OctetArray& envelope = data("pkcs7/seed.p7m");
    const OctetArray& key = data("pkcs7/seed.secret");
    opened[kind](VRPK_DecEnvelopedDataWithCertandSecretKey_ST(
        context, envelope.bytes().data(), lengthOf(envelope), cert.bytes().data(), lengthOf(cert),
        key.bytes().data(), lengthOf(key), info.bytes().data(), lengthOf(info), &content.data,
        &content.length));
    return 0;
}
