// The services of the suite's sibling libraries, one C++ function each, with UTF-8 texts. Each is
// bound at its first call by library file and function name; texts cross as GBK.
//
// A text that GBK cannot hold never reaches a service: the call is not made and answers as the
// service answers a failure (0, the empty text, no result set).
#pragma once

#include "suite/HostTypes.h"

#include <functional>
#include <string>

namespace suite {

// The services, as replaceable functions: a test may wrap one (make the third statement fail,
// answer a question) by replacing its entry and calling the saved one.
struct Services {
    // BASE_SERVICES.dll
    std::function<void(const std::string& code, const std::string& operatorText, const std::string& version)>
        错误报告;
    // base_services.dll
    std::function<void(HostInt conn, const std::string& employee, const std::string& module,
                       const std::string& operation, const std::string& loggedStatement)>
        日志报告;
    std::function<void(HostInt conn, const std::string&tables)> 开始事务, 保存事务, 回滚事务;
    // common_services.dll
    std::function<int(HostInt conn, const std::string& requirements)> 版本需求检查;
    std::function<std::string(HostInt conn)> 取主标题;
    std::function<std::string(HostInt conn, const std::string& menu)> 取副标题;
    std::function<std::string(HostInt conn, const std::string& employee, const std::string& menu)> 取权限;
    std::function<int(const std::string& permissions, const std::string& code)> 是否有某权限;
    std::function<int(HostInt conn, const std::string& code, const std::string& extra)> 信息框;
    std::function<int(HostInt conn, const std::string& sql)> 执行语句;
    std::function<std::string(HostInt conn, const std::string& sql, const std::string& field)> 单项查询;
    std::function<HostInt(HostInt conn, const std::string& sql)> 多项查询;
    std::function<std::string(HostInt conn)> 取服务器时间;
    // multi_tools.dll
    std::function<std::string(HostInt conn, const std::string& key, const std::string& group)> 取配置;
    std::function<std::string(HostInt conn, const std::string& preselection, const std::string& a,
                              const std::string& b, const std::string& employee, int one, int zero,
                              const std::string& title, const std::string& kind, int departments)>
        添加人员;
    // picker.dll
    std::function<std::string(HostInt conn, const std::string& listCode, const std::string& employee)>
        取默认方案编号;
    std::function<std::string(HostInt conn, const std::string& listCode, const std::string& employee,
                              const std::string& baseQuery)>
        筛选;
    std::function<int(HostInt conn, HostInt listView, const std::string& scheme, const std::string& sql,
                      int show, int page, const std::string& employee)>
        刷新超表;
    std::function<int(HostInt conn, const std::string& sql, const std::string& scheme)> 取记录总数;
    // message_alerts.dll
    std::function<void(HostInt conn, const std::string& sender, const std::string& recipients,
                       const std::string& headline, const std::string& detail, const std::string& module,
                       const std::string& menu, int id)>
        通知;
    // skin_colors.dll
    std::function<std::string()> 界面色_取子窗口图片, 界面色_取工具条图片组, 界面色_取树型框小图片图片组,
        界面色_取超级按钮图片组;
    std::function<int()> 界面色_取背景颜色, 界面色_取边框颜色;
    // about_box.dll, help_viewer.dll
    std::function<void(HostInt conn, const std::string& title, const std::string& version)> 关于;
    std::function<void(HostInt conn, const std::string& employee, const std::string& menu,
                       const std::string& module)>
        帮助;
};

// The process's services; each entry binds its library function at its first call.
Services& services();
// Puts back the library bindings, undoing any replacement.
void resetServices();

} // namespace suite
