#include "support/api.h"

namespace vrpki::test {
namespace {

std::string encoded(Bytes data) {
    TextOutput text;
    const uint8_t none = 0;
    EXPECT_EQ(VRPK_Base64Encode(data.empty() ? &none : data.data(),
                                static_cast<int32_t>(data.size()), &text.data, &text.length),
              0);
    EXPECT_EQ(text.length, text.text().size());
    return text.text();
}

std::optional<std::string> decoded(std::string_view text) {
    BytesOutput data;
    const int32_t code = VRPK_Base64Decode(text.data(), lengthOf(text), &data.data, &data.length);
    EXPECT_EQ(code, data.data ? 0 : VRPK_E_UTILITY);
    if (!data.data) return {};
    EXPECT_EQ(data.data[data.length], 0);
    return std::string(asText(data.bytes()));
}

TEST(Base64, FollowsTheVectorsOfRfc4648) {
    const char* texts[] = {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy"};
    for (size_t size = 0; size < std::size(texts); ++size) {
        const std::string data("foobar", size);
        EXPECT_EQ(encoded(asBytes(data)), texts[size]);
        EXPECT_EQ(decoded(texts[size]), data);
    }
}

TEST(Base64, UsesTheWholeAlphabetOnOneLine) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string data =
        "00108310518720928b30d38f41149351559761969b71d79f"
        "8218a39259a7a29aabb2dbafc31cb3d35db7e39ebbf3dfbf";
    EXPECT_EQ(encoded(unhex(data + data)), alphabet + alphabet);
    EXPECT_EQ(decoded(alphabet + alphabet), asText(unhex(data + data)));
}

TEST(Base64, SkipsLayoutAndTheKnownBoundaries) {
    for (const std::string label : {"CERTIFICATE", "X509 CERTIFICATE", "RSA PRIVATE KEY"}) {
        EXPECT_EQ(decoded("-----BEGIN " + label + "-----\r\nZm9vY\nmFyZm 8=\n-----END " + label +
                          "-----"),
                  "foobarfo");
    }
    EXPECT_EQ(decoded(std::string("Zm-9v\0Yg==", 10)), "foob");
    EXPECT_EQ(decoded("Zm9vYmF"), "foo") << "an incomplete group is dropped";
    EXPECT_EQ(decoded("===="), "");
}

TEST(Base64, RefusesForeignCharactersAndBoundaries) {
    for (const char* text : {"Zm9v\tYmFy", "Zm9vYmFy.", "*", "Zm9v\xC0\xC0\xC0\xC0",
                             "-----BEGIN PRIVATE KEY-----\nZm9v", "Zm9v\n-----END X509 CRL-----",
                             "-----BEGIN CERTIFICATE REQUEST-----", "Zm9v-----END CERTIFICATE--"}) {
        EXPECT_EQ(decoded(text), std::nullopt) << text;
    }
    TextOutput text;
    EXPECT_EQ(VRPK_Base64Encode(nullptr, 1, &text.data, &text.length), VRPK_E_UTILITY);
    EXPECT_EQ(VRPK_Base64Encode(asBytes("a").data(), -1, &text.data, &text.length), VRPK_E_UTILITY);
}

TEST(Hex, WritesEitherCase) {
    const Blob bytes = unhex("0aff");
    char upper[] = "xxxxx";
    EXPECT_EQ(VRPK_BinToHexASCii(upper, bytes.data(), 2), 4);
    EXPECT_STREQ(upper, "0AFF");
    EXPECT_EQ(VRPK_BinToHexASCii(upper, bytes.data(), -3), -6);
    EXPECT_STREQ(upper, "");

    TextOutput lower;
    VRPK_bin2str(bytes.data(), 2, &lower.data);
    EXPECT_EQ(lower.text(), "0aff");
}

TEST(Hex, HexASCiiToBinSkipsSeparatorsAndRejectsNothing) {
    const std::pair<std::string, std::string> cases[] = {
        {"0a fF,1 0", "0aff10"},
        {"abc", "ab"},
        {"G1:z", "0153"},
        {std::string(3000, '7'), std::string(3000, '7')}};
    for (const auto& [text, expected] : cases) {
        Blob bytes(expected.size() / 2 + 1, 0xEE);
        EXPECT_EQ(VRPK_HexASCiiToBin(bytes.data(), text.data(), static_cast<int32_t>(text.size())),
                  expected.size() / 2);
        EXPECT_EQ(hex(bytes), expected + "00");
    }
}

TEST(Hex, ThePairReadersDifferInTheOddCharacterAndTheCount) {
    BytesOutput even;
    EXPECT_EQ(Hexastr2bin("0a1xx2f", 7, &even.data), 2);
    EXPECT_EQ(hex({even.data, 4}), "0a010000");
    BytesOutput none;
    EXPECT_EQ(Hexastr2bin("a", 1, &none.data), -1);

    BytesOutput odd;
    VRPK_str2bin("abc", &odd.data, &odd.length);
    EXPECT_EQ(hex(odd.bytes()), "ab0c");
}

TEST(Hex, ANumberWrapsAndAForeignCharacterMakesItZero) {
    EXPECT_EQ(VRPK_Change_hexTo_dec("7c558180"), 2'085'978'496u);
    EXPECT_EQ(VRPK_Change_hexTo_dec("FFFFFFFF1"), 0xFFFFFFF1u);
    EXPECT_EQ(VRPK_Change_hexTo_dec("12G4"), 0u);
}

TEST(Text, UpperCaseGoesByteByByte) {
    TextOutput upper;
    upper.data = VRPK_str2upr("`az{\x81\x61\xE9");
    EXPECT_EQ(upper.text(), "`AZ{\x81\x41\xE9");
}

TEST(Text, ReversedComponentsAreAppended) {
    char output[32] = ">";
    for (const char* text : {"CN=a,,O=c,C=KR", "|", ",z"}) {
        EXPECT_EQ(TokenReverseStr(text, ',', output), 0);
    }
    EXPECT_STREQ(output, ">C=KR,O=c,,CN=a|z,");
}

TEST(Text, ValidityTimesAreShownWithTheirCentury) {
    char display[VRPK_DISPLAY_TIME_SIZE];
    for (const auto& [time, shown] : {std::pair{"491231150102", "2049.12.31 15:01:02"},
                                      {"500101000000", "1950.01.01 00:00:00"},
                                      {"20240229090807", "2024.02.29 09:08:07"},
                                      {"2024022909087", "2024.02.29 09:08:7"}}) {
        EXPECT_EQ(FormatValidityTime(time, display), 0);
        EXPECT_STREQ(display, shown);
    }
    EXPECT_EQ(FormatValidityTime(nullptr, display), -100);
    EXPECT_EQ(FormatValidityTime("49123115010", display), -101);
    EXPECT_EQ(FormatValidityTime("202402290908070", display), -101);
}

TEST(DirectoryUrl, TakesTheFirstMatchingRowAndKeepsTheName) {
    Context context;
    const std::string longName = "cn=" + std::string(2000, 'x') + ",o=ca7,c=KR";
    for (const auto& [name, server] :
         {std::pair{longName, "192.0.2.7"}, {"o=CA3,c=KR,o=CA2,c=KR", "ldap.ca2.example"}}) {
        TextOutput url;
        url.data = VRPK_GetCertLdapUrl(context, name.c_str());
        EXPECT_EQ(url.text(), "ldap://" + std::string(server) + ":389/" + name);
    }

    EXPECT_EQ(VRPK_GetCertLdapUrl(context, "o=ca1, c=%s"), nullptr);
    EXPECT_EQ(VRPK_GetCertLdapUrl(context, "c=KR,o=CA1"), nullptr);
    TextOutput message;
    EXPECT_EQ(VRPK_GetErrMsg(context, &message.data), 0x1100026u);
    EXPECT_EQ(message.text(), "invalid used dn!!(C=KR,O=CA1)");
    EXPECT_EQ(withoutLines(context.detail()),
              "invalid used dn!!(O=CA1, C=%S)([VRUtil])invalid used dn!!(C=KR,O=CA1)([VRUtil])");
}

}  // namespace
}  // namespace vrpki::test
