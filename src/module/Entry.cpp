#include "module/Entry.h"

#include "base/Module.h"
#include "base/State.h"
#include "daily/CalendarStore.h"
#include "daily/DailyJob.h"
#include "daily/HeadsImport.h"
#include "module/ModuleInfo.h"
#include "store/Text.h"
#include "suite/Suite.h"
#include "taskcentre/TaskCentreWindow.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace module {

namespace {

// Copies a GBK argument into a module-owned UTF-8 text; nothing when it is not valid GBK.
std::optional<std::string> copyArgument(const char* gbk) {
    if (!gbk) return std::string();
    return text::gbkToUtf8(std::string_view(gbk, std::strlen(gbk)));
}

HostInt openTaskCentre(const char* code, HostInt conn, const char* employee, const char* menu,
                       std::optional<HostInt> selectId) {
    breadcrumb(code);
    if (conn == 0) return 0;
    const auto employeeText = copyArgument(employee);
    const auto menuText = copyArgument(menu);
    if (!employeeText || !menuText) {
        breadcrumb(code);
        return 0;
    }
    state().数据库句柄 = conn;
    if (suite::services().版本需求检查(conn, 依赖需求文本()) == 0) return 0;
    state().当前职工编号 = *employeeText;
    state().当前菜单编号 = *menuText;
    if (selectId) state().待选中编号 = *selectId;
    return taskcentre::显示任务中心();
}

// A command without a window (the daily job, a calendar import) on the host's connection, after
// the same checks as an opening of the task centre. Its extra texts are GBK: the first is the key
// under which the report is kept for the caller, the second the command's input.
template <class Command>
void runWithoutWindow(HostInt conn, const char* employee, const char* menu,
                      const std::vector<std::string>& texts, const char* name, Command command) {
    breadcrumb("007_2001_010");
    const auto employeeText = copyArgument(employee);
    const auto menuText = copyArgument(menu);
    if (conn == 0 || !employeeText || !menuText) return;
    state().数据库句柄 = conn;
    if (suite::services().版本需求检查(conn, 依赖需求文本()) == 0) return;
    state().当前职工编号 = *employeeText;
    state().当前菜单编号 = *menuText;
    const auto key = texts.empty() ? std::string() : copyArgument(texts[0].c_str()).value_or("");
    const auto input = texts.size() < 2 ? std::optional<std::string>("") : copyArgument(texts[1].c_str());
    daily::recordRun(
        key, name, input ? command(*input) : daily::RunReport{false, {"failed: the input is not GBK text"}});
}

daily::RunReport dailyJob(const std::string&) {
    return daily::runDailyJob();
}

template <daily::ImportResult (*Import)(std::string_view)>
daily::RunReport fileImport(const std::string& file) {
    const auto result = Import(file);
    return {result.stored, {result.report}};
}

// The texts stored back to back at the address, as many as the count says.
std::vector<std::string> texts(HostInt address, int count) {
    std::vector<std::string> out;
    const char* p = reinterpret_cast<const char*>(address);
    for (int i = 0; address != 0 && i < count; ++i, p += out.back().size() + 1)
        out.emplace_back(p);
    return out;
}

// The first of the texts stored back to back at the address; nothing when the count says there are
// none. The others are never read: no export needs them, and the count may exceed what is there.
std::optional<std::string_view> firstText(HostInt address, int count) {
    if (count <= 0 || address == 0) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(address));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The id a text selects: decimal digits with an optional sign and fraction, the fraction dropped
// (truncation toward zero). Any other text, and a number beyond the 32-bit range, selects 0.
HostInt selectionId(std::string_view s) {
    std::size_t i = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    const bool negative = i == 1 && s[0] == '-';
    const std::size_t digits = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    const std::size_t digitsEnd = i;
    if (digitsEnd == digits) return 0;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]);)
            ++i;
    if (i != s.size()) return 0;
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(s.data() + digits, s.data() + digitsEnd, magnitude);
    if (error != std::errc() || end != s.data() + digitsEnd) return 0;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return HostInt(value);
}

} // namespace

HostInt 外部接口_下发任务(HostInt conn, const char* employee, const char* menu) {
    return openTaskCentre("007_2001_003", conn, employee, menu, std::nullopt);
}

HostInt 外部接口_显示并选中(HostInt conn, const char* employee, const char* menu, HostInt selectId) {
    return openTaskCentre("007_2001_004", conn, employee, menu, selectId);
}

void 外部接口_调用dll(HostInt conn, const char* employee, const char* menu, const char* flag, HostInt extra,
                      int count) {
    // The flag is compared byte for byte with the GBK names.
    static const std::string 下发任务标志 = *text::utf8ToGbk("外部接口_下发任务");
    static const std::string 显示并选中标志 = *text::utf8ToGbk("外部接口_显示并选中");
    static const std::string 任务提醒标志 = *text::utf8ToGbk("外部接口_任务提醒");
    static const std::string 导入日历标志 = *text::utf8ToGbk("外部接口_导入日历");
    static const std::string 导入负责人标志 = *text::utf8ToGbk("外部接口_导入负责人");
    const std::string flagBytes = flag ? flag : "";
    if (flagBytes == 下发任务标志) {
        外部接口_下发任务(conn, employee, menu);
    } else if (flagBytes == 显示并选中标志) {
        if (const auto first = firstText(extra, count))
            外部接口_显示并选中(conn, employee, menu, selectionId(*first));
    } else if (flagBytes == 任务提醒标志) {
        runWithoutWindow(conn, employee, menu, texts(extra, count), "remind", dailyJob);
    } else if (flagBytes == 导入日历标志) {
        runWithoutWindow(conn, employee, menu, texts(extra, count), "calendar",
                         fileImport<daily::importCalendar>);
    } else if (flagBytes == 导入负责人标志) {
        runWithoutWindow(conn, employee, menu, texts(extra, count), "heads", fileImport<daily::importHeads>);
    }
}

const char* 系统接口_取版本信息() {
    std::string& slot = returnedTexts().版本信息;
    slot = *text::utf8ToGbk(versionText());
    return slot.c_str();
}

const char* 系统接口_取接口信息() {
    std::string& slot = returnedTexts().接口信息;
    slot = *text::utf8ToGbk(interfaceText());
    return slot.c_str();
}

void releaseReturnedTexts() {
    returnedTexts() = ReturnedTexts();
}

} // namespace module
