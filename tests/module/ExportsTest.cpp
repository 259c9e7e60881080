// The library as the host sees it: the five exports under their GBK names and their texts byte for byte.
#include "store/Text.h"
#include "suite/HostTypes.h"

#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string gbk(const char* utf8) {
    return *text::utf8ToGbk(utf8);
}

class ModuleLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        handle = dlopen(TASK_DISPATCH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    void TearDown() override { dlclose(handle); }
    void* symbol(const char* utf8Name) { return dlsym(handle, gbk(utf8Name).c_str()); }
    void* handle = nullptr;
};

using TextFn = const char*(SUITE_CALL*)();
using OpenFn = HostInt(SUITE_CALL*)(HostInt, const char*, const char*);

TEST_F(ModuleLibrary, ExportsTheFiveNamesAsGbkBytes) {
    for (const char* name : {"外部接口_调用dll", "外部接口_下发任务", "外部接口_显示并选中",
                             "系统接口_取版本信息", "系统接口_取接口信息"}) {
        EXPECT_NE(symbol(name), nullptr) << name;
        EXPECT_EQ(dlsym(handle, name), nullptr) << name << " must not be exported under its UTF-8 bytes";
    }
}

TEST_F(ModuleLibrary, VersionTextIsTwelveLinesEachEndingInCrLf) {
    auto version = reinterpret_cast<TextFn>(symbol("系统接口_取版本信息"));
    const std::string text = *text::gbkToUtf8(version());
    EXPECT_EQ(
        text.rfind(
            "模块编号：007\r\n模块名称：下发任务\r\n模块版本：2.0.00.07.0122\r\n发布日期：2007-01-22\r\n", 0),
        0u);
    EXPECT_TRUE(text.ends_with("其它信息：祝您一帆风顺，心想事成！\r\n"));
    std::size_t lines = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2))
        ++lines;
    EXPECT_EQ(lines, 12u);
}

TEST_F(ModuleLibrary, InterfaceTextIsStableAndOwnedByTheModule) {
    auto info = reinterpret_cast<TextFn>(symbol("系统接口_取接口信息"));
    const char* first = info();
    const std::string copy = first;
    const char* second = info();
    EXPECT_EQ(copy, std::string(second));
    const std::string text = *text::gbkToUtf8(second);
    const std::string expected =
        "声明版本 2\r\n\r\n例程 外部接口_调用dll,,公开\r\n参数 参数_句柄,整数\r\n参数 参数_员工编号,文本\r\n"
        "参数 参数_菜单编号,文本\r\n参数 参数_标志,文本\r\n参数 参数_附加参数,整数\r\n参数 "
        "参数_数组个数,整数\r\n"
        "\r\n\r\n"
        "声明版本 2\r\n\r\n例程 外部接口_下发任务,整数,公开, 003 执行成功返回职工管理窗口句柄，失败返回 0\r\n"
        "参数 参数_MYSQL句柄,整数\r\n参数 参数_职工编号,文本,当前登陆的职工编号\r\n参数 "
        "参数_菜单编号,文本\r\n"
        "\r\n\r\n"
        "声明版本 2\r\n\r\n例程 外部接口_显示并选中,整数,公开,004执行成功返回职工管理窗口句柄，失败返回 0\r\n"
        "参数 参数_MYSQL句柄,整数\r\n参数 参数_职工编号,文本,当前登陆的职工编号\r\n参数 "
        "参数_菜单编号,文本\r\n"
        "参数 参数_选中id\r\n";
    EXPECT_EQ(text, expected);
}

TEST_F(ModuleLibrary, ZeroConnectionReturnsZeroAndTheTextsStillWork) {
    auto open = reinterpret_cast<OpenFn>(symbol("外部接口_下发任务"));
    EXPECT_EQ(open(0, "0001", "0701"), 0);
    auto version = reinterpret_cast<TextFn>(symbol("系统接口_取版本信息"));
    EXPECT_NE(std::string(version()).find("007"), std::string::npos);
}

// A host that never closes the library: the module's state is made at the first export call and is
// still whole when the library's unload runs at exit, after the process's static objects are gone
// (the sanitizer build reports any use of them).
TEST(ModuleLifetime, ExitWithoutClosingTheLibraryIsClean) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        void* handle = dlopen(TASK_DISPATCH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle) _exit(3);
        auto open = reinterpret_cast<OpenFn>(dlsym(handle, gbk("外部接口_下发任务").c_str()));
        auto version = reinterpret_cast<TextFn>(dlsym(handle, gbk("系统接口_取版本信息").c_str()));
        if (!open || !version || open(0, "0001", "0701") != 0 || !version()) _exit(4);
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
