#include "module/Entry.h"

#include "module/ModuleInfo.h"
#include "module/Reminders.h"
#include "module/State.h"
#include "store/Text.h"
#include "suite/Suite.h"
#include "taskcentre/TaskCentreWindow.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace module {

namespace {

std::string 上次版本信息;
std::string 上次接口信息;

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

// The reminders of the day, for a timer: no window opens.
void remind(HostInt conn, const char* employee, const char* menu) {
    breadcrumb("007_2001_010");
    const auto employeeText = copyArgument(employee);
    const auto menuText = copyArgument(menu);
    if (conn == 0 || !employeeText || !menuText) return;
    state().数据库句柄 = conn;
    if (suite::services().版本需求检查(conn, 依赖需求文本()) == 0) return;
    state().当前职工编号 = *employeeText;
    state().当前菜单编号 = *menuText;
    发送任务提醒();
}

// The texts stored back to back at the address, each ending in a zero byte.
std::vector<std::string> packedTexts(HostInt address, int count) {
    std::vector<std::string> texts;
    if (count <= 0 || address == 0) return texts;
    const char* p = reinterpret_cast<const char*>(address);
    for (int i = 0; i < count; ++i) {
        texts.emplace_back(p);
        p += texts.back().size() + 1;
    }
    return texts;
}

// As the host's text-to-number conversion: the leading number of the text, 0 for none, and the
// fraction dropped.
HostInt toTruncatedNumber(const std::string& s) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str()) return 0;
    return static_cast<HostInt>(v);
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
    const std::vector<std::string> texts = packedTexts(extra, count);
    // The flag is compared byte for byte with the GBK names.
    static const std::string 下发任务标志 = *text::utf8ToGbk("外部接口_下发任务");
    static const std::string 显示并选中标志 = *text::utf8ToGbk("外部接口_显示并选中");
    static const std::string 任务提醒标志 = *text::utf8ToGbk("外部接口_任务提醒");
    const std::string flagBytes = flag ? flag : "";
    if (flagBytes == 下发任务标志) {
        外部接口_下发任务(conn, employee, menu);
    } else if (flagBytes == 显示并选中标志 && !texts.empty()) {
        外部接口_显示并选中(conn, employee, menu, toTruncatedNumber(texts.front()));
    } else if (flagBytes == 任务提醒标志) {
        remind(conn, employee, menu);
    }
}

const char* 系统接口_取版本信息() {
    上次版本信息 = *text::utf8ToGbk(versionText());
    return 上次版本信息.c_str();
}

const char* 系统接口_取接口信息() {
    上次接口信息 = *text::utf8ToGbk(interfaceText());
    return 上次接口信息.c_str();
}

void releaseReturnedTexts() {
    上次版本信息 = std::string();
    上次接口信息 = std::string();
}

} // namespace module
