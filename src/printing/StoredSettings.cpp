#include "printing/StoredSettings.h"

#include "printing/components/Registry.h"

namespace printing {

namespace {

const std::string key = "software\\打印设置\\";

std::string path(const char* name) {
    return key + name;
}
std::string flagText(bool on) {
    return on ? "真" : "假";
}
bool readFlag(const char* name) {
    return registry::readText(path(name)) == "真";
}

constexpr const char* colourNames[6] = {"行标", "奇行", "偶行", "列标", "奇列", "偶列"};

} // namespace

std::optional<StoredSettings> readStoredSettings() {
    if (registry::readNumber(path("ID")) != 1) return std::nullopt;
    StoredSettings s;
    s.标题 = registry::readText(path("标题"));
    s.页眉 = registry::readText(path("页眉"));
    s.页脚 = registry::readText(path("页脚"));
    s.备注 = registry::readText(path("备注"));
    s.页号位置 = registry::readNumber(path("页号位置"));
    s.纸张 = registry::readNumber(path("纸张"));
    s.字体大小 = registry::readText(path("字体大小"));
    s.每页行数 = registry::readText(path("每页行数"));
    s.增加序号 = readFlag("增加序号");
    s.居中打印 = readFlag("居中打印");
    s.纸张方向 = registry::readNumber(path("纸张方向"));
    s.默认色 = readFlag("默认色");
    s.自配色 = readFlag("自配色");
    s.自定义行 = readFlag("自定义行");
    s.自定义列 = readFlag("自定义列");
    for (int i = 0; i < 6; ++i)
        s.颜色[std::size_t(i)] = forms::Color(registry::readNumber(path(colourNames[i])));
    return s;
}

bool storeSettings(const StoredSettings& s) {
    bool ok = registry::writeNumber(path("ID"), 1);
    ok = registry::writeText(path("标题"), s.标题) && ok;
    ok = registry::writeText(path("页眉"), s.页眉) && ok;
    ok = registry::writeText(path("页脚"), s.页脚) && ok;
    ok = registry::writeText(path("备注"), s.备注) && ok;
    ok = registry::writeNumber(path("页号位置"), s.页号位置) && ok;
    ok = registry::writeNumber(path("纸张"), s.纸张) && ok;
    ok = registry::writeText(path("字体大小"), s.字体大小) && ok;
    ok = registry::writeText(path("每页行数"), s.每页行数) && ok;
    ok = registry::writeText(path("增加序号"), flagText(s.增加序号)) && ok;
    ok = registry::writeText(path("居中打印"), flagText(s.居中打印)) && ok;
    ok = registry::writeNumber(path("纸张方向"), s.纸张方向) && ok;
    ok = registry::writeText(path("默认色"), flagText(s.默认色)) && ok;
    ok = registry::writeText(path("自配色"), flagText(s.自配色)) && ok;
    ok = registry::writeText(path("自定义行"), flagText(s.自定义行)) && ok;
    ok = registry::writeText(path("自定义列"), flagText(s.自定义列)) && ok;
    for (int i = 0; i < 6; ++i)
        ok = registry::writeNumber(path(colourNames[i]), std::int32_t(s.颜色[std::size_t(i)])) && ok;
    return ok;
}

bool storeSettingsOff() {
    return registry::writeNumber(path("ID"), 0);
}

} // namespace printing
