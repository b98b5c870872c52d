#include <gtest/gtest.h>

#include <array>

#include "asn1/encoding.h"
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

Blob cat(std::initializer_list<Blob> parts) {
    Blob joined;
    for (const Blob& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Long parts are joined into the room around them; what any holder sees must not change.
TEST(OctetArray, JoiningAroundALongPartChangesNoHoldersBytes) {
    const Blob content = ramp(SharedBytes::kRoomyFrom);
    const OctetArray part(Bytes{content});
    const auto joined = [&](const char* front, const char* back) {
        return OctetArray::join(asBytes(front), std::array{part, OctetArray(back)});
    };
    const OctetArray first = joined("<", ">>");
    const OctetArray second = joined("[[", "]");
    const OctetArray around = OctetArray::join({OctetArray("("), first, OctetArray(")")});

    EXPECT_EQ(first.bytes().data() + 1, part.bytes().data()) << "the first join copies nothing";
    EXPECT_EQ(blob(part), content);
    EXPECT_EQ(blob(first), cat({blob("<"), content, blob(">>")}));
    EXPECT_EQ(blob(second), cat({blob("[["), content, blob("]")}));
    EXPECT_EQ(blob(around), cat({blob("(<"), content, blob(">>)")}));
    EXPECT_EQ(blob(OctetArray::join({part, part})), cat({content, content}));
}

TEST(OctetArray, ALongRunKeepsTheNulOfItsData) {
    OctetArray part(Bytes{ramp(SharedBytes::kRoomyFrom)});
    const uint8_t* data = part.getData();
    const OctetArray joined = OctetArray::join({part, OctetArray("tail")});
    EXPECT_EQ(data[part.size()], 0);
    EXPECT_EQ(joined.text().substr(part.size()), "tail");
}

TEST(OctetArray, NestedElementsOfALongContentEncodeAsShortOnes) {
    for (const size_t size : {size_t{100}, SharedBytes::kRoomyFrom, SharedBytes::kRoomyFrom * 3}) {
        const Blob content = ramp(size);
        const OctetArray inner = encodeElement(der::kOctetString, OctetArray::borrow(content));
        const OctetArray outer = encodeSequence(
            {OctetArray("ab"), explicitTag(0, encodeSequence({OctetArray("c"), inner})),
             OctetArray("def")});
        EXPECT_EQ(blob(outer),
                  tlv(0x30, {blob("ab"), tlv(0xa0, {tlv(0x30, {blob("c"), tlv(0x04, {content})})}),
                             blob("def")}))
            << size;
    }
}

}  // namespace
}  // namespace vrpki::test
