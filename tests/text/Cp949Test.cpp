/*
 * Checks the CP949 table in both directions, then the literals, field copying and formatting that
 * handle such text.
 */
#include <gtest/gtest.h>

#include "support/bytes.h"
#include "text/callerText.h"
#include "text/cp949Literal.h"
#include "text/format.h"

namespace vrpki::test {
namespace {

TEST(Cp949, MapsEveryCodeOfThePublishedPageBothWays) {
    int mapped = 0;
    // An int, since a uint16_t would wrap after 0xFFFF and the loop would never end.
    for (int code = 0; code <= 0xFFFF; ++code) {
        const char16_t character = cp949::toUnicode(static_cast<uint16_t>(code));
        if (character == 0) continue;
        ++mapped;
        // Also fails if two codes share a character, as only one of them can come back.
        ASSERT_EQ(cp949::fromUnicode(character), code);
    }
    EXPECT_EQ(mapped, 11'172 + 4'888 + 986) << "syllables, Hanja and symbols";
    EXPECT_EQ(cp949::toUnicode(0x8141), 0xAC02);
    EXPECT_EQ(cp949::toUnicode(0xFDFE), 0x8A70);
    // U+F900 is a compatibility ideograph, which Unicode normalisation replaces with U+8C48.
    EXPECT_EQ(cp949::fromUnicode(0xF900), 0xCBD0) << "an editor has normalised the table";
    EXPECT_EQ(cp949::fromUnicode(0xFFFD), 0);
}

TEST(Cp949, LiteralsConvertAtCompileTime) {
    EXPECT_EQ(hex(asBytes("가 괆괌 힝!"_cp949)), "b0a120b0feb1a120c8fe21");
}

TEST(Cp949, AFieldIsCutBetweenCharacters) {
    // Room for four bytes and the terminator: "a가나" takes five, so 나 is dropped whole, not halved.
    char field[5];
    copyToField(field, "a가나"_cp949);
    EXPECT_EQ(field, "a가"_cp949);
    copyToField(field, "가나다"_cp949);
    EXPECT_EQ(field, "가나"_cp949);
}

TEST(Format, NeverReadsAValueAsAPattern) {
    EXPECT_EQ(format("[%s] %d, %s.", "%d%n", -5, std::string("end")), "[%d%n] -5, end.");
}

}  // namespace
}  // namespace vrpki::test
