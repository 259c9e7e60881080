// The print settings in the real registry of the test's Wine prefix: typed values under
// HKEY_CURRENT_USER\software\打印设置, read back as the Linux store reads its file.
#include "printing/components/Registry.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

const wchar_t* const key = L"software\\打印设置";

class Registry : public ::testing::Test {
  protected:
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, key); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, key); }

    static DWORD typeOf(const wchar_t* value) {
        DWORD type = REG_NONE;
        HKEY k = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS) return REG_NONE;
        RegQueryValueExW(k, value, nullptr, &type, nullptr, nullptr);
        RegCloseKey(k);
        return type;
    }
};

TEST_F(Registry, ValuesKeepTheirTypeAndText) {
    EXPECT_EQ(registry::readNumber("software\\打印设置\\ID"), 0);
    EXPECT_EQ(registry::readText("software\\打印设置\\标题"), "");

    ASSERT_TRUE(registry::writeNumber("software\\打印设置\\ID", 1));
    ASSERT_TRUE(registry::writeNumber("software\\打印设置\\纸张", -1));
    ASSERT_TRUE(registry::writeText("software\\打印设置\\备注", "第一行\r\n第二行\t\\结束"));
    ASSERT_TRUE(registry::writeText("software\\打印设置\\标题", "旧"));
    ASSERT_TRUE(registry::writeText("software\\打印设置\\标题", "任务清单"));
    EXPECT_FALSE(registry::writeText("software\\打印设置\\页眉", "\xFF")); // not UTF-8

    EXPECT_EQ(typeOf(L"ID"), DWORD(REG_DWORD));
    EXPECT_EQ(typeOf(L"标题"), DWORD(REG_SZ));
    EXPECT_EQ(typeOf(L"页眉"), DWORD(REG_NONE));
    EXPECT_EQ(registry::readNumber("SOFTWARE\\打印设置\\id"), 1); // the registry ignores case
    EXPECT_EQ(registry::readNumber("software\\打印设置\\纸张"), -1);
    EXPECT_EQ(registry::readText("software\\打印设置\\备注"), "第一行\r\n第二行\t\\结束");
    EXPECT_EQ(registry::readText("software\\打印设置\\标题"), "任务清单");
    // A value of the other type reads as missing.
    EXPECT_EQ(registry::readText("software\\打印设置\\ID"), "");
    EXPECT_EQ(registry::readNumber("software\\打印设置\\标题"), 0);
}

TEST_F(Registry, ASaveWritesAllItsValuesOrNone) {
    const std::vector<registry::Entry> save = {{"software\\打印设置\\ID", 1},
                                               {"software\\打印设置\\标题", std::string("任务清单")},
                                               {"software\\打印设置\\行标", 0xffffff}};
    ASSERT_TRUE(registry::writeAll(save));
    const auto stored = registry::readKey("software\\打印设置");
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_EQ(registry::numberIn(stored, "software\\打印设置\\ID"), 1);
    EXPECT_EQ(registry::textIn(stored, "software\\打印设置\\标题"), "任务清单");
    EXPECT_EQ(registry::numberIn(stored, "software\\打印设置\\行标"), 0xffffff);

    // One value that cannot be stored keeps the whole save out.
    EXPECT_FALSE(registry::writeAll(
        {{"software\\打印设置\\ID", 0}, {"software\\打印设置\\页眉", std::string("\xFF")}}));
    EXPECT_EQ(registry::readNumber("software\\打印设置\\ID"), 1);
}

} // namespace
