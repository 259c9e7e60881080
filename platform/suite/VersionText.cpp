#include "VersionText.h"

#include <utility>
#include <vector>

namespace standin {

namespace {
constexpr std::string_view versionKey = "模块版本：";

// "2.0.00.06.1127" was released on 2006-11-27: the last two groups carry the date.
std::string releaseDate(std::string_view version) {
    const auto last = version.rfind('.');
    if (last == std::string_view::npos || last < 2 || version.size() - last != 5) return {};
    return "20" + std::string(version.substr(last - 2, 2)) + "-" + std::string(version.substr(last + 1, 2)) +
           "-" + std::string(version.substr(last + 3, 2));
}
} // namespace

std::string versionText(std::string_view library, std::string_view version) {
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"模块编号", "001"},
        {"模块名称", std::string(library)},
        {"模块版本", std::string(version)},
        {"发布日期", releaseDate(version)},
        {"作者姓名", "Quorvex软件开发部"},
        {"邮政编码", "100080"},
        {"通信地址", "北京市海淀区中关村大街1号"},
        {"电话号码", "010-12345678"},
        {"传真号码", "010-12345679"},
        {"电子信箱", "support@quorvex.example"},
        {"主页地址", "http://www.quorvex.example"},
        {"其它信息", "Quorvex企业管理系统公共组件"},
    };
    std::string out;
    for (const auto& [key, value] : lines)
        out += key + "：" + value + "\r\n";
    return out;
}

std::optional<std::string> moduleVersion(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (line.starts_with(versionKey)) return std::string(line.substr(versionKey.size()));
        start = end + 2;
    }
    return std::nullopt;
}

} // namespace standin
