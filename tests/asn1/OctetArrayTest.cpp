#include <gtest/gtest.h>

#include "support/octets.h"

namespace vrpki::test {
namespace {

std::string_view resultOf(const OctetArray& source, OctetArray& holder) {
    return holder.assign(source).text();
}

TEST(OctetArray, AppendWritesOnlyTheResult) {
    OctetArray a("xy");
    OctetArray c;
    EXPECT_EQ(resultOf(a.append(OctetArray()), c), "xy");
    EXPECT_EQ(resultOf(a.append(OctetArray("1")), c), "xy1");
    EXPECT_EQ(resultOf(a.append(OctetArray("2")), c), "xy2") << "appends do not chain";
    EXPECT_EQ(a.text(), "xy");

    c.copyFrom(a);
    EXPECT_EQ(c.text(), "xy");
    EXPECT_EQ(a.assign(a).text(), "xy2");
}

TEST(OctetArray, EmptyingTheValueKeepsTheResultUnlessBothAreSet) {
    OctetArray a("xy");
    OctetArray c;
    a.setString(nullptr, 3);
    EXPECT_EQ(a.getData(), nullptr);
    a.copyFrom({});
    EXPECT_EQ(resultOf(a, c), "xy");

    a.setResultBuffer(asBytes("result").data(), 6);
    a.setValueBuffer(asBytes("value").data(), 5);
    EXPECT_EQ(a.text(), "value");
    EXPECT_EQ(resultOf(a, c), "result");

    a.setData(asBytes("xy").data(), 0);
    EXPECT_EQ(a.getLength(), 0);
    EXPECT_EQ(resultOf(a, c), "");
}

TEST(OctetArray, SetStringCutsOrFillsWithZeros) {
    OctetArray a;
    a.setString("abc", 5);
    EXPECT_EQ(a, octets("61 62 63 00 00"));
    a.setString("abc", 2);
    EXPECT_EQ(a.text(), "ab");
}

TEST(OctetArray, ASliceOutlivesItsSourceAndEndsInANul) {
    OctetArray whole("abcdef");
    OctetArray part = whole.slice(whole.bytes().subspan(1, 3));
    whole.clear();
    EXPECT_STREQ(reinterpret_cast<const char*>(part.getData()), "bcd");
}

TEST(OctetArray, ExtendingNeverShowsInACopy) {
    OctetArray a("abcd");
    a.extend(asBytes("e"));  // leaves room in the block
    OctetArray copy = a;
    a.extend(asBytes("1"));
    copy.extend(asBytes("2"));
    a.extend(a);
    EXPECT_EQ(a.text(), "abcde1abcde1");
    EXPECT_EQ(copy.text(), "abcde2");
}

}  // namespace
}  // namespace vrpki::test
