/*
 * Runs CaParameterSet::parse on a CA's parameter text and compares the fields it fills, first from
 * one string that sets them together, then from shortened keys, loose spacing and missing values.
 */
#include <gtest/gtest.h>

#include "cmp/CaParameterSet.h"

namespace vrpki::test {
namespace {

TEST(CaParameterSet, FillsEveryField) {
    // A repeated key_size or algorithm fills the second field, and the unknown colour is passed
    // over.
    const auto set = CaParameterSet::parse(
        "user_notice=a = b $key_size=2048$km_key_gen=user$km_key_backup=no$signature_algorithm=A$"
        "algorithm=B$passwd_len=8$passwd_num_len=+1x$passwd_alpha_len=-2$protect_algorithm=mac$"
        "allow_suspend=yes$dir_server_addr=192.0.2.1$key_size=1024$colour=blue");
    EXPECT_EQ(set.userNotice, "a = b ");
    EXPECT_EQ(std::pair(set.keySize, set.secondKeySize), std::pair(2048, 1024));
    EXPECT_EQ(set.kmKeyGen + set.kmKeyBackup, "userno");
    EXPECT_EQ(set.signatureAlgorithm + set.secondSignatureAlgorithm, "AB");
    // Reading stops at the first character that is not part of the number, so +1x gives 1.
    EXPECT_EQ(std::tuple(set.passwordLength, set.passwordDigits, set.passwordLetters),
              std::tuple(8, 1, -2));
    EXPECT_EQ(set.protectAlgorithm, "mac");
    EXPECT_EQ(set.allowSuspend, "y");
    EXPECT_EQ(set.dirServerAddress, "192.0.2.1");
}

TEST(CaParameterSet, TakesShortenedKeysAndLooseSpacing) {
    // key and k both stand for key_size, and the first of them sets keySize; the longer key_sizes
    // matches nothing and leaves 0.
    const std::pair<const char*, int> sizes[] = {
        {"key=1024$k=2048", 1024},
        {"$$ \t\\key_size \t== 2048 bits$", 2048},
        {"=2048", 0},
        {"key_sizes=2048", 0},
        {"key_size$k=2048", 0},
        {"", 0},
    };
    for (const auto& [text, size] : sizes) {
        EXPECT_EQ(CaParameterSet::parse(text).keySize, size) << text;
    }
    // A value that merely starts with user is enough, but case counts.
    EXPECT_TRUE(CaParameterSet::parse("  \\km = username-and-more").wantsKmKey());
    EXPECT_FALSE(CaParameterSet::parse("km_key_gen=USER").wantsKmKey());
}

}  // namespace
}  // namespace vrpki::test
