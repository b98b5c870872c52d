/*
 * Tests RSA as callers use it: keys go in as DER, blocks come out padded, and failures are told by
 * an error code. Published vectors fix the results, new key pairs are checked for the relations
 * between their numbers and, except on Windows, by openssl. The Rsa fixture then takes one
 * published key apart, changes single numbers or builds its own padded blocks, and checks what is
 * refused and what still works. Both directions use either half of a key: encrypting with the
 * private one signs, and decrypting with the public one opens a signature.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <variant>

#include "asn1/der.h"
#include "crypto/CryptoAsymmetric.h"
#include "crypto/CryptoHash.h"
#include "crypto/RsaKey.h"
#include "crypto/numbers.h"
#include "crypto/primitives/Hmac.h"
#include "crypto/rsaVectors.h"

#ifndef _WIN32
#include "interop/openssl.h"
#endif

namespace vrpki::test {
namespace {

using enum CryptoAlgorithmId;
using enum CryptoErrorCode;
using enum CryptoKeyType;

// The output of an operation, or why there is none.
using Outcome = std::variant<OctetArray, CryptoErrorCode>;

// encrypt and decrypt have the same signature, so one pointer type serves for both. The output is
// filled beforehand, so that a failing call that wrote part of a result would be noticed.
Outcome run(decltype(&CryptoAsymmetric::encrypt) operation, CryptoAlgorithmId algorithm,
            CryptoKeyType type, Bytes key, Bytes input) {
    const OctetArray untouched("untouched");
    OctetArray output = untouched;
    CryptoAsymmetric rsa;
    if ((rsa.*operation)(algorithm, type, OctetArray(key), OctetArray(input), output, {})) {
        return output;
    }
    EXPECT_EQ(output, untouched);
    // The error belongs to the object that failed, so it must be read from this one and not from a
    // new object.
    return rsa.lastError();
}

// The size in the algorithm is a lower limit and not the exact length: kRsa512 lets the longer
// keys of the vectors through, while kRsa2048 refuses one of 1,024 bits.
Outcome encrypt(CryptoKeyType type, Bytes key, Bytes input, CryptoAlgorithmId size = kRsa512) {
    return run(&CryptoAsymmetric::encrypt, size, type, key, input);
}

Outcome decrypt(CryptoKeyType type, Bytes key, Bytes input, CryptoAlgorithmId size = kRsa512) {
    return run(&CryptoAsymmetric::decrypt, size, type, key, input);
}

TEST(RsaVectors, Signatures) {
    for (const Vector& vector : readVectors("signatures.txt")) {
        OctetArray digest;
        ASSERT_TRUE(CryptoHash().digest(kSha1, vector.message, digest));
        // The engine signs the bytes it is given and does not hash or wrap them. The prefix is the
        // start of a SHA-1 DigestInfo: a SEQUENCE of 0x21 = 33 bytes, made of 11 for the
        // algorithm, 2 for the header of the OCTET STRING and 20 for the digest that follows.
        const auto info = OctetArray::join({octets("3021300906052b0e03021a05000414"), digest});
        // Signature padding has nothing random in it, so the block can be compared byte for byte.
        EXPECT_EQ(encrypt(kPrivate, vector.privateKey, info), Outcome(vector.block));
        EXPECT_EQ(decrypt(kPublic, vector.publicKey, vector.block), Outcome(info));
    }
}

// Wycheproof's, with hashes other than SHA-1 as well.
TEST(RsaVectors, SignaturesOfDigestInfos) {
    for (const Vector& vector : readVectors("wycheproof.txt")) {
        EXPECT_EQ(encrypt(kPrivate, vector.privateKey, vector.message), Outcome(vector.block));
        EXPECT_EQ(decrypt(kPublic, vector.publicKey, vector.block), Outcome(vector.message));
    }
}

TEST(RsaVectors, Encryptions) {
    for (const Vector& vector : readVectors("encryptions.txt")) {
        EXPECT_EQ(decrypt(kPrivate, vector.privateKey, vector.block), Outcome(vector.message));
        const Outcome block = encrypt(kPublic, vector.publicKey, vector.message);
        // Encryption pads with random bytes: the same message must give a new block each time, so
        // only decrypting it again can show that it is right.
        EXPECT_NE(encrypt(kPublic, vector.publicKey, vector.message), block);
        EXPECT_EQ(decrypt(kPrivate, vector.privateKey, std::get<OctetArray>(block)),
                  Outcome(vector.message));
    }
}

TEST(RsaKeyPairs, AreConsistentAndOfTheSizeAskedFor) {
    const std::pair<CryptoAlgorithmId, size_t> sizes[] = {
        {kRsa512, 512}, {kSha1WithRsa1024, 1024}, {kRsa2048, 2048}};
    for (const auto& [algorithm, bits] : sizes) {
        OctetArray privateKey, publicKey;
        ASSERT_TRUE(CryptoAsymmetric().generateKeyPair(algorithm, privateKey, publicKey));
        // A generated key starts with the version, INTEGER 0. RsaDecodePrivateKey expects the
        // numbers alone, hence withoutVersion on the next line.
        EXPECT_EQ(hex(der::read(privateKey)->content.first(3)), "020100");
        const RsaKey key = RsaDecodePrivateKey(withoutVersion(privateKey)).value();
        EXPECT_EQ(key.n.bitCount(), bits);
        EXPECT_EQ(key.n, key.p * key.q);
        // qInv is the inverse of q modulo p, so the order of the primes matters to whoever reads
        // the key.
        EXPECT_GT(key.p, key.q);
        // The exponents are inverse modulo (p - 1)(q - 1) itself, which is stricter than the least
        // common multiple that RSA needs.
        EXPECT_EQ(key.e * key.d % ((key.p - 1) * (key.q - 1)), 1);
        EXPECT_EQ(key.dP, key.d % (key.p - 1));
        EXPECT_EQ(key.dQ, key.d % (key.q - 1));
        EXPECT_EQ(key.qInv * key.q % key.p, 1);
        // The top bit of n is set, so its INTEGER needs a 00 byte in front to stay positive. The
        // exponent is 0x010001 = 65537.
        EXPECT_EQ(blob(publicKey), tlv(der::kSequence, {tlv(der::kInteger, {{0}, bytesOf(key.n)}),
                                                        unhex("0203010001")}));
    }
}

#ifndef _WIN32
// openssl tests the primes, the exponents and the coefficient, and reads both keys as ours.
TEST(RsaKeyPairs, PassTheChecksOfOpenSsl) {
    for (const CryptoAlgorithmId algorithm : {kRsa512, kSha1WithRsa512, kRsa1024, kRsa2048}) {
        OctetArray privateKey, publicKey;
        ASSERT_TRUE(CryptoAsymmetric().generateKeyPair(algorithm, privateKey, publicKey));
        const OpenSsl openssl;
        openssl.write("key", privateKey);
        EXPECT_EQ(asText(openssl.run("rsa -inform DER -in key -check -noout")), "RSA key ok\n");
        // openssl writes the key anew from its numbers, so equal bytes mean that our DER is the
        // canonical encoding, with the fields in the standard order.
        EXPECT_EQ(openssl.run("rsa -inform DER -in key -traditional -outform DER"),
                  blob(privateKey));
        EXPECT_EQ(openssl.run("rsa -inform DER -in key -RSAPublicKey_out -outform DER"),
                  blob(publicKey));
    }
}
#endif

// On a published key of 1,024 bits.
class Rsa : public testing::Test {
protected:
    Outcome signWith(Bytes der) const { return encrypt(kPrivate, der, data); }

    // Takes a pointer to a member so that a test can run over several numbers of the key. Only
    // that one differs; the others, and the data to be signed, stay as they were.
    Outcome signWithChanged(BigNum RsaKey::*member, const BigNum& value) const {
        RsaKey changed = key;
        changed.*member = value;
        return signWith(RsaEncodePrivateKey(changed));
    }

    // A block of our own making, raised to an exponent.
    Blob raised(const std::string& blockHex, const BigNum& exponent) const {
        // Filled to the full 128 bytes whatever the size of the power, since decryption refuses a
        // block shorter than the modulus.
        Blob block(128);
        limbs::toBytes(block, modularPower(number(blockHex), exponent, key.n).limbs());
        return block;
    }

    // The order of these members matters, as each is initialised from those above it: the key from
    // the vector, and the signature from signWith, which reads data.
    const Vector vector = readVectors("signatures.txt").front();
    const Blob engineKey = withoutVersion(vector.privateKey);
    const RsaKey key = RsaDecodePrivateKey(engineKey).value();
    const OctetArray data = octets("c0ffee");
    const OctetArray signature = std::get<OctetArray>(signWith(vector.privateKey));
};

TEST_F(Rsa, RefusesBadArguments) {
    // Each call spoils one argument and leaves the others good, so the code that comes back can be
    // put down to that argument.
    EXPECT_EQ(encrypt(kPublic, vector.publicKey, data, CryptoAlgorithmId{105}),
              Outcome(kUnsupportedAlgorithm));
    EXPECT_EQ(encrypt(kPublic, {}, data), Outcome(kMissingKey));
    EXPECT_EQ(encrypt(CryptoKeyType{7}, vector.publicKey, data), Outcome(kInvalidKey));
    EXPECT_EQ(encrypt(kPublic, vector.publicKey, {}), Outcome(kMissingBuffer));
    EXPECT_EQ(encrypt(kPublic, vector.publicKey, data, kRsa2048), Outcome(kInvalidKey));
    EXPECT_EQ(encrypt(kPrivate, vector.privateKey, data, kRsa2048), Outcome(kInvalidKey));
    EXPECT_EQ(signWith(vector.publicKey), Outcome(kInvalidKey));
    EXPECT_EQ(signWith(data), Outcome(kNone));
}

TEST_F(Rsa, ChecksTheLengthOfItsInput) {
    for (const auto& [type, der] :
         {std::pair(kPrivate, vector.privateKey), {kPublic, vector.publicKey}}) {
        // Padding takes at least eleven bytes: 00, the type, eight bytes of filling and the 00
        // that ends it. A block of 128 bytes thus holds at most 117 bytes of message, and 118 are
        // refused with either key.
        EXPECT_EQ(std::get<OctetArray>(encrypt(type, der, Blob(117, 1))).size(), 128u);
        for (const size_t size : {118, 1000}) {
            EXPECT_EQ(encrypt(type, der, Blob(size, 1)), Outcome(kOperationFailed));
        }
    }
    // The leading zero leaves the number as it was, so it is the length of 129 bytes that is
    // refused. The input must be exactly as long as the modulus.
    const auto longer = OctetArray::join({octets("00"), signature});
    EXPECT_EQ(decrypt(kPublic, vector.publicKey, longer), Outcome(kOperationFailed));
    EXPECT_EQ(decrypt(kPublic, vector.publicKey, Blob(127, 1)), Outcome(kOperationFailed));
}

TEST(RsaVectors, ABlockPlusTheModulusIsRefused) {
    for (const auto& [name, type] :
         {std::pair("signatures.txt", kPublic), {"encryptions.txt", kPrivate}}) {
        const Vector vector = readVectors(name)[1];  // 1,025 bits leave room in the first byte
        const BigNum n = RsaDecodePublicKey(vector.publicKey)->n;
        // Adding n changes nothing modulo n, so without a check that the block is below n this
        // would open just like the original and one message would have two valid blocks.
        const Blob forged = bytesOf(BigNum::fromBytes(vector.block) + n);
        ASSERT_EQ(forged.size(), vector.block.size());
        EXPECT_EQ(decrypt(type, type == kPublic ? vector.publicKey : vector.privateKey, forged),
                  Outcome(kOperationFailed));
    }
}

TEST_F(Rsa, ChecksEveryPartOfABlock) {
    // Gives count bytes of ff, which are two hex digits each. The counts below bring each block to
    // 128 bytes.
    const auto ff = [](size_t count) { return std::string(2 * count, 'f'); };
    for (const std::string type : {"01", "02"}) {
        // Type 01 blocks are raised to d, as signing does, and opened with the public key; type 02
        // blocks are raised to e and opened with the private one. Either way the block itself
        // reaches the padding check.
        const auto open = [&](const std::string& block) {
            return type == "01" ? decrypt(kPublic, vector.publicKey, raised(block, key.d))
                                : decrypt(kPrivate, vector.privateKey, raised(block, key.e));
        };
        // Eight bytes of filling are just enough. The first 00 ends them and the second already
        // belongs to the message, which may also be empty, as the next line shows.
        EXPECT_EQ(open("00" + type + ff(8) + "0000" + ff(116)), Outcome(octets("00" + ff(116))));
        EXPECT_EQ(open("00" + type + ff(125) + "00"), Outcome(OctetArray()));
        // A signature's filling must be ff throughout, so one fe spoils it. For encryption any
        // byte but 00 will do.
        EXPECT_EQ(open("00" + type + ff(60) + "fe" + ff(61) + "00c0ffee"),
                  type == "01" ? Outcome(kOperationFailed) : Outcome(data));
        // In turn: only seven bytes of filling, no 00 to end it, a first byte other than 00, and a
        // type that is neither 01 nor 02.
        for (const std::string& bad :
             {"00" + type + ff(7) + "00" + ff(118), "00" + type + ff(126),
              "01" + type + ff(122) + "00c0ffee", "0003" + ff(122) + "00c0ffee"}) {
            EXPECT_EQ(open(bad), Outcome(kOperationFailed)) << bad;
        }
    }
}

// The key of a sound block, and otherwise as many bytes of HMAC-SHA-256 of the encrypted block
// under the SHA-256 of the key's DER without its version, with no error for either: the same on
// every call for one block, and unrelated for another.
TEST_F(Rsa, DecryptsAKeyOfTheLengthAskedForOrGivesOneOfTheBlocksOwn) {
    const auto decryptKey = [&](Bytes input, size_t length) -> Outcome {
        OctetArray contentKey;
        CryptoAsymmetric rsa;
        if (!rsa.decryptKey(kRsa1024, OctetArray(vector.privateKey), OctetArray(input), length,
                            contentKey)) {
            return rsa.lastError();
        }
        EXPECT_EQ(contentKey.size(), length);
        return contentKey;
    };
    const auto ff = [](size_t count) { return std::string(2 * count, 'f'); };
    const std::string contentKey = "000102030405060708090a0b0c0d0e0f";
    // 2 + 109 + 1 + 16 = 128 bytes, so the filling ends exactly where a key of 16 bytes must
    // begin. The same block is unsound when 15, 17 or 32 bytes are asked for.
    const std::string sound = "0002" + ff(109) + "00" + contentKey;
    EXPECT_EQ(decryptKey(raised(sound, key.e), 16), Outcome(octets(contentKey)));
    const std::pair<std::string, size_t> unsound[] = {
        {sound, 15},
        {sound, 17},
        {sound, 32},
        {"0102" + ff(109) + "00" + contentKey, 16},
        {"0001" + ff(109) + "00" + contentKey, 16},
        {"0002" + ff(7) + "00" + ff(102) + contentKey, 16},
        {"0002" + ff(126), 16},
    };
    const auto secret = Sha256::digest(engineKey);
    for (const auto& [block, length] : unsound) {
        const Blob input = raised(block, key.e);
        // Worked out here independently from the key and the block. Changing how the engine
        // derives it would break this test even if the outcome still looked random.
        const auto standIn = HmacSha256(secret).update(input).finish();
        EXPECT_EQ(decryptKey(input, length), Outcome(OctetArray(Bytes(standIn).first(length))))
            << block;
    }
    // These three do fail with an error, since they can be judged without looking at the decrypted
    // block: HMAC-SHA-256 has only 32 bytes to give, the input is shorter than the modulus, or the
    // number is not below n.
    EXPECT_EQ(decryptKey(raised(sound, key.e), 33), Outcome(kOperationFailed));
    EXPECT_EQ(decryptKey(Blob(127, 1), 16), Outcome(kOperationFailed));
    EXPECT_EQ(decryptKey(bytesOf(key.n), 16), Outcome(kOperationFailed));
}

TEST_F(Rsa, NeverSignsWronglyWithDamagedPrimesOrTheirExponents) {
    // These five numbers serve the shortcut of working modulo p and q separately, where a wrong
    // one generally spoils the result. A damaged one must therefore neither be reported nor show:
    // the expected outcome is the signature of the sound key.
    for (const auto member : {&RsaKey::p, &RsaKey::q, &RsaKey::dP, &RsaKey::dQ, &RsaKey::qInv}) {
        // For a prime, + 1 gives an even number, + 2 another odd one and * 3 a composite. 2^2048 -
        // 1 is far too large for this key but still has a length that is accepted; the next test
        // sees 2^2048 refused.
        for (const BigNum& value :
             {key.*member + 1, key.*member + 2, key.*member * 3, BigNum(1), powerOfTwo(2048) - 1}) {
            EXPECT_EQ(signWithChanged(member, value), Outcome(signature));
        }
    }
    // Zero is tolerated for qInv only; for p or q it makes the key invalid, as the next test
    // shows.
    EXPECT_EQ(signWithChanged(&RsaKey::qInv, 0), Outcome(signature));
    EXPECT_EQ(signWithChanged(&RsaKey::d, key.d + 2), Outcome(signature));  // d is not needed
}

TEST_F(Rsa, RefusesNumbersThatTheArithmeticCannotTake) {
    // Zero, an even number, one of 2,049 bits and one of 4,800 bits, the most that a BigNum holds.
    // Each is refused before any arithmetic, in a private key and in a public one alike.
    for (const BigNum& n : {BigNum(0), key.n + 1, powerOfTwo(2048) + 1, powerOfTwo(4799) + 1}) {
        EXPECT_EQ(signWithChanged(&RsaKey::n, n), Outcome(kInvalidKey));
        RsaKey changed = key;
        changed.n = n;
        changed.e = key.d;  // keeps the key long enough
        EXPECT_EQ(encrypt(kPublic, RsaEncodePublicKey(changed), data), Outcome(kInvalidKey));
    }
    EXPECT_EQ(signWithChanged(&RsaKey::p, 0), Outcome(kInvalidKey));
    EXPECT_EQ(signWithChanged(&RsaKey::q, 0), Outcome(kInvalidKey));
    EXPECT_EQ(signWithChanged(&RsaKey::dP, powerOfTwo(2048)), Outcome(kInvalidKey));
    // 1 is odd and not zero, so the key passes as valid and it is the operation that fails.
    EXPECT_EQ(signWithChanged(&RsaKey::n, 1), Outcome(kOperationFailed));
}

TEST_F(Rsa, TakesAPrivateKeyWithAnyVersionOrNone) {
    // The eight numbers without the SEQUENCE around them, to be wrapped again with other things
    // before or after.
    const Blob numbers = blob(der::read(engineKey)->content);
    EXPECT_EQ(signWith(engineKey), Outcome(signature));
    EXPECT_EQ(signWith(tlv(der::kSequence, {unhex("020101"), numbers})), Outcome(signature));
    // A version and eight numbers make nine INTEGERs. A tenth is refused, even though the first
    // nine are in order.
    EXPECT_EQ(signWith(tlv(der::kSequence, {unhex("020100"), numbers, unhex("020100")})),
              Outcome(kInvalidKey));
}

TEST(RsaKeyDer, IsReadLeniently) {
    // All six give n = 5 and e = 3. They have other tag classes, tags in the long form (1f 02 for
    // 02), an indefinite length (80) without its end marker, or stray ff bytes both inside and
    // after the SEQUENCE.
    for (const char* der :
         {"3006 020105 020103", "0406 020105 020103", "b606 820105 620103",
          "3f1007 1f020105 020103", "3080 020105 020103", "3009 02020005 020103 ffff ff"}) {
        const auto key = RsaDecodePublicKey(unhex(der));
        EXPECT_TRUE(key && key->n == 5 && key->e == 3) << der;
    }
    // A number without the 00 byte that its top bit calls for is still the same number.
    for (const char* der : {"3006 0201fb 0201fd", "3008 020200fb 020200fd"}) {
        const auto key = RsaDecodePublicKey(unhex(der));
        EXPECT_TRUE(key && key->n == 0xfb && key->e == 0xfd) << der;
    }
    // What remains an error: nothing at all, a tag that breaks off, a SET, a length that runs past
    // the input or cuts the second number short, one number instead of two, and an OCTET STRING in
    // place of an INTEGER.
    for (const char* der : {"", "3f", "3f90", "3106 020105 020103", "3007 020105 020103",
                            "3005 020105 020103", "3003 020105", "3006 020105 040103"}) {
        EXPECT_FALSE(RsaDecodePublicKey(unhex(der))) << der;
    }
    // A whole toy key: n = 33 = 11 * 3, e = 3 and d = 7, as 3 * 7 = 21 = 20 + 1, then 7 mod 10 =
    // 7, 7 mod 2 = 1, and 4, as 4 * 3 = 12 = 11 + 1.
    const std::string numbers = "020121 020103 020107 02010b 020103 020107 020101 020104";
    EXPECT_TRUE(RsaDecodePrivateKey(unhex("3080" + numbers + "0000")));
    // Private keys are read more strictly than public ones: an indefinite length needs its 00 00,
    // and with a definite length the same two bytes count as content that does not belong there.
    EXPECT_FALSE(RsaDecodePrivateKey(unhex("3080" + numbers)));
    EXPECT_FALSE(RsaDecodePrivateKey(unhex("301a" + numbers + "0000")));
}

TEST_F(Rsa, RawBuffersAreNeverOverrun) {
    Blob output(128);
    size_t length = 0;
    CryptoAsymmetric rsa;
    // encryptBuffer works on what the object was set up for earlier, and this one is new.
    // encryptRaw below brings the key and the algorithm along.
    EXPECT_FALSE(rsa.encryptBuffer(kPrivate, engineKey, output, length, data));
    EXPECT_EQ(rsa.lastError(), kWrongContext);
    // One byte less than the modulus is refused outright, since a block has the full 128 bytes
    // however short the message is.
    const auto tooShort = MutableBytes(output).first(127);
    EXPECT_FALSE(rsa.encryptRaw(engineKey, kRsa1024, kPrivate, tooShort, length, data));
    EXPECT_EQ(rsa.lastError(), kOutputTooSmall);

    ASSERT_TRUE(rsa.encryptRaw(engineKey, kRsa1024, kPrivate, output, length, data));
    EXPECT_EQ(output, blob(signature));
    // Input and output are the same buffer here, so the block must have been read completely
    // before the message is written over it.
    ASSERT_TRUE(rsa.decryptRaw(vector.publicKey, kRsa1024, kPublic, output, length, output));
    // Only the first length bytes are the message; the buffer keeps its size of 128.
    EXPECT_EQ(hex(Bytes(output).first(length)), "c0ffee");
}

}  // namespace
}  // namespace vrpki::test
