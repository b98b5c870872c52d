/*
 * Checks the block ciphers behind CryptoSymmetric: SEED, DES, Triple DES and RC2, in their modes
 * and paddings. Most tests describe an operation as a Cipher, which runs it on a new engine, so
 * that no state passes from one call to the next. Known answers fix the ciphertext, and decrypting
 * without padding shows the exact bytes that were added. Tests that use an engine directly cover
 * what Cipher hides: work in place, a key that stays set, and the room that an output needs.
 */
#include "crypto/CryptoSymmetric.h"

#include "crypto/engine.h"
#include "crypto/primitives/hashes.h"

namespace vrpki::test {
namespace {

using enum CryptoAlgorithmId;
using enum CryptoCipherMode;

// The defaults make a valid SEED operation, so a test names only what it changes. The 24-byte key
// is as long as Triple DES needs and longer than the 16 bytes of SEED and the 8 of DES, which
// accept it too; likewise the 16-byte IV serves blocks of 8.
struct Cipher {
    CryptoAlgorithmId algorithm = kSeed;
    CryptoCipherMode mode = kCbc;
    OctetArray key = OctetArray("a key of 24 bytes or so.");
    OctetArray iv = OctetArray("sixteen IV bytes");
    CryptoPadding padding = CryptoPadding::kPkcs5;

    OctetArray encrypt(const OctetArray& input) const {
        OctetArray output;
        EXPECT_TRUE(CryptoSymmetric().encrypt(algorithm, mode, key, iv, input, output, padding));
        return output;
    }

    // No value means that decryption failed, which keeps a failure apart from an empty plaintext.
    std::optional<OctetArray> decrypt(const OctetArray& input) const {
        OctetArray output;
        if (!CryptoSymmetric().decrypt(algorithm, mode, key, iv, input, output, padding)) return {};
        return output;
    }

