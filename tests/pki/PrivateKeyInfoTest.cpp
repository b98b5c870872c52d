#include "pki/PrivateKeyInfo.h"

#include <gtest/gtest.h>

#include "asn1/oids.h"
#include "support/octets.h"

namespace vrpki::test {
namespace {

const std::string kFields = "020100 300d06092a864886f70d0101010500 0403aabbcc";
const std::string kRandomNum = "000102030405060708090a0b0c0d0e0f10111213";
const std::string kAttributes = "a027 3025 060a2a831a8c9a440a010103 3117 031500" + kRandomNum;

TEST(PrivateKeyInfo, CarriesTheRandomValueAsItsOnlyAttribute) {
    const OctetArray key = octets("aabbcc");
    EXPECT_EQ(CtPrivateKeyInfo::makePrivateKeyInfo(oid::kRsaEncryption, key),
              octets("3017" + kFields));
    EXPECT_EQ(CtPrivateKeyInfo::makePrivateKeyInfo(oid::kRsaEncryption, key, octets(kRandomNum)),
              octets("3040" + kFields + kAttributes));
}

TEST(PrivateKeyInfo, DecodesThreeOrFourFields) {
    const auto plain = decodeAs<PrivateKeyInfo>(octets("3017" + kFields));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getPrivateKey(), octets("aabbcc"));
    EXPECT_TRUE(plain->getAttributes().empty());

    const auto withRandomNum = decodeAs<PrivateKeyInfo>(octets("3040" + kFields + kAttributes));
    ASSERT_TRUE(withRandomNum);
    EXPECT_EQ(withRandomNum->getPrivateKey(), octets("aabbcc"));
    EXPECT_EQ(withRandomNum->getAttributes(), octets(kAttributes));

    EXPECT_FALSE(decodeAs<PrivateKeyInfo>(octets("3005 020100 0500")));
    EXPECT_FALSE(decodeAs<PrivateKeyInfo>(octets("301b" + kFields + "0500 0500")));
}

}  // namespace
}  // namespace vrpki::test
