#include <gtest/gtest.h>

#include "asn1/oids.h"
#include "pki/identity.h"
#include "support/octets.h"

namespace vrpki::test {
namespace {

TEST(IdentityData, KeepsUserInfoOnlyAsTheSecondOfTwoFields) {
    const auto two = decodeAs<identityData>(octets("3009 0c03eab080 30020500"));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->getRealName(), "\xb0\xa1");
    EXPECT_EQ(two->getUserInfo(), octets("30020500"));

    for (const char* der : {"3003 0c0141", "3009 0c0141 30020500 0500"}) {
        const auto other = decodeAs<identityData>(octets(der));
        ASSERT_TRUE(other) << der;
        EXPECT_EQ(other->getRealName(), "A");
        EXPECT_FALSE(other->hasUserInfo());
    }
    EXPECT_FALSE(decodeAs<identityData>(octets("0c0141")));
}

TEST(Vid, IsAnAlgorithmAndAnExplicitlyTaggedHash) {
    const std::string sha1 = "3009 06052b0e03021a 0500";
    VID made;
    made.setHashAlgorithm(oid::kSha1);
    made.setVirtualID(octets("aabb"));
    EXPECT_EQ(made.encode(), octets("3011" + sha1 + "a004 0402aabb"));

    const auto otherTags = decodeAs<VID>(octets("3011" + sha1 + "3004 0302aabb"));
    ASSERT_TRUE(otherTags);
    EXPECT_EQ(otherTags->getHashAlgorithm(), oid::kSha1);
    EXPECT_EQ(otherTags->getVirtualID(), octets("aabb"));

    EXPECT_FALSE(decodeAs<VID>(octets("300b" + sha1)));
    EXPECT_FALSE(decodeAs<VID>(octets("3013" + sha1 + "a004 0402aabb 0500")));
    EXPECT_FALSE(decodeAs<VID>(octets("3008 0500 a004 0402aabb")));
}

}  // namespace
}  // namespace vrpki::test
