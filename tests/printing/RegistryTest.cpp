#include "printing/components/Registry.h"
#include "PrintFixture.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace printing_test {
namespace {

using RegistryTest = PrintTest;

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(RegistryTest, ValuesKeepTheirTypeAndText) {
    EXPECT_EQ(registry::readNumber("software\\打印设置\\ID"), 0);
    EXPECT_EQ(registry::readText("software\\打印设置\\标题"), "");

    ASSERT_TRUE(registry::writeNumber("software\\打印设置\\ID", 1));
    ASSERT_TRUE(registry::writeNumber("software\\打印设置\\纸张", -1));
    ASSERT_TRUE(registry::writeNumber("software\\打印设置\\行标", 0xffffff));
    ASSERT_TRUE(registry::writeText("software\\打印设置\\备注", "第一行\r\n第二行\t\\结束"));
    ASSERT_TRUE(registry::writeText("software\\打印设置\\标题", "旧"));
    ASSERT_TRUE(registry::writeText("software\\打印设置\\标题", "任务清单"));

    EXPECT_EQ(registry::readNumber("software\\打印设置\\ID"), 1);
    EXPECT_EQ(registry::readNumber("SOFTWARE\\打印设置\\id"), 1); // names compare as the registry does
    EXPECT_EQ(registry::readNumber("software\\打印设置\\纸张"), -1);
    EXPECT_EQ(registry::readNumber("software\\打印设置\\行标"), 0xffffff);
    EXPECT_EQ(registry::readText("software\\打印设置\\备注"), "第一行\r\n第二行\t\\结束");
    EXPECT_EQ(registry::readText("software\\打印设置\\标题"), "任务清单");
    // A value of the other type reads as missing.
    EXPECT_EQ(registry::readText("software\\打印设置\\ID"), "");
    EXPECT_EQ(registry::readNumber("software\\打印设置\\标题"), 0);
}

TEST_F(RegistryTest, WritesReplaceTheFileWholeAndLeaveNoTemporaryBehind) {
    ASSERT_TRUE(registry::writeText("software\\打印设置\\页眉", "a|b"));
    const std::string before = contents(registryFile);
    // A second name for the old file: a write in place would change what it shows.
    std::filesystem::create_hard_link(registryFile, dir / "before");
    ASSERT_TRUE(registry::writeNumber("software\\打印设置\\ID", 1));
    EXPECT_EQ(contents(dir / "before"), before);
    EXPECT_EQ(contents(registryFile), "task-registry 1\nS\tsoftware\\\\打印设置\\\\页眉\ta|b\n"
                                      "N\tsoftware\\\\打印设置\\\\ID\t1\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_TRUE(entry.path().filename() == "registry" || entry.path().filename() == "before")
            << entry.path();
}

TEST_F(RegistryTest, AWriteThatCannotBeMadeFailsAndKeepsTheOldFile) {
    ASSERT_TRUE(registry::writeNumber("software\\打印设置\\ID", 1));
    // The temporary file's name is taken by a folder.
    std::filesystem::create_directory(dir / ("registry.tmp-" + std::to_string(::getpid())));
    EXPECT_FALSE(registry::writeNumber("software\\打印设置\\ID", 0));
    EXPECT_EQ(registry::readNumber("software\\打印设置\\ID"), 1);
}

TEST_F(RegistryTest, ADamagedFileIsSetAsideWithAMessageAndDefaultsAreUsed) {
    {
        std::ofstream out(registryFile, std::ios::binary);
        out << "task-registry 1\nN\tsoftware\\\\打印设置\\\\ID\t1\nN\tsoftware\\\\打印设置\\\\纸张\tzwei\n";
    }
    ui.script.answerNext(forms::IDOK, "已损坏");
    EXPECT_EQ(registry::readNumber("software\\打印设置\\ID"), 0);
    ASSERT_EQ(ui.script.messageBoxes().size(), 1u);
    EXPECT_EQ(ui.script.messageBoxes()[0].title, "提示");

    EXPECT_FALSE(std::filesystem::exists(registryFile));
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("registry.damaged-")) ++setAside;
    EXPECT_EQ(setAside, 1);

    // The store starts again and works.
    ASSERT_TRUE(registry::writeNumber("software\\打印设置\\ID", 1));
    EXPECT_EQ(registry::readNumber("software\\打印设置\\ID"), 1);
}

} // namespace
} // namespace printing_test
