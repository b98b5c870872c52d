#include <gtest/gtest.h>

#include "pki/keyDerivation.h"
#include "support/octets.h"

namespace vrpki::test {
namespace {

using namespace std::literals;
using enum Pkcs12KeyId;

TEST(Pbkdf2, GivesTheVectorsOfRfc6070) {
    const struct {
        std::string_view password, salt;
        uint32_t iterations;
        std::string_view key;
    } cases[] = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& [password, salt, iterations, key] : cases) {
        EXPECT_EQ(hex(Pbkdf2HmacSha1(asBytes(password), asBytes(salt), iterations, key.size() / 2)),
                  key);
    }
}

TEST(Pkcs12DeriveKey, GivesKnownKeys) {
    const struct {
        Pkcs12KeyId id;
        std::string_view password, salt;
        uint32_t iterations;
        std::string_view key;
    } cases[] = {
        {kKey, "smeg", "0a58cf64530d823f", 1, "8aaae6297b6cb04642ab5b077851284eb7128f1a2a7fbca3"},
        {kIv, "smeg", "0a58cf64530d823f", 1, "79993dfe048d3b76"},
        {kIv, "smeg", "0a58cf64530d823f", 0, "79993dfe048d3b76"},
        {kMacKey, "smeg", "3d83c0e4546ac140", 1, "8d967d88f6caa9d714800ab3d48051d63f73a312"},
        {kKey, "queeg", "05dec959acff72f7", 1000,
         "ed2034e36328830ff09df1e1a07dd357185dac0d4f9eb3d4"},
        // From `openssl kdf`: a carry through every byte of a block, and a byte above ASCII.
        {kKey, "\xff", "ffffffffffffffff", 2,
         "797ed7f8c176c075ef626e736eddaa2f5c98d0afa38b5e5426398b9f642e"
         "670fb117068b80931d2f570b037af98c2c94e183a21d95ebbf75d37f45be"},
    };
    for (const auto& [id, password, salt, iterations, key] : cases) {
        EXPECT_EQ(hex(Pkcs12DeriveKey(id, password, unhex(salt), iterations, key.size() / 2)), key);
    }
}

TEST(KeyDerivation, RefusesWhatIsTooLong) {
    const Blob password = blob("password");
    EXPECT_EQ(Pbkdf2HmacSha1(password, Blob(96), 1, 16).size(), 16u);
    EXPECT_TRUE(Pbkdf2HmacSha1(password, Blob(97), 1, 16).empty());
    EXPECT_EQ(Pkcs12DeriveKey(kKey, std::string(63, 'p'), Blob(20), 1, 24).size(), 24u);
    EXPECT_TRUE(Pkcs12DeriveKey(kKey, std::string(64, 'p'), Blob(20), 1, 24).empty());
}

}  // namespace
}  // namespace vrpki::test
