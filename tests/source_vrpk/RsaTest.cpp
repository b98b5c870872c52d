/*
 * Checks RSA signing, verifying, encrypting and key making, then the functions that take keys
 * apart and put them together. In the first fixture the helpers send each call through one context
 * and one output, which fresh() empties beforehand; expectFailure() then compares code, message
 * and detail and clears the detail for the next call. The hash chosen in the context stays in
 * force until it is set again. The second fixture holds one key in several encodings and compares
 * what the getters give with the numbers read straight from the DER.
 */
#include "support/derPaths.h"
#include "support/getters.h"
#include "support/rsa.h"
#include "support/testPki.h"

namespace vrpki::test {
namespace {

// Both texts are compared as CP949 bytes. This one speaks of a failed encryption, yet it comes
// with 0x1400007 for decryption and verification too, whenever the RSA operation itself cannot be
// done.
const std::string kRsaFailed("비대칭키 암호화에 실패했습니다."_cp949);
// This one comes with 0x1400008, when the signature block opens but holds another DigestInfo than
// the data calls for.
const std::string kNotVerified("비대칭키 복호화에 실패했습니다."_cp949);

// The SHA-1 vectors, with the published signature of each message.
class Rsa : public testing::Test {
protected:
    // The bytes must not lie in out's own buffer, because fresh() releases it before the library
    // reads them.
    uint32_t sign(const Blob& key, const Blob& bytes, int32_t keyType = VRPK_KEY_PRIVATE) {
        return VRPK_KeySign(context, 0, keyType, key.data(), lengthOf(key), bytes.data(),
                            lengthOf(bytes), fresh(), &out.length);
    }

    uint32_t verify(const Blob& key, const Blob& bytes, const Blob& signature) {
        // Verifying gives no output, but expectFailure() wants out.data to be null, so what an
        // earlier call left is released first.
        fresh();
        return VRPK_KeyVerify(context, 0, VRPK_KEY_PUBLIC, key.data(), lengthOf(key), bytes.data(),
                              lengthOf(bytes), signature.data(), lengthOf(signature));
    }

    // The type of the function passed in chooses between the two overloads. This one fits the
    // calls with a size and key type selector, the next one those that read both from the key.
    uint32_t run(decltype(VRPK_AsymmetricEncryption)* function, int32_t size, int32_t keyType,
                 const Blob& key, const Blob& bytes) {
        return function(context, size, keyType, key.data(), lengthOf(key), bytes.data(),
                        lengthOf(bytes), fresh(), &out.length);
    }

    uint32_t run(decltype(VRPK_RSAKeyEncryption)* function, const Blob& key, const Blob& bytes) {
        return function(context, key.data(), lengthOf(key), bytes.data(), lengthOf(bytes), fresh(),
                        &out.length);
    }

    // Releases the last output and gives the address for the next, so it can stand as an argument
    // of the call. The check for null in expectFailure() depends on nothing older being left in
    // out.
    uint8_t** fresh() {
        VRPK_Free(&out.data);
        out.length = 0;
        return &out.data;
    }

    // Each failure leaves no output, and its message at this file's place.
    void expectFailure(uint32_t result, uint32_t code, std::string_view message,
                       std::string_view tags = "([VRCrpyto])") {
        EXPECT_EQ(result, code);
        EXPECT_EQ(context.message(), message);
        EXPECT_EQ(withoutLines(context.detail()), std::string(message) + std::string(tags));
        EXPECT_EQ(out.data, nullptr);
        // The detail grows with each failure, so without this reset the exact comparison above
        // would fail at the second one in a test.
        VRPK_PutDetailErrMsg(context, 0, "");
    }