    // The error code of an operation that must fail and leave its output alone.
    int errorOf(decltype(&CryptoSymmetric::encrypt) operation, size_t inputSize) const {
        CryptoSymmetric engine;
        OctetArray output("kept");
        const OctetArray input(ramp(inputSize));
        const bool succeeded =
            (engine.*operation)(algorithm, mode, key, iv, input, output, padding);
        EXPECT_EQ(output.text(), "kept");
        return failure(engine, succeeded);
    }
};

// Takes the padding as a number, so that tests can also pass 4 and 11, which the engine refuses.
// The 8-byte blocks of DES keep the test data short.
Cipher desWithPadding(int padding) {
    return {.algorithm = kDes, .padding = CryptoPadding{padding}};
}

TEST(CryptoSymmetric, GivesKnownAnswers) {
    // Sixteen hex digits are 8 bytes: one block for DES, Triple DES and RC2, and half a block or
    // key for SEED.
    const std::string zeros(16, '0');
    const struct {
        CryptoAlgorithmId algorithm;
        std::string key, iv, plaintext, ciphertext;
    } cases[] = {
        // RFC 4269
        {kSeed, zeros + zeros, zeros + zeros, hex(ramp(16)), "5ebac6e0054e166819aff1cc6d346cdb"},
        {kSeed, "28dbc3bc49ffd87dcfa509b11d422be7", zeros + zeros,
         "b41e6be2eba84a148e2eed84593c5ec7", "9b9b7bfcd1813cb95d0b3618f40f5122"},
        // FIPS 81
        {kDes, "0123456789abcdef", "1234567890abcdef", hex(asBytes("Now is the time for all ")),
         "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6"},
        // NIST CAVP
        {kTripleDes, "b5cb1504802326c73df186e3e352a20de643b0d63ee30e37", "43f791134c5647ba",
         "dcc153cef81d6f24", "92538bd8af18d3ba"},
        // OpenSSL: longer keys have 40 effective bits too.
        {kRc2, hex(ramp(16)), zeros, zeros, "a69fa6d00ae7c226"},
        {kRc2, hex(ramp(128)), zeros, zeros, "2929c01cbab5601f"},
    };
    for (const auto& [algorithm, key, iv, plaintext, ciphertext] : cases) {
        // Without padding the ciphertext is as long as the plaintext, as in the published answers.
        const Cipher cipher{algorithm, kCbc, octets(key), octets(iv), CryptoPadding::kNone};
        EXPECT_EQ(hex(cipher.encrypt(octets(plaintext))), ciphertext);
        EXPECT_EQ(cipher.decrypt(octets(ciphertext)), octets(plaintext));
    }
    // The answer is that of the first CBC case, because CBC with an IV of zeros encrypts its first
    // block just as ECB does.
    const Cipher ecb{kSeed, kEcb, octets(zeros + zeros), {}, CryptoPadding::kNone};
    EXPECT_EQ(hex(ecb.encrypt(OctetArray(ramp(16)))), "5ebac6e0054e166819aff1cc6d346cdb")
        << "ECB takes no IV";
}

// The message is long enough to reach every table entry, and ends in a part of a batch.
TEST(CryptoSymmetric, AgreesWithOpenSslOnALongMessageAlsoInPlace) {
    const std::pair<Cipher, std::string_view> cases[] = {
        {{kSeed, kEcb}, "0a6d26b185bc9915bb9603e1d87d8cf8"},
        {{kSeed, kCbc}, "35fff8b0bec6f997be6270807eaeeb7d"},
        {{kDes, kCbc}, "2ab3ec45e1b582e969607412c45bc461"},
        {{kDes, kOfb}, "870d3798574af650c78d0de7029e1819"},
        {{kTripleDes, kCbc}, "09c60277ea27d150c955c455221167e8"},
        {{kRc2, kCbc, OctetArray("a key")}, "c3a6a51d5fe16f4c0b1ba6d5dca56987"},
    };
    // PKCS#5 padding fills 5,003 bytes up to 5,008, which is 313 blocks of 16 or 626 of 8.
    const OctetArray message(ramp(5003));
    for (const auto& [cipher, md5] : cases) {
        const OctetArray ciphertext = cipher.encrypt(message);
        EXPECT_EQ(hex(Md5::digest(ciphertext)), md5);
        EXPECT_EQ(cipher.decrypt(ciphertext), message);

        CryptoSymmetric engine;
        Blob buffer = blob(ciphertext);
        size_t length = 0;
        // The only init in this part. The encryptBuffer() call below has to work with the key set
        // here for decryption, and start again from the same IV rather than from where the
        // decryption ended.
        ASSERT_TRUE(engine.initDecrypt(cipher.key, cipher.algorithm, cipher.mode, cipher.iv));
        ASSERT_TRUE(engine.decryptBuffer(buffer, length, buffer, cipher.padding));
        // The input is just the decrypted bytes at the front of the buffer. The whole buffer is
        // the output, since the padding goes back in behind them.
        ASSERT_TRUE(
            engine.encryptBuffer(buffer, length, Bytes(buffer).first(length), cipher.padding));
        EXPECT_TRUE(equal(buffer, ciphertext)) << md5;
    }
}

TEST(CryptoSymmetric, TripleDesFillsAShortKeyWithZeros) {
    // The missing 8 bytes count as zeros. Triple DES with two keys would instead repeat the first
    // 8 bytes, and give another ciphertext.
    const OctetArray key(ramp(16));
    const OctetArray filled = OctetArray::join({key, OctetArray(Blob(8))});
    // The outer parentheses are needed because the preprocessor would take the commas within the
    // braces for separators of macro arguments.
    EXPECT_EQ((Cipher{kTripleDes, kCbc, key}.encrypt(key)),
              (Cipher{kTripleDes, kCbc, filled}.encrypt(key)));
}

TEST(CryptoSymmetric, AddsAndRemovesEachPadding) {
    // Paddings 7 and 9 repeat the number of added bytes, and 10 repeats one less: three bytes are
    // 020202 and a single one is 00. Data that fills its block gets a whole block more under 7.
    // Some data ends in a byte that looks like padding, such as 03 before 030303, so removal must
    // go by the count and not strip every equal byte.
    const struct {
        int padding;
        std::string data, added;
    } cases[] = {
        {3, "a1a2a3a4a5", "000000"},  {3, "a1a2a3a4a5a6a7", "00"},
        {5, "a1a2a3a4a5", "555555"},  {5, "a1a2a3a4a5a6a7", "55"},
        {6, "a1a2a3a4a5", "ffffff"},  {6, "a1a2a3a4a5a6a7", "ff"},
        {7, "a1a2a3a403", "030303"},  {7, "a1a2a3a4a5a6a7a8", "0808080808080808"},
        {8, "a1a2a3a4a5a601", "01"},  {9, "a1a2a3a4a5a6", "0202"},
        {10, "a1a2a3a4a5", "020202"}, {10, "a1a2a3a4a5a6a7", "00"},
    };
    for (const auto& [padding, data, added] : cases) {
        const OctetArray ciphertext = desWithPadding(padding).encrypt(octets(data));
        // Decrypting with padding 0 leaves the added bytes in place, where they can be compared.
        EXPECT_EQ(desWithPadding(0).decrypt(ciphertext), octets(data + added)) << padding;
        EXPECT_EQ(desWithPadding(padding).decrypt(ciphertext), octets(data)) << padding;
    }
}

TEST(CryptoSymmetric, DecryptionFailsWithoutAWholePadding) {
    // A last byte of 03 asks for three such bytes, but the first two cases end in a60203 and
    // a60303. In the third, a6 breaks a run of four. A count of 9 is more than a block and a count
    // of 0 is no padding. Padding 5 needs a last byte of 55, and 4 is refused whatever the data.
    const std::pair<int, std::string_view> cases[] = {
        {7, "a1a2a3a4a5a60203"}, {7, "a1a2a3a4a5a60303"}, {8, "a1a2a3a404a60404"},
        {9, "0909090909090909"}, {7, "a1a2a3a4a5a60000"}, {5, "a1a2a3a4a5a6a700"},
        {4, "a1a2a3a4a5a60202"},
    };
    for (const auto& [padding, data] : cases) {
        const OctetArray ciphertext = desWithPadding(0).encrypt(octets(data));
        EXPECT_EQ(desWithPadding(padding).decrypt(ciphertext), std::nullopt) << data;
    }
}

TEST(CryptoSymmetric, RefusesBadArguments) {
    const auto bytes = [](size_t size) { return OctetArray(ramp(size)); };
    // Modes depend on the algorithm: OFB works with DES above, but gives 4 with SEED and Triple
    // DES. A missing key gives 6 and one of a wrong length 7, so for RC2 129 bytes are too many.
    // An IV that is short or missing gives 9, in OFB as in CBC.
    const std::pair<Cipher, int> cases[] = {
        {{kSha1}, 5},
        {{kRc2, kEcb}, 4},
        {{kTripleDes, kOfb}, 4},
        {{kSeed, kOfb}, 4},
        {{.key = {}}, 6},
        {{.key = bytes(15)}, 7},
        {{kDes, kCbc, bytes(7)}, 7},
        {{kRc2, kCbc, bytes(129)}, 7},
        {{.iv = bytes(15)}, 9},
        {{.algorithm = kDes, .mode = kOfb, .iv = {}}, 9},
    };
    for (const auto& [cipher, code] : cases) {
        EXPECT_EQ(cipher.errorOf(&CryptoSymmetric::encrypt, 16), code);
        EXPECT_EQ(cipher.errorOf(&CryptoSymmetric::decrypt, 16), code);
    }
}

TEST(CryptoSymmetric, RefusesInputThatItCannotPadOrSplitIntoBlocks) {
    const Cipher ecb{.mode = kEcb, .iv = {}, .padding = CryptoPadding::kTls};
    for (const auto operation : {&CryptoSymmetric::encrypt, &CryptoSymmetric::decrypt}) {
        EXPECT_EQ(ecb.errorOf(operation, 16), 10);
        EXPECT_EQ(desWithPadding(4).errorOf(operation, 16), 10);
        EXPECT_EQ(desWithPadding(11).errorOf(operation, 16), 10);
    }
    EXPECT_EQ(desWithPadding(0).errorOf(&CryptoSymmetric::encrypt, 9), 10);
    EXPECT_EQ(Cipher().errorOf(&CryptoSymmetric::encrypt, 0), 8);
    EXPECT_EQ(Cipher().errorOf(&CryptoSymmetric::decrypt, 0), 8);
    // 24 bytes are not whole blocks of 16, but 32 are, so the next input is decrypted and fails
    // only when its padding is looked for.
    EXPECT_EQ(Cipher().errorOf(&CryptoSymmetric::decrypt, 24), 10);
    EXPECT_EQ(Cipher().errorOf(&CryptoSymmetric::decrypt, 32), 0) << "no padding is found";
}

TEST(CryptoSymmetric, RawLayerNeedsAKeyAndRoomForThePadding) {
    CryptoSymmetric engine;
    const Blob input = ramp(16);
    // Sixteen bytes of input fill a block, so padding adds another and the output needs 32. This
    // is one byte too few.
    Blob output(31);
    size_t length = 0;
    const CryptoPadding padding = CryptoPadding::kPkcs5;
    EXPECT_EQ(failure(engine, engine.encryptBuffer(output, length, input, padding)), 12);
    // encryptRaw() brings its own key, so it gets past the 12 that encryptBuffer() gave and fails
    // on the room instead.
    EXPECT_EQ(
        failure(engine, engine.encryptRaw(input, kSeed, kEcb, output, length, input, {}, padding)),
        3);
    // Decryption wants room for the whole ciphertext, although at most 31 bytes are left once the
    // padding is off.
    EXPECT_EQ(failure(engine, engine.decryptBuffer(output, length, ramp(32), padding)), 3);
}

}  // namespace
}  // namespace vrpki::test
