#include "printing/components/Registry.h"
#include "PrintFixture.h"
#include "printing/StoredSettings.h"

#include <fstream>
#include <sstream>
#include <sys/wait.h>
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
    EXPECT_EQ(contents(registryFile), "task-registry 2\nS\tsoftware\\\\打印设置\\\\页眉\ta|b\n"
                                      "N\tsoftware\\\\打印设置\\\\ID\t1\nend 84\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_TRUE(entry.path().filename() == "registry" || entry.path().filename() == "before" ||
                    entry.path().filename() == "registry.lock")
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

// Every aside copy of a damaged store, removed.
int removeSetAside(const std::filesystem::path& dir) {
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("registry.damaged-"))
            removed += std::filesystem::remove(entry.path()) ? 1 : 0;
    return removed;
}

TEST_F(RegistryTest, AStoreThatCannotBeReadIsSaidSoAndNeverReplaced) {
    // Something the user's store cannot be read from: a folder in its place.
    std::filesystem::create_directory(registryFile);
    std::ofstream(registryFile / "keep") << "x";
    ui.script.answerNext(forms::IDOK, "无法读取");
    EXPECT_TRUE(registry::readKey("software\\打印设置").empty());
    EXPECT_FALSE(registry::writeNumber("software\\打印设置\\ID", 1));
    EXPECT_FALSE(printing::storeSettings({}));
    EXPECT_TRUE(std::filesystem::exists(registryFile / "keep"));
    EXPECT_EQ(ui.script.messageBoxes().size(), 1u);
}

TEST_F(RegistryTest, AStoreCutShortAnywhereIsDamagedNotReadInPart) {
    printing::StoredSettings settings;
    settings.标题 = "任务清单";
    settings.备注 = "第一行\r\n第二行";
    ASSERT_TRUE(printing::storeSettings(settings));
    const std::string whole = contents(registryFile);
    ASSERT_TRUE(printing::readStoredSettings());
    ASSERT_GT(whole.size(), 800u);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        std::ofstream(registryFile, std::ios::binary | std::ios::trunc) << whole.substr(0, cut);
        ui.script.answerNext(forms::IDOK, "已损坏");
        EXPECT_TRUE(registry::readKey("software\\打印设置").empty()) << "cut at " << cut;
        EXPECT_EQ(removeSetAside(dir), 1) << "cut at " << cut;
    }
    EXPECT_EQ(ui.script.messageBoxes().size(), whole.size());

    // A file of the first version, which had no count, is still read.
    std::ofstream(registryFile, std::ios::binary | std::ios::trunc)
        << "task-registry 1\nN\tsoftware\\\\打印设置\\\\ID\t1\n";
    EXPECT_EQ(registry::readNumber("software\\打印设置\\ID"), 1);
}

TEST_F(RegistryTest, AnOversizedFileIsRefusedAsDamaged) {
    std::ofstream(registryFile, std::ios::binary) << "task-registry 2\n" << std::string(2 << 20, 'x');
    ui.script.answerNext(forms::IDOK, "已损坏");
    EXPECT_TRUE(registry::readKey("software\\打印设置").empty());
    EXPECT_EQ(removeSetAside(dir), 1);
}

// Two programs of the same user saving at once: each save reads, changes and replaces the store
// whole under the lock, so neither loses the other's values.
TEST_F(RegistryTest, ProgramsSavingAtOnceLoseNothing) {
    constexpr int saves = 25;
    std::vector<pid_t> children;
    for (const char* who : {"甲", "乙"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            for (int i = 0; i < saves; ++i)
                ok = registry::writeAll({{std::string("software\\打印设置\\") + who + std::to_string(i), i},
                                         {std::string("software\\打印设置\\") + who, std::to_string(i)}}) &&
                     ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto stored = registry::readKey("software\\打印设置");
    EXPECT_EQ(stored.size(), std::size_t(2 * saves + 2));
    for (const char* who : {"甲", "乙"}) {
        EXPECT_EQ(registry::textIn(stored, std::string("software\\打印设置\\") + who),
                  std::to_string(saves - 1));
        for (int i = 0; i < saves; ++i)
            EXPECT_EQ(
                registry::numberIn(stored, std::string("software\\打印设置\\") + who + std::to_string(i)), i)
                << who << i;
    }
}

} // namespace
} // namespace printing_test
