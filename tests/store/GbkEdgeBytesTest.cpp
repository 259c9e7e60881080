// The edge bytes of GBK convert alike on both builds: glibc's GBK on Linux, code page 936 on Windows.
// Where code page 936 alone has a character (private-use characters for the user-defined areas and
// for pairs that GBK leaves empty), both builds refuse the bytes; the table records that character.
#include "store/Text.h"

#include <gtest/gtest.h>

namespace {

struct EdgeBytes {
    const char* gbk;
    const char* utf8;   // nullptr: refused
    char32_t cp936 = 0; // what code page 936 alone would give
};

const EdgeBytes edgeBytes[] = {
    {"\x80", "€"},                 // the single byte 0x80 of code page 936, also in glibc's GBK
    {"\xFF", nullptr},             // never a lead byte
    {"\x5C", "\\"},                // ASCII stays
    {"\x81\x40", "丂"},            // first pair of GBK/3
    {"\x81\x5C", "乗"},            // a trail byte 0x5C, the backslash
    {"\x81\x7F", nullptr},         // 0x7F is no trail byte
    {"\x81\x80", "亐"},            // trail bytes resume at 0x80
    {"\x81\xFE", "侢"},            // last trail byte
    {"\x81\xFF", nullptr},         // 0xFF is no trail byte
    {"\x81", nullptr},             // a lead byte cut short
    {"\xA1\xA1", "\u3000"},        // the ideographic space
    {"\xA1\xA4", "·"},             // middle dot
    {"\xA1\xAA", "—"},             // em dash
    {"\xA1\xEA", "￡"},            // full-width pound
    {"\xA3\xA4", "￥"},            // full-width yen
    {"\xA2\xA1", "ⅰ"},             // small roman numeral one
    {"\xA6\xE0", "︵"},            // a vertical form
    {"\xA8\x44", "―"},             // horizontal bar
    {"\xA9\x5C", "‐"},             // hyphen, trail byte 0x5C
    {"\xA9\x96", "〇"},            // ideographic zero
    {"\xFE\x4F", "\xEF\xA8\xA9"},  // the compatibility ideograph U+FA29 (written as bytes: editors fold it)
    {"\xA1\x40", nullptr, 0xE4C6}, // user-defined area A140–A7A0
    {"\xA2\xAB", nullptr, 0xE766}, // an empty pair in GB 2312's area
    {"\xA3\xA0", nullptr, 0xE5E5},
    {"\xA6\xD9", nullptr, 0xE78D},
    {"\xA8\xBC", nullptr, 0xE7C7},
    {"\xA9\x8A", nullptr, 0xE7E8},
    {"\xAA\xA1", nullptr, 0xE000}, // user-defined area AAA1–AFFE
    {"\xAF\xFE", nullptr, 0xE233},
    {"\xF8\xA1", nullptr, 0xE234}, // user-defined area F8A1–FEFE
    {"\xFE\xFE", nullptr, 0xE4C5},
    {"\xFE\x50", nullptr, 0xE815}, // empty pairs of row FE
    {"\xFE\x5C", nullptr, 0xE821}, // ... one with the trail byte 0x5C
};

std::string utf8Of(char32_t c) {
    std::string s;
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
    return s;
}

TEST(GbkEdgeBytes, ConvertAlikeOnBothBuilds) {
    for (const EdgeBytes& e : edgeBytes) {
        const std::string bytes = e.gbk;
        SCOPED_TRACE(testing::PrintToString(bytes));
        const auto utf8 = text::gbkToUtf8(bytes);
        if (!e.utf8) {
            EXPECT_EQ(utf8, std::nullopt);
        } else {
            EXPECT_EQ(utf8, std::optional<std::string>(e.utf8));
            EXPECT_EQ(text::utf8ToGbk(e.utf8), std::optional<std::string>(bytes));
        }
        if (e.cp936) {
            EXPECT_EQ(text::utf8ToGbk(utf8Of(e.cp936)), std::nullopt);
        }
    }
}

} // namespace