    Context context;
    BytesOutput out;
    const std::vector<RsaVector> vectors = rsaVectors("signatures.txt");
    // Both refer to elements of vectors, which must therefore be declared before them and not
    // change afterwards. The first vector has a 1,024-bit key, the last a 2,048-bit one.
    const RsaVector& small = vectors.front();
    const RsaVector& large = vectors.back();
    const Blob data = blob("the data that is signed");
};

TEST_F(Rsa, SignaturesAreThePublishedOnes) {
    for (size_t i = 0; i < vectors.size(); ++i) {
        // No size selector fits this key, and the library refuses it;
        // OnlyKeysOf1024Or2048BitsHaveASize covers that.
        if (i == kRsa1536) continue;
        const RsaVector& vector = vectors[i];
        SCOPED_TRACE(i);
        const int32_t size = i + 1 == vectors.size() ? VRPK_RSA_2048 : VRPK_RSA_1024;
        ASSERT_EQ(sign(vector.privateKey, vector.message), 0u);
        EXPECT_EQ(out.bytes(), vector.block);
        EXPECT_EQ(verify(vector.publicKey, vector.message, vector.block), 0u);

        // Encrypting with the private key hashes the message and wraps the digest first, so the
        // result must be the very signature that sign() made.
        ASSERT_EQ(run(VRPK_AsymmetricEncryption, size, VRPK_KEY_PRIVATE, vector.privateKey,
                      vector.message),
                  0u);
        EXPECT_EQ(out.bytes(), vector.block);
        // The buffer holds one byte more than its length tells, and that byte must be zero.
        EXPECT_EQ(out.data[out.length], 0);
        // Opening the block gives back the DigestInfo, not the message.
        ASSERT_EQ(
            run(VRPK_AsymmetricDecryption, size, VRPK_KEY_PUBLIC, vector.publicKey, vector.block),
            0u);
        EXPECT_EQ(out.bytes(), digestInfoOf(VRPK_HASH_SHA1, vector.message));
    }
}

TEST_F(Rsa, TheContextsHashIsUsedAndNamed) {
    // Each pair is the selector set and the hash expected in the signature: HAS-160 and 0 both end
    // in SHA-1.
    const std::pair<int32_t, int32_t> cases[] = {
        {VRPK_HASH_SHA1, VRPK_HASH_SHA1},
        {VRPK_HASH_SHA256, VRPK_HASH_SHA256},
        {VRPK_HASH_MD5, VRPK_HASH_MD5},
        {VRPK_HASH_HAS160, VRPK_HASH_SHA1},
        {0, VRPK_HASH_SHA1},
    };
    Blob signature;
    for (const auto& [selector, hash] : cases) {
        SCOPED_TRACE(selector);
        VRPK_SetHashAlgAsymmetricAlg(context, selector, 1);
        ASSERT_EQ(sign(large.privateKey, data), 0u);
        signature = out.bytes();
        EXPECT_EQ(signature.size(), 256u);
        // Opening the signature shows which hash it names, which a verification by the same
        // context would not.
        EXPECT_EQ(openedWith(large.publicKey, signature), digestInfoOf(hash, data));
        EXPECT_EQ(verify(large.publicKey, data, signature), 0u);
    }
    // A signature under one hash is no signature under another.
    VRPK_SetHashAlgAsymmetricAlg(context, VRPK_HASH_SHA256, 1);
    // The signature left from the loop is that of the last row, selector 0, so it was made with
    // SHA-1 while the context now asks for SHA-256.
    expectFailure(verify(large.publicKey, data, signature), 0x1400008, kNotVerified);
}

TEST_F(Rsa, ABareContextSignsWithSha1AndSaysSo) {
    ApiContext* bare = nullptr;
    // Storing an error through a null context pointer creates a context, one in which no hash was
    // ever chosen. The call returns the code it was given.
    EXPECT_EQ(VRPK_PutErrMsg(&bare, 1, "a failure that leaves a bare context"), 1u);
    BytesOutput signature;
    ASSERT_EQ(VRPK_KeySign(&bare, 0, 1, small.privateKey.data(), lengthOf(small.privateKey),
                           small.message.data(), lengthOf(small.message), &signature.data,
                           &signature.length),
              0u);
    EXPECT_EQ(signature.bytes(), small.block);
    EXPECT_EQ(VRPK_KeyVerify(&bare, 0, 2, small.publicKey.data(), lengthOf(small.publicKey),
                             small.message.data(), lengthOf(small.message), signature.data,
                             signature.length),
              0u);
    // No Context object owns this one, so it must be finished by hand.
    VRPK_FinishAPI(&bare);

    // Finishes the fixture's context right before a call. It has to be done again for each one,
    // because the failure before it, and expectFailure() itself, write to the context.
    const auto none = [&]() -> Context& {
        VRPK_FinishAPI(context);
        return context;
    };
    const std::string notInitialized = "E_APP_NOT_INITIALIZED";
    expectFailure(VRPK_KeySign(none(), 0, 1, small.privateKey.data(), lengthOf(small.privateKey),
                               data.data(), lengthOf(data), fresh(), &out.length),
                  2, notInitialized);
    expectFailure(
        VRPK_KeyVerify(none(), 0, 2, small.publicKey.data(), lengthOf(small.publicKey), data.data(),
                       lengthOf(data), small.block.data(), lengthOf(small.block)),
        2, notInitialized);
    // The others need none.
    none();
    // With no context, the raw operation still opens the published block, since it uses no hash
    // setting.
    EXPECT_EQ(run(VRPK_RSAKeyDecryption, small.publicKey, small.block), 0u);
    EXPECT_EQ(out.bytes(), digestInfoOf(VRPK_HASH_SHA1, small.message));
}

TEST_F(Rsa, VerificationFailsForOtherDataOrAnotherKey) {
    ASSERT_EQ(sign(large.privateKey, data), 0u);
    const Blob signature = out.bytes();
    // The data has 23 bytes, so these are the first one, one in the middle and the last.
    for (size_t place : {0, 10, 22}) {
        Blob changed = data;
        changed[place] ^= 1;
        expectFailure(verify(large.publicKey, changed, signature), 0x1400008, kNotVerified);
    }
    Blob changedSignature = signature;
    changedSignature[100] ^= 1;
    // Changed data leaves a block that opens and differs, 0x1400008; a changed signature no longer
    // opens to a padded block, which is the other code.
    expectFailure(verify(large.publicKey, data, changedSignature), 0x1400007, kRsaFailed);

    // Alice's key is of the same size, so the block opens but is not one of type 1.
    const Blob other = publicKeyOf(pkiFile("alice-sign.der"));
    expectFailure(verify(other, data, signature), 0x1400007, kRsaFailed);

    // A DigestInfo without the NULL parameters says the same, but it is not what we would sign.
    const Blob withoutNull = replaced(digestInfoOf(VRPK_HASH_SHA1, data), {0, 1}, {});
    // The raw call is used because sign() would build the DigestInfo itself, with the NULL.
    ASSERT_EQ(run(VRPK_RSAKeyEncryption, large.privateKey, withoutNull), 0u);
    expectFailure(verify(large.publicKey, data, out.bytes()), 0x1400008, kNotVerified);
}

TEST_F(Rsa, OnlyKeysOf1024Or2048BitsHaveASize) {
    // The published 1,536-bit signature is a sound one, so these refusals come from the key size
    // alone.
    const RsaVector& odd = vectors[kRsa1536];
    expectFailure(sign(odd.privateKey, data), 0x1400007, kRsaFailed);
    expectFailure(verify(odd.publicKey, odd.message, odd.block), 0x1400007, kRsaFailed);
    expectFailure(run(VRPK_RSAKeyEncryption, odd.publicKey, data), 0x1400007, kRsaFailed);
    expectFailure(run(VRPK_RSAKeyDecryption, odd.privateKey, odd.block), 0x1400007, kRsaFailed);

    // Keys that are no keys, or not of the form asked for.
    for (const Blob& key : {unhex("3000"), unhex("3003 020105"), unhex("0403 020105")}) {
        expectFailure(sign(key, data), 0x1400007, kRsaFailed);
        expectFailure(run(VRPK_RSAKeyEncryption, key, data), 0x1400007, kRsaFailed);
    }
    // From here on the keys are real ones, but each is public where a private one is asked for, or
    // the reverse.
    expectFailure(sign(small.publicKey, data), 0x1400007, kRsaFailed);
    expectFailure(verify(small.privateKey, data, small.block), 0x1400007, kRsaFailed);
    expectFailure(sign(small.privateKey, data, VRPK_KEY_PUBLIC), 0x1400007, kRsaFailed);
    expectFailure(run(VRPK_AsymmetricEncryption, 1, VRPK_KEY_PUBLIC, small.privateKey, data),
                  0x1400007, kRsaFailed);
    // The form is right this time; only the size selector, 2, does not fit a 1,024-bit key.
    expectFailure(run(VRPK_AsymmetricEncryption, 2, VRPK_KEY_PRIVATE, small.privateKey, data),
                  0x1400007, kRsaFailed);
}

TEST_F(Rsa, NoDataIsNothingToHash) {
    const std::string hashFailed = "Hash Process Failed.";
    // A failed hash leaves two tags in the detail where the other failures leave one.
    const std::string twoTags = "([VRCrpyto])([VRCrpyto])";
    const Blob& key = small.privateKey;
    const Blob& publicKey = small.publicKey;
    // The pointer is valid and only the length is 0, so this is not the refusal of a null argument
    // with code 6.
    expectFailure(VRPK_KeySign(context, 0, 1, key.data(), lengthOf(key), data.data(), 0, fresh(),
                               &out.length),
                  0x1000101, hashFailed, twoTags);
    expectFailure(VRPK_KeyVerify(context, 0, 2, publicKey.data(), lengthOf(publicKey), data.data(),
                                 0, small.block.data(), lengthOf(small.block)),
                  0x1000101, hashFailed, twoTags);
    expectFailure(VRPK_AsymmetricEncryption(context, 1, 1, key.data(), lengthOf(key), data.data(),
                                            0, fresh(), &out.length),
                  0x1000101, hashFailed, twoTags);
    // This call hashes nothing, so empty data is refused by the RSA step, with its code and a
    // single tag.
    expectFailure(VRPK_RSAKeyEncryption(context, publicKey.data(), lengthOf(publicKey), data.data(),
                                        0, fresh(), &out.length),
                  0x1400007, kRsaFailed);
}

TEST_F(Rsa, RawOperationsTakeTheFormAndSizeFromTheKey) {
    // PKCS#1 v1.5 padding takes at least 11 bytes of the block: 128 - 11 = 117 and 256 - 11 = 245.
    // One byte more must fail.
    const std::pair<const RsaVector*, size_t> cases[] = {{&small, 117}, {&large, 245}};
    for (const auto& [vector, most] : cases) {
        const Blob longest = ramp(most);
        ASSERT_EQ(run(VRPK_RSAKeyEncryption, vector->publicKey, longest), 0u);
        const Blob encrypted = out.bytes();
        EXPECT_EQ(encrypted.size(), most + 11);
        ASSERT_EQ(run(VRPK_RSAKeyEncryption, vector->publicKey, longest), 0u);
        EXPECT_NE(out.bytes(), encrypted);  // the padding is random
        ASSERT_EQ(run(VRPK_RSAKeyDecryption, vector->privateKey, encrypted), 0u);
        EXPECT_EQ(out.bytes(), longest);

        // A private key signs what it is given.
        ASSERT_EQ(run(VRPK_RSAKeyEncryption, vector->privateKey, longest), 0u);
        // With a private key the bytes go into the block as they are, with no hash or DigestInfo,
        // so the public key gives them back unchanged.
        EXPECT_EQ(openedWith(vector->publicKey, out.bytes()), longest);

        expectFailure(run(VRPK_RSAKeyEncryption, vector->publicKey, ramp(most + 1)), 0x1400007,
                      kRsaFailed);
        Blob changed = encrypted;
        changed[5] ^= 0x40;
        expectFailure(run(VRPK_RSAKeyDecryption, vector->privateKey, changed), 0x1400007,
                      kRsaFailed);
    }
    const std::vector<RsaVector> encryptions = rsaVectors("encryptions.txt");
    for (size_t i = 0; i < encryptions.size(); ++i) {
        if (i == kRsa1536) continue;
        // Random padding means that encrypting cannot reproduce a published block, so these are
        // checked by decrypting only.
        EXPECT_EQ(run(VRPK_RSAKeyDecryption, encryptions[i].privateKey, encryptions[i].block), 0u);
        EXPECT_EQ(out.bytes(), encryptions[i].message);
    }
}

TEST_F(Rsa, SelectedOperationsEncryptTheDigestInfo) {
    ASSERT_EQ(run(VRPK_AsymmetricEncryption, VRPK_RSA_1024, VRPK_KEY_PUBLIC, small.publicKey, data),
              0u);
    EXPECT_EQ(out.length, 128u);
    // The selectors 0 and 3 lie outside the tables, yet they fit: they stand for 1,024 bits and a
    // private key, which is what small.privateKey is.
    ASSERT_EQ(run(VRPK_AsymmetricDecryption, 0, 3, small.privateKey, out.bytes()), 0u);
    EXPECT_EQ(out.bytes(), digestInfoOf(VRPK_HASH_SHA1, data));

    // Selectors outside the tables are 1,024 bits and a private key.
    ASSERT_EQ(sign(large.privateKey, data), 0u);
    const Blob signature = out.bytes();
    // Key type 0 is taken as private. Private-key padding has no random part, so the result can be
    // compared with the signature byte for byte.
    ASSERT_EQ(run(VRPK_AsymmetricEncryption, VRPK_RSA_2048, 0, large.privateKey, data), 0u);
    EXPECT_EQ(out.bytes(), signature);
    for (const int32_t size : {0, 3}) {
        ASSERT_EQ(run(VRPK_AsymmetricEncryption, size, 7, small.privateKey, small.message), 0u);
        EXPECT_EQ(out.bytes(), small.block);
    }
}

TEST_F(Rsa, NewKeyPairsWork) {
    // A modulus of 2,048 bits fills 256 bytes and has its top bit set, so its INTEGER gains a zero
    // byte: 257. Selector 3 falls back to 1,024 bits, which gives 128 + 1 = 129.
    for (const auto& [size, modulusLength] :
         {std::pair<int32_t, size_t>(VRPK_RSA_2048, 257), {3, 129}}) {
        BytesOutput privateKey;
        BytesOutput publicKey;
        ASSERT_EQ(VRPK_MakeAsymmetricKey(context, size, &privateKey.data, &privateKey.length,
                                         &publicKey.data, &publicKey.length),
                  0u);
        // An RSAPrivateKey starts with version, modulus and public exponent, while an RSAPublicKey
        // has only the last two; hence place 1 of one equals place 0 of the other. The exponent
        // 010001 is 65,537.
        EXPECT_EQ(elementAt(privateKey.bytes(), {0}), unhex("020100"));
        EXPECT_EQ(contentAt(publicKey.bytes(), {0}).size(), modulusLength);
        EXPECT_EQ(elementAt(privateKey.bytes(), {1}), elementAt(publicKey.bytes(), {0}));
        EXPECT_EQ(elementAt(publicKey.bytes(), {1}), unhex("0203 010001"));
        EXPECT_EQ(elementAt(privateKey.bytes(), {2}), unhex("0203 010001"));

        // Matching numbers do not show that the private exponent is right; signing and verifying
        // with the pair does.
        ASSERT_EQ(sign(privateKey.bytes(), data), 0u);
        EXPECT_EQ(verify(publicKey.bytes(), data, out.bytes()), 0u);
    }
}

TEST_F(Rsa, NullArguments) {
    const auto expectRefused = [&](uint32_t result) {
        expectFailure(result, 6, kInvalidParameterMessage);
    };
    const uint8_t* key = small.privateKey.data();
    const uint8_t* some = data.data();
    // A length of 1 makes the key undecodable, so code 6 shows that the pointers are judged before
    // the key is read. The calls take &out.data directly, since out is empty and must stay so.
    expectRefused(VRPK_KeySign(context, 0, 1, nullptr, 1, some, 1, &out.data, &out.length));
    expectRefused(VRPK_KeySign(context, 0, 1, key, 1, nullptr, 1, &out.data, &out.length));
    expectRefused(VRPK_KeySign(context, 0, 1, key, 1, some, 1, nullptr, &out.length));
    expectRefused(VRPK_KeyVerify(context, 0, 2, key, 1, some, 1, nullptr, 1));
    expectRefused(VRPK_AsymmetricEncryption(context, 1, 1, key, 1, some, 1, &out.data, nullptr));
    expectRefused(
        VRPK_AsymmetricDecryption(context, 1, 1, nullptr, 1, some, 1, &out.data, &out.length));
    expectRefused(VRPK_RSAKeyEncryption(context, key, 1, nullptr, 1, &out.data, &out.length));
    expectRefused(VRPK_RSAKeyDecryption(context, key, 1, some, 1, nullptr, &out.length));
    expectRefused(VRPK_MakeAsymmetricKey(context, 1, &out.data, &out.length, nullptr, nullptr));
    // Without a context there is no place for a message, so only the code can be checked.
    EXPECT_EQ(VRPK_KeySign(nullptr, 0, 1, key, 1, some, 1, &out.data, &out.length), 6u);
}

// What the getters should give for an RSAPrivateKey: the version, then each INTEGER's content.
std::string numbersOf(const Blob& rsaKey) {
    std::string text = std::to_string(contentAt(rsaKey, {0}).at(0));
    for (int place = 1; place < 9; ++place) text += "; " + hex(contentAt(rsaKey, {place}));
    return text;
}

// Holds one key as a bare RSAPrivateKey, as a PrivateKeyInfo around it and as the public key from
// its certificate, so that results from each form can be compared.
class RsaKeyComponents : public testing::Test {
protected:
    Blob madePublicKey(const Blob& modulus, const Blob& exponent) {
        return outputOf(VRPK_MakeRSAPublicKey, context, modulus.data(), lengthOf(modulus),
                        exponent.data(), lengthOf(exponent));
    }

