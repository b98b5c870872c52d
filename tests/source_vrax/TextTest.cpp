#include "support/api.h"

namespace vrpki::test {
namespace {

// The UTF-8, or the code.
std::string toUtf8(std::string_view cp949) {
    TextOutput utf8;
    const int32_t code =
        EncodeUTF8Ex(cp949.data(), static_cast<int32_t>(cp949.size()), &utf8.data, &utf8.length);
    EXPECT_EQ(code == 0, utf8.data != nullptr);
    return code == 0 ? std::string(utf8.data, utf8.length) : std::to_string(code);
}

std::string fromUtf8(std::string_view utf8) {
    TextOutput cp949;
    EXPECT_EQ(DecodeUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &cp949.data), 0);
    return cp949.text();
}

TEST(ConvenienceBase64, HasMessagesOfItsOwnAndReleasesAnEarlierOutput) {
    TextOutput text;
    ASSERT_EQ(VREncodeBase64(asBytes("foob").data(), 4, &text.data, &text.length), 0);
    EXPECT_EQ(text.text(), "Zm9vYg==");
    BytesOutput data;
    ASSERT_EQ(VRDecodeBase64(text.data, text.length, &data.data, &data.length), 0);
    EXPECT_EQ(data.bytes(), blob("foob"));

    EXPECT_EQ(VRDecodeBase64(nullptr, 1, &data.data, &data.length), -1);
    EXPECT_EQ(LastError().message, kInvalidInputMessage);
    EXPECT_NE(data.data, nullptr);

    EXPECT_EQ(VRDecodeBase64("\t", 1, &data.data, &data.length), -1);
    EXPECT_EQ(withoutLines(LastError().detail), "base64 decoding fail!!([VRAX_Base64])");
    EXPECT_EQ(data.data, nullptr);

    EXPECT_EQ(VREncodeBase64(asBytes("f").data(), -1, &text.data, &text.length), -1);
    EXPECT_EQ(LastError().message, "base64 encoding fail!!");
    EXPECT_EQ(text.data, nullptr);
}

TEST(Forwarders, PassTheirArgumentsOn) {
    uint8_t bytes[3];
    char digits[5];
    EXPECT_EQ(HexASCiiToBin(bytes, "0a,ff", 5), 2);
    EXPECT_EQ(BinToHexASCii(digits, bytes, 2), 4);
    EXPECT_EQ(Change_hexTo_dec(digits), 0xAFFu);

    TextOutput upper;
    TextOutput url;
    upper.data = str2upr("o=ca1,c=kr");
    url.data = VRGetCertLdapUrl(upper.data);
    EXPECT_EQ(url.text(), "ldap://ldap.ca1.example:389/O=CA1,C=KR");
    EXPECT_EQ(VRGetCertLdapUrl("o=unknown"), nullptr);
}

TEST(Utf8, IsMadeOfEveryCodeOfTheCodePage) {
    EXPECT_EQ(toUtf8("a\xB0\xA1\x81\x41\xA1\xC6\xF9\xDB\xAC\xA1z"), "a가갂°韓Аz");
    EXPECT_EQ(toUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(toUtf8(""), "");
    EXPECT_EQ(toUtf8("\xA2\xE6\xA2\xE7\xC9\xA1\x82\x20"), "????");
    EXPECT_EQ(toUtf8(std::string_view("a\xB0\xA1", 2)), "a?") << "nothing is read past the length";
    for (const char* outside : {"abc\x80z", "\x81\x40", "\x81", "\xFE\xFF", "\xFF\x41"}) {
        EXPECT_EQ(toUtf8(outside), "1");
    }
}

TEST(Utf8, TheEncodersDifferInHowTheyDeliver) {
    TextOutput counted;
    ASSERT_EQ(EncodeUTF8("가"_cp949.data(), &counted.data, &counted.length), 0);
    EXPECT_EQ(std::string(counted.data, counted.length + 2), std::string("가\0\0", 5));
    TextOutput terminated;
    ASSERT_EQ(EncodeUTF_8("가"_cp949.data(), &terminated.data), 0);
    EXPECT_EQ(terminated.text(), "가");

    char buffer[] = ".........";
    EXPECT_EQ(EncodeUTF__8("가나다"_cp949.data(), buffer), 9);
    EXPECT_EQ(EncodeUTF__8("\x80z", buffer), 1);
    EXPECT_STREQ(buffer, ".........");
    EXPECT_EQ(EncodeUTF__8("가나ab"_cp949.data(), buffer), 0);
    EXPECT_STREQ(buffer, "가나ab.");
}

TEST(Utf8, WhatCannotBeDecodedGivesAMarkForEachByte) {
    EXPECT_EQ(fromUtf8("a가갂韓"), "a\xB0\xA1\x81\x41\xF9\xDB");
    EXPECT_EQ(hex(asBytes(fromUtf8("°²³·¹Φ¨\u00ADπ˚"))),
              "a1c6a9f7a9f8a1a4a9f6a5d5a1a7a1a9a5f0a2aa");
    for (const std::string text :
         {"ð", "±", "€", "、", "😀", "\xC0\xB0", "\xE0\x82\xB0", "\xEA\xB0"}) {
        EXPECT_EQ(fromUtf8(text), std::string(text.size(), '?')) << text;
    }
    EXPECT_EQ(fromUtf8(std::string_view("가", 2)), "??");
    EXPECT_EQ(fromUtf8(std::string("a\0b", 3)), "a");
}

TEST(Utf8, EveryDecodedCharacterIsEncodedAsItWas) {
    std::string mapped;
    for (int c = 0x800; c <= 0xFFFF; ++c) {
        const std::string character{static_cast<char>(0xE0 | c >> 12),
                                    static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                                    static_cast<char>(0x80 | (c & 0x3F))};
        if (fromUtf8(character) != "???") mapped += character;
    }
    constexpr size_t kSyllables = 11'172, kLetters = 94, kHanja = 4'620 + 268, kSymbols = 173;
    EXPECT_EQ(mapped.size() / 3, kSyllables + kLetters + kHanja + kSymbols);
    EXPECT_TRUE(toUtf8(fromUtf8(mapped)) == mapped);
}

TEST(Utf8, HasNoLengthLimit) {
    std::string cp949, utf8;
    for (int i = 0; i < 40'000; ++i) {
        cp949 += "가"_cp949;
        utf8 += "가";
    }
    EXPECT_TRUE(toUtf8(cp949) == utf8);
    EXPECT_TRUE(fromUtf8(utf8) == cp949);
    TextOutput counted, terminated;
    ASSERT_EQ(EncodeUTF8(cp949.c_str(), &counted.data, &counted.length), 0);
    ASSERT_EQ(EncodeUTF_8(cp949.c_str(), &terminated.data), 0);
    EXPECT_EQ(counted.length, utf8.size());
    EXPECT_TRUE(terminated.text() == utf8);
}

TEST(Utf8, DecodingClearsTheLastErrorButNotItsDetail) {
    ASSERT_EQ(VRRemoveFile(nullptr), -1);
    const LastError before;
    fromUtf8("a");
    const LastError after;
    EXPECT_EQ(after.code, 0);
    EXPECT_EQ(after.message, " ");
    EXPECT_EQ(after.detail, before.detail);
}

}  // namespace
}  // namespace vrpki::test
