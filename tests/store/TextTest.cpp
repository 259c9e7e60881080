// The text conversions at the GBK boundary: what passes, what is refused, and the GBK widths.
#include "store/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, RefusesMalformedUtf8) {
    const std::string bad[] = {
        "\x80",             // a continuation byte alone
        "\xC0\xAF",         // an overlong '/'
        "\xE4\xB8",         // a sequence cut short
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "ok\xFF",
    };
    for (const auto& s : bad) {
        EXPECT_FALSE(text::isValidUtf8(s)) << testing::PrintToString(s);
        EXPECT_EQ(text::utf8ToGbk(s), std::nullopt) << testing::PrintToString(s);
    }
    for (const std::string good : {"", "plain", "任务汇报：第一周", "\xF0\x9F\x98\x80"})
        EXPECT_TRUE(text::isValidUtf8(good)) << good;
}

TEST(Text, ConvertsBothWaysAndRefusesWhatGbkCannotHold) {
    const std::string utf8 = "縗 50% 'x' \\ 任务";
    const auto gbk = text::utf8ToGbk(utf8);
    ASSERT_TRUE(gbk);
    EXPECT_EQ(gbk->substr(0, 2), "\xBF\x5C");
    EXPECT_EQ(text::gbkToUtf8(*gbk), utf8);
    EXPECT_EQ(text::utf8ToGbk("smile \xF0\x9F\x98\x80"), std::nullopt) << "no emoji in GBK";
    EXPECT_EQ(text::gbkToUtf8("\xBF\x27"), std::nullopt) << "0xBF needs a trail byte from 0x40";
    // Conversions one after another do not disturb each other.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text::utf8ToGbk("ascii only"), "ascii only");
        EXPECT_EQ(text::gbkToUtf8(*text::utf8ToGbk("任务")), "任务");
    }
}

TEST(Text, GbkWidths) {
    EXPECT_EQ(text::gbkLength("ab任务c"), 7u);
    EXPECT_EQ(text::gbkPrefix("ab任务c", 3), "ab");
    EXPECT_EQ(text::gbkPrefix("ab任务c", 4), "ab任");
}

} // namespace
