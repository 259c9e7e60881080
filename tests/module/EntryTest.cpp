// The window-opening entry points: what they store, when they show the task centre, and the
// generic dispatch with its packed extra texts.
#include "module/Entry.h"
#include "base/Module.h"
#include "base/State.h"
#include "store/Text.h"
#include "suite/Suite.h"
#include "support/ModuleHarness.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using testing_support::ModuleHarness;

std::string gbk(const char* utf8) {
    return *text::utf8ToGbk(utf8);
}

// Texts stored back to back, each with its terminating zero.
std::string packed(std::initializer_list<const char*> texts) {
    std::string out;
    for (const char* t : texts)
        out.append(t, std::strlen(t) + 1);
    return out;
}

class Entry : public ModuleHarness {
  protected:
    void SetUp() override {
        ModuleHarness::SetUp();
        db->load("db/demo_data.sql");
    }
    // Runs 外部接口_调用dll and tells how often the task centre opened. The texts lie in a heap block
    // of their exact size, so that the sanitizers see a read beyond them.
    int dispatch(const char* flagUtf8, const std::string& extra, int count, bool nullAddress = false) {
        const std::string flag = gbk(flagUtf8);
        const auto block = std::make_unique<char[]>(extra.size());
        std::copy(extra.begin(), extra.end(), block.get());
        const HostInt address = nullAddress ? 0 : reinterpret_cast<HostInt>(block.get());
        const auto before = observer.windowsShown().size();
        module::外部接口_调用dll(db->handle(), "0002", "0701", flag.c_str(), address, count);
        return int(observer.windowsShown().size() - before);
    }
    void expectTaskCentre() {
        observer.onWindow("任务中心", [](forms::Window& w) { headless::closeBox(w); });
    }
};

TEST_F(Entry, ZeroConnectionReturnsAtOnceWithoutCheckOrWindow) {
    int checks = 0;
    auto check = suite::services().版本需求检查;
    suite::services().版本需求检查 = [&](HostInt c, const std::string& r) { return ++checks, check(c, r); };
    EXPECT_EQ(module::外部接口_下发任务(0, "0001", "0701"), 0);
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(module::state().数据库句柄, 0);
    EXPECT_EQ(breadcrumbs().back(), "007_2001_003");
}

TEST_F(Entry, FailedDependencyCheckShowsNothingAndKeepsTheUser) {
    module::state().当前职工编号 = "0009";
    std::string requirements;
    suite::services().版本需求检查 = [&](HostInt, const std::string& r) { return requirements = r, 0; };
    EXPECT_EQ(module::外部接口_下发任务(db->handle(), "0001", "0701"), 0);
    EXPECT_TRUE(observer.windowsShown().empty());
    EXPECT_EQ(module::state().当前职工编号, "0009");
    EXPECT_TRUE(requirements.starts_with("skin_colors.dll,2.0.00.06.1127,至少\r\nbase_services.dll,"));
    EXPECT_TRUE(requirements.ends_with("\r\nhelp_viewer,2.0.00.06.1127,至少"));
}

TEST_F(Entry, OpeningStoresTheUserAndReturnsZeroAfterTheUserClosedTheWindow) {
    expectTaskCentre();
    EXPECT_EQ(module::外部接口_下发任务(db->handle(), "0002", "0701"), 0);
    EXPECT_EQ(module::state().当前职工编号, "0002");
    EXPECT_EQ(module::state().当前菜单编号, "0701");
    EXPECT_EQ(module::state().数据库句柄, db->handle());
}

TEST_F(Entry, InvalidGbkArgumentIsRefusedWithoutWindow) {
    const char broken[] = {char(0xBF), char(0x27), 0};
    EXPECT_EQ(module::外部接口_下发任务(db->handle(), broken, "0701"), 0);
    EXPECT_TRUE(observer.windowsShown().empty());
    EXPECT_TRUE(module::state().当前职工编号.empty());
}

