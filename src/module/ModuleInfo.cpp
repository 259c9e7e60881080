#include "module/ModuleInfo.h"

#include "base/State.h"

#include <utility>
#include <vector>

namespace module {

namespace {

std::string joinLines(const std::vector<std::string>& lines, bool crlfAfterLast) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size() || crlfAfterLast) out += "\r\n";
    }
    return out;
}

// The declaration notation read by the host: a block per routine,
//   声明版本 2
//   (empty line)
//   例程 <name>,<result type>,公开[,<remark>]
//   参数 <name>[,<type>[,<remark>]]      one line per parameter
// with the types 整数 and 文本; blocks are separated by two empty lines.
struct Param {
    std::string name, type, remark;
};

std::vector<std::string> block(const std::string& name, const std::string& type, const std::string& remark,
                               const std::vector<Param>& params) {
    std::vector<std::string> lines{
        "声明版本 2", "", "例程 " + name + "," + type + ",公开" + (remark.empty() ? "" : "," + remark)};
    for (const auto& p : params) {
        std::string line = "参数 " + p.name;
        if (!p.type.empty() || !p.remark.empty()) line += "," + p.type;
        if (!p.remark.empty()) line += "," + p.remark;
        lines.push_back(line);
    }
    return lines;
}

} // namespace

const std::string& 依赖需求文本() {
    static const std::string text = [] {
        const std::vector<std::pair<const char*, const char*>> required{
            {"skin_colors.dll", "2.0.00.06.1127"},    {"base_services.dll", "2.0.00.06.1127"},
            {"multi_tools.dll", "2.0.00.06.1127"},    {"picker.dll", "2.0.00.06.1127"},
            {"about_box.dll", "2.0.00.06.1127"},      {"common_services.dll", "2.0.00.06.1127"},
            {"message_alerts.dll", "2.0.00.06.1201"}, {"media_manager.dll", "2.0.00.06.1127"},
            {"media_viewer.dll", "2.0.00.06.1127"},   {"file_transfer.dll", "2.0.00.06.1127"},
            {"help_viewer", "2.0.00.06.1127"},
        };
        std::vector<std::string> lines;
        for (const auto& [file, version] : required)
            lines.push_back(std::string(file) + "," + version + ",至少");
        return joinLines(lines, false);
    }();
    return text;
}

const std::string& versionText() {
    static const std::string text = joinLines(
        {
            "模块编号：007",
            "模块名称：下发任务",
            std::string("模块版本：") + 模块版本,
            "发布日期：2007-01-22",
            "作者姓名：任务通知开发组",
            "邮政编码：200030",
            "通信地址：上海市徐汇区漕溪北路88号",
            "电话号码：021-64870000",
            "传真号码：021-64870001",
            "电子信箱：tasks@example.com",
            "主页地址：http://www.example.com/",
            "其它信息：祝您一帆风顺，心想事成！",
        },
        true);
    return text;
}

const std::string& interfaceText() {
    static const std::string text = [] {
        const Param employee{"参数_职工编号", "文本", "当前登陆的职工编号"};
        const std::vector<std::vector<std::string>> blocks{
            block("外部接口_调用dll", "", "",
                  {{"参数_句柄", "整数", ""},
                   {"参数_员工编号", "文本", ""},
                   {"参数_菜单编号", "文本", ""},
                   {"参数_标志", "文本", ""},
                   {"参数_附加参数", "整数", ""},
                   {"参数_数组个数", "整数", ""}}),
            block("外部接口_下发任务", "整数", " 003 执行成功返回职工管理窗口句柄，失败返回 0",
                  {{"参数_MYSQL句柄", "整数", ""}, employee, {"参数_菜单编号", "文本", ""}}),
            block("外部接口_显示并选中", "整数", "004执行成功返回职工管理窗口句柄，失败返回 0",
                  {{"参数_MYSQL句柄", "整数", ""},
                   employee,
                   {"参数_菜单编号", "文本", ""},
                   {"参数_选中id", "", ""}}),
        };
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (i > 0) lines.insert(lines.end(), {"", ""});
            lines.insert(lines.end(), blocks[i].begin(), blocks[i].end());
        }
        return joinLines(lines, true);
    }();
    return text;
}

} // namespace module
