#include <gtest/gtest.h>

#include "asn1/strings.h"
#include "asn1/types/structure.h"
#include "support/octets.h"

namespace vrpki::test {
namespace {

TEST(asnObject, EncodesWithEachTagging) {
    asnInteger integer;
    integer.setIntegerValue(5);
    EXPECT_EQ(integer.doASNEncoding(), octets("02 01 05"));
    integer.setTagging(asnTagMode::kImplicit, 0);
    EXPECT_EQ(integer.doASNEncoding(), octets("80 01 05"));
    integer.setTagging(asnTagMode::kExplicit, 3);
    EXPECT_EQ(integer.doASNEncoding(), octets("A3 03 02 01 05"));

    asnSequence sequence;
    sequence.addElement(integer.encodeUniversalTLV());
    sequence.addElement({});
    sequence.setTagging(asnTagMode::kImplicit, 1);
    EXPECT_EQ(sequence.doASNEncoding(), octets("A1 03 02 01 05"));
}

TEST(asnObject, WritesMinimalLengths) {
    const std::pair<size_t, const char*> cases[] = {
        {127, "047f"},       {128, "048180"},       {256, "04820100"},
        {65535, "0482ffff"}, {65536, "0483010000"}, {der::kLengthLimit - 1, "04840fffffff"},
    };
    for (const auto& [length, header] : cases) {
        EXPECT_EQ(hex(der::Header(der::kOctetString, length).bytes()), header);
    }
}

TEST(asnObject, AnOversizedContentEmptiesEveryEncodingAroundIt) {
    // Nothing reads the bytes, so their pages are never touched.
    const auto memory = std::make_unique_for_overwrite<uint8_t[]>(der::kLengthLimit);
    const OctetArray inner =
        encodeOctetString(OctetArray::borrow({memory.get(), der::kLengthLimit}));
    EXPECT_TRUE(inner.empty());

    asnSet set;
    set.addElement(explicitTag(0, inner));
    set.addElement(encodeNull());
    asnOctetString wrapper;
    wrapper.setValue(implicitTag(1, set.doASNEncoding()));
    EXPECT_TRUE(encodeSequence({encodeNull(), wrapper.doASNEncoding()}).empty());
}

TEST(asnObject, RefusesBadElementsAndKeepsItsContent) {
    const std::pair<const char*, int> cases[] = {
        {"", kDecodeFailed},
        {"04 01 05", kAsnBadTag},
        {"02", kAsnBadLength},
        {"02 02 05", kAsnBadLength},
        {"02 01 05 00", kAsnBadLength},
        {"02 82 00", kAsnBadLength},
        {"02 80 05 00 00", kAsnBadLength},
        {"02 84 FF FF FF FF 05", kAsnBadLength},
        {"02 85 01 00 00 00 01 05", kAsnBadLength},              // 1 modulo 2^32
        {"02 89 01 00 00 00 00 00 00 00 01 05", kAsnBadLength},  // 1 modulo 2^64
    };
    for (const auto& [encoding, code] : cases) {
        asnInteger integer;
        integer.setIntegerValue(7);
        EXPECT_EQ(integer.doASNDecoding(octets(encoding)), code) << encoding;
        EXPECT_EQ(integer.getIntegerValue(), 7u) << encoding;
    }
}

TEST(asnObject, ResolvesAContextTag) {
    asnInteger integer;
    ASSERT_EQ(integer.doASNDecoding(octets("A2 81 03 02 01 05")), kDecoded);
    EXPECT_EQ(integer.getTagMode(), asnTagMode::kUnresolved);
    integer.resolveTagging(asnTagMode::kExplicit);
    EXPECT_EQ(integer.getIntegerValue(), 5u);
    EXPECT_EQ(integer.doASNEncoding(), octets("A2 03 02 01 05"));

    testing::internal::CaptureStderr();
    EXPECT_EQ(asnTypeValue().doASNDecoding({}), kDecodeFailed);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[asnTypeValue::doASNDecoding] - data is invalid\n");

    const auto any = decodeAs<asnTypeValue>(octets("A3 03 02 01 05"));
    EXPECT_EQ(any->getTag(), 0xA0);
    EXPECT_EQ(any->getContextNumber(), 3);
    EXPECT_EQ(decodeAs<asnTypeValue>(octets("0C 02 41 42"))->getTag(), der::kUtf8String);
}

TEST(Unwrap, GivesTheUniversalForm) {
    EXPECT_EQ(implicitUnwrap<asnIA5String>(octets("86 02 61 62")), octets("16 02 61 62"));
    EXPECT_EQ(explicitUnwrap<asnSequence>(octets("A4 04 30 02 05 00")), octets("30 02 05 00"));
    EXPECT_EQ(explicitUnwrap<asnSequence>(octets("A0 04 86 02 61 62")), octets("30 02 61 62"));
    EXPECT_EQ(explicitUnwrap<asnSequence>(octets("A0 03 0C 01 41")), octets("30 03 0C 01 41"));
    EXPECT_EQ(explicitUnwrap<asnBoolean>(octets("84 01 FF")), octets("01 01 FF"));
}

TEST(ElementList, NeedsWholeElementsOfKnownTypes) {
    for (const char* encoding :
         {"30 00", "30 04 05 00 1A 00", "30 04 05 00 02 01", "30 03 05 00 02"}) {
        EXPECT_EQ(asnSequence().doASNDecoding(octets(encoding)), kAsnEmptySequence) << encoding;
    }
    EXPECT_EQ(asnSet().doASNDecoding(octets("31 00")), kAsnEmpty);

    const auto list = decodeSequence(octets("30 07 05 00 02 01 05 80 00"));
    EXPECT_EQ(list->getElementCount(), 3);
    EXPECT_EQ(list->getElement(1), octets("02 01 05"));
    EXPECT_EQ(list->getElement(5), octets("80 00"));
    EXPECT_TRUE(list->getElement(-1).empty());
}

// Quadratic work would run for hours.
TEST(ElementList, BuildsAndWalksAMillionElements) {
    constexpr int kCount = 1'000'000;
    const OctetArray element = octets("02 01 05");
    asnSequence list;
    for (int i = 0; i < kCount; ++i) list.addElement(element);

    int count = 0;
    const auto decoded = decodeSequence(list.doASNEncoding());
    for (const OctetArray& each : decoded->elements()) count += each == element;
    EXPECT_EQ(count, kCount);
}

TEST(Values, IntegersBitsBooleansAndNull) {
    EXPECT_EQ(encodeInteger(0), octets("02 01 00"));
    EXPECT_EQ(encodeInteger(128), octets("02 02 00 80"));
    EXPECT_EQ(encodeInteger(INT32_MAX), octets("02 04 7F FF FF FF"));
    EXPECT_EQ(decodeAs<asnEnumerated>(octets("0A 05 01 02 03 04 05"))->getIntegerValue(),
              0x02030405u);

    asnBitString bits;
    bits.setValue(octets("A0"), 5);
    EXPECT_EQ(bits.doASNEncoding(), octets("03 02 05 A0"));
    EXPECT_EQ(bits.getBitStringValue(), octets("A0"));
    EXPECT_EQ(bits.getUnusedBits(), 5);
    EXPECT_TRUE(decodeAs<asnBitString>(octets("03 00"))->getBitStringValue().empty());

    asnBoolean boolean;
    boolean.setBooleanValue(1);
    boolean.setBooleanValue(2);
    EXPECT_EQ(boolean.doASNEncoding(), octets("01 01 FF"));

    asnNull null;
    null.setValue(octets("01"));
    EXPECT_EQ(null.doASNEncoding(), octets("05 00"));
}

std::string oidText(const char* content) {
    asnObjectIdentifier identifier;
    identifier.setValue(octets(content));
    return identifier.getOIDValue();
}

TEST(asnObjectIdentifier, ConvertsBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.2.840.113549.1.1.5", "2a864886f70d010105"},
        {"0.9.2342.19200300.100.1.25", "0992268993f22c640119"},
        {"1.2.0.5", "2a0005"},
        {"2.40", "78"},
        {"1.2.2147483647", "2a87ffffff7f"},
    };
    for (const auto& [text, content] : cases) {
        EXPECT_EQ(hex(contentOf(encodeOid(text))), content);
        EXPECT_EQ(oidText(content), text);
    }
    EXPECT_EQ(encodeOid(".1..2x.y"), octets("06 02 2A 00"));
    EXPECT_EQ(oidText("2a 03 86"), "1.2.3");
}

TEST(asnObjectIdentifier, NeverWrapsIntoAnotherIdentifier) {
    for (const char* content : {"81 00", "2a 88 80 80 80 00", "55 1d 90 80 80 80 0f",
                                "55 1d 82 80 80 80 80 80 80 80 80 0f", "2a 7f7f7f7f7f7f 0a"}) {
        EXPECT_EQ(oidText(content), "ERROR") << content;
    }
    const std::string longText = "1.2." + std::string(60, '0') + "5";
    for (const std::string& text :
         {std::string("1"), std::string("1.2.3.4.5.6.7.8.9.10.11"), std::string("1.2.4294967299"),
          std::string("1.2.2147483648"), longText}) {
        asnObjectIdentifier identifier;
        EXPECT_TRUE(identifier.setOIDValue("2.5.4.3"));
        EXPECT_FALSE(identifier.setOIDValue(text)) << text;
        EXPECT_EQ(identifier.getOIDValue(), "2.5.4.3") << text;
        EXPECT_TRUE(encodeOid(text).empty()) << text;
    }
}

template <class String>
std::string converted(const Blob& content) {
    String string;
    string.decodeToCP949(OctetArray(tlv(string.getUniversalTag(), {content})));
    return hex(string.getValue());
}

TEST(Strings, ConvertToCp949) {
    EXPECT_EQ(converted<asnUTF8String>(blob("a가갂　！＼～￦外")),
              "61b0a18141a1a1a3a1a1aca2a6a3dce8e2");
    EXPECT_EQ(converted<asnUTF8String>(blob("é￠漢😀")), hex(asBytes(std::string(12, '?'))));
    EXPECT_EQ(converted<asnUTF8String>(unhex("41 EA B0")), "413f3f");
    EXPECT_EQ(converted<asnBMPString>(unhex("AC00 0041 3000 FF01 00")), "b0a1413f3f");

    // Neither has a limit on what it gives.
    Blob longText;
    for (int i = 0; i < 6000; ++i) longText.insert(longText.end(), {0xAC, 0x00});
    EXPECT_EQ(converted<asnBMPString>(longText).size(), 6000u * 4);
    std::string longUtf8, codes;
    for (int i = 0; i < 6000; ++i) {
        longUtf8 += "가";
        codes += "b0a1";
    }
    EXPECT_EQ(converted<asnUTF8String>(blob(longUtf8)), codes);
}

TEST(Strings, PrintableStringKeepsToItsSet) {
    asnPrintableString string;
    string.setPrintableStringValue("900101-1 (a/Z)?");
    for (const std::string& refused :
         {std::string("a*b"), std::string("a&b"), std::string(128, 'a')}) {
        string.setPrintableStringValue(refused);
    }
    EXPECT_EQ(string.getStringValue(), "900101-1 (a/Z)?");
}

}  // namespace
}  // namespace vrpki::test