    Context context;
    const Blob rsaKey = pkiFile("bob-sign.rsa");
    const Blob keyInfo = pkiFile("bob-sign.p8");
    const Blob publicKey = publicKeyOf(pkiFile("bob-sign.der"));
};

TEST_F(RsaKeyComponents, ThePrivateNumbersAreTheContentsOfTheIntegers) {
    const std::string numbers = numbersOf(rsaKey);
    EXPECT_THAT(numbers, testing::StartsWith("0; 00"));  // a sign byte before 1,024 bits
    EXPECT_EQ(ask(VRPK_GetRSAPrivateKey2, rsaKey), numbers);
    EXPECT_EQ(ask(VRPK_GetRSAPrivateKey, keyInfo), numbers);

    // The two outputs of opening the key file give the same numbers.
    const Blob key = pkiFile("bob-sign.key");
    BytesOutput openedInfo;
    BytesOutput openedKey;
    ASSERT_EQ(VRPK_DctPriKey(context, kKeyPassword, key.data(), lengthOf(key), &openedInfo.data,
                             &openedInfo.length, &openedKey.data, &openedKey.length),
              0u);
    EXPECT_EQ(ask(VRPK_GetRSAPrivateKey, openedInfo.bytes()), numbers);
    EXPECT_EQ(ask(VRPK_GetRSAPrivateKey2, openedKey.bytes()), numbers);
    const Blob bare =
        outputOf(VRPK_GetPrivateKeyInfoDeleteRandom, context, keyInfo.data(), lengthOf(keyInfo));
    // If nothing had been removed, the next check would only repeat an earlier one.
    ASSERT_NE(bare, keyInfo);
    EXPECT_EQ(ask(VRPK_GetRSAPrivateKey, bare), numbers);
    EXPECT_EQ(ask(VRPK_GetRSAPrivateKey2, pkiFile("alice-sign.rsa")),
              numbersOf(pkiFile("alice-sign.rsa")));
}

TEST_F(RsaKeyComponents, KeysOfOtherShapesAreRefused) {
    // Four wrong shapes: two INTEGERs instead of nine, an OCTET STRING in place of the first
    // prime, the last INTEGER repeated, and a NULL instead of a SEQUENCE.
    for (const Blob& der : {publicKey, replaced(rsaKey, {4}, {unhex("0401 05")}),
                            repeated(rsaKey, {8}, 2), unhex("0500")}) {
        EXPECT_EQ(ask(VRPK_GetRSAPrivateKey2, der), kUndecodable);
    }
    // This getter wants the PrivateKeyInfo around the key, so the bare key is refused, as is a
    // wrapper with a public key inside.
    EXPECT_EQ(ask(VRPK_GetRSAPrivateKey, rsaKey), kUndecodable);
    EXPECT_EQ(ask(VRPK_GetRSAPrivateKey, replaced(keyInfo, {2}, {tlv(0x04, {publicKey})})),
              kUndecodable);
    // An empty OCTET STRING has a code and message of its own, apart from content that cannot be
    // decoded.
    EXPECT_EQ(ask(VRPK_GetRSAPrivateKey, replaced(keyInfo, {2}, {unhex("0400")})),
              "1700005: PrivateKey get process fail!!");

    EXPECT_EQ(ask(VRPK_GetRSAPublicKey, rsaKey), kUndecodable);
    // The bytes of the exponent are right and only the tag is wrong, which shows that the tag is
    // checked.
    EXPECT_EQ(ask(VRPK_GetRSAPublicKey, replaced(publicKey, {1}, {unhex("0403 010001")})),
              kUndecodable);
}

TEST_F(RsaKeyComponents, APublicKeyIsTakenApartAndMadeAgain) {
    const Blob modulus = contentAt(publicKey, {0});
    // 129 bytes are the 128 of the modulus and a sign byte; the magnitude below is made by
    // dropping that first byte, so it must be there.
    ASSERT_EQ(modulus.size(), 129u);
    EXPECT_EQ(ask(VRPK_GetRSAPublicKey, publicKey), hex(modulus) + "; 010001");
    EXPECT_EQ(madePublicKey(modulus, unhex("010001")), publicKey);

    // A bare magnitude gains its sign byte, and other bytes stay as they are given.
    const Blob magnitude(modulus.begin() + 1, modulus.end());
    EXPECT_EQ(madePublicKey(magnitude, unhex("010001")), publicKey);
    // The zero before 05 is not needed, yet it stays, giving 02020005. In the next line ff and 80
    // have their top bit set, so each gains a zero and the body grows to 4 + 4 = 8 bytes.
    EXPECT_EQ(madePublicKey(unhex("0005"), unhex("03")), unhex("3007 02020005 020103"));
    EXPECT_EQ(madePublicKey(unhex("ff"), unhex("80")), unhex("3008 020200ff 02020080"));

    BytesOutput made;
    const uint8_t* some = modulus.data();
    // An empty modulus with a valid pointer fails in making the key, with 0x1700004, while a null
    // pointer is an invalid parameter.
    EXPECT_EQ(VRPK_MakeRSAPublicKey(context, some, 0, some, 1, &made.data, &made.length),
              0x1700004u);
    EXPECT_EQ(context.message(), "공개키 생성에 실패했습니다."_cp949);
    EXPECT_EQ(VRPK_MakeRSAPublicKey(context, some, 1, nullptr, 1, &made.data, &made.length), 6u);
    EXPECT_EQ(VRPK_MakeRSAPublicKey(context, some, 1, some, 1, &made.data, nullptr), 6u);
    EXPECT_EQ(made.data, nullptr);
}

TEST_F(RsaKeyComponents, NullArguments) {
    const std::string refused = "6: " + std::string(kInvalidParameterMessage);
    // An empty input counts as an invalid parameter, not as an undecodable key.
    EXPECT_EQ(ask(VRPK_GetRSAPrivateKey, Blob()), refused);
    EXPECT_EQ(ask(VRPK_GetRSAPrivateKey2, Blob()), refused);
    EXPECT_EQ(ask(VRPK_GetRSAPublicKey, Blob()), refused);

    uint32_t version = 99;
    std::array<BytesOutput, 8> numbers;
    const auto at = [&](size_t i) { return &numbers[i]; };
    // Only the very last pointer is null. The version must keep its 99 and all eight outputs stay
    // null, so every pointer has to be checked before the first result is written.
    EXPECT_EQ(VRPK_GetRSAPrivateKey2(context, rsaKey.data(), lengthOf(rsaKey), &version,
                                     &at(0)->data, &at(0)->length, &at(1)->data, &at(1)->length,
                                     &at(2)->data, &at(2)->length, &at(3)->data, &at(3)->length,
                                     &at(4)->data, &at(4)->length, &at(5)->data, &at(5)->length,
                                     &at(6)->data, &at(6)->length, &at(7)->data, nullptr),
              6u);
    EXPECT_EQ(version, 99u);
    EXPECT_TRUE(std::ranges::all_of(numbers, [](const BytesOutput& out) { return !out.data; }));
}

}  // namespace
}  // namespace vrpki::test