TEST_F(Entry, GenericDispatchRunsOnlyTheExactFlags) {
    const std::string none;
    expectTaskCentre();
    EXPECT_EQ(dispatch("外部接口_下发任务", none, 0), 1);
    EXPECT_EQ(dispatch("外部接口_下发任务DLL", none, 0), 0);
    EXPECT_EQ(dispatch("其它", none, 0), 0);
    EXPECT_EQ(dispatch("外部接口_显示并选中", packed({"12"}), 0), 0);
    EXPECT_EQ(dispatch("外部接口_显示并选中", packed({"12"}), 1, /*nullAddress=*/true), 0);
    // 外部接口_下发任务 reads none of the texts, however many the count says there are.
    expectTaskCentre();
    EXPECT_EQ(dispatch("外部接口_下发任务", packed({"12"}), 1000), 1);
    expectTaskCentre();
    EXPECT_EQ(dispatch("外部接口_下发任务", std::string(), 3), 1);
}

struct SelectCase {
    std::string extra;
    int count;
    HostInt expectedSelection;
};

class EntrySelect : public Entry, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(EntrySelect, UsesTheFirstTextTruncatedToANumber) {
    HostInt seen = -1;
    observer.onWindow("任务中心", [&](forms::Window& w) {
        seen = module::state().待选中编号;
        headless::closeBox(w);
    });
    // The pending id is read before the window's own selection may clear it: use an id no row has.
    EXPECT_EQ(dispatch("外部接口_显示并选中", GetParam().extra, GetParam().count), 1);
    EXPECT_EQ(seen, GetParam().expectedSelection);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EntrySelect,
    ::testing::Values(
        SelectCase{packed({"7"}), 1, 7}, SelectCase{packed({"7", "x"}), 2, 7},
        SelectCase{packed({"x"}), 1, 0}, SelectCase{packed({"98765.9"}), 1, 98765},
        SelectCase{packed({"-3.7"}), 1, -3}, SelectCase{packed({"+5"}), 1, 5},
        SelectCase{packed({"12."}), 1, 12},
        // only the first text is read, whatever the count
        SelectCase{packed({"8"}), 1000, 8}, SelectCase{packed({"2147483647.99"}), 1, 2147483647},
        SelectCase{packed({"-2147483648"}), 1, -2147483648LL},
        // not a decimal number, or beyond 32 bits: 0
        SelectCase{packed({"2147483648"}), 1, 0}, SelectCase{packed({"99999999999999999999999"}), 1, 0},
        SelectCase{packed({"0x1F"}), 1, 0}, SelectCase{packed({"1e3"}), 1, 0},
        SelectCase{packed({"inf"}), 1, 0}, SelectCase{packed({"nan"}), 1, 0},
        SelectCase{packed({" 7"}), 1, 0}, SelectCase{packed({"7abc"}), 1, 0},
        SelectCase{packed({".5"}), 1, 0}, SelectCase{packed({"-"}), 1, 0}, SelectCase{packed({""}), 1, 0}));

TEST_F(Entry, SelectionIsDoneOnceAndAnUnfoundIdStaysPending) {
    // Task 9001 is not among the user's unread tasks: it stays pending.
    expectTaskCentre();
    module::外部接口_显示并选中(db->handle(), "0002", "0701", 9001);
    EXPECT_EQ(module::state().待选中编号, 9001);
}

TEST_F(Entry, LoadCreatesTheTaskCentreControllerFirstWithAnEmptyEmployee) {
    module::unload();
    std::vector<std::pair<std::string, std::string>> reports;
    suite::services().错误报告 = [&](const std::string& code, const std::string& who, const std::string&) {
        reports.emplace_back(code, who);
    };
    module::state().当前职工编号.clear();
    module::load();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), std::make_pair(std::string("007.1001.029"), std::string()));
    EXPECT_NE(module::controllers().任务中心, nullptr);
    module::state().当前权限 = "01,";
    module::unload();
    EXPECT_EQ(module::controllers().任务中心, nullptr);
    EXPECT_TRUE(module::state().当前权限.empty());
    module::load();
}

} // namespace
