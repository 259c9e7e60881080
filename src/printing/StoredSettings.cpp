#include "printing/StoredSettings.h"

#include "printing/components/Registry.h"

namespace printing {

namespace {

constexpr std::string_view keyName = "software\\打印设置";
const std::string key = std::string(keyName) + "\\";

std::string path(const char* name) {
    return key + name;
}
std::string flagText(bool on) {
    return on ? "真" : "假";
}
constexpr const char* colourNames[6] = {"行标", "奇行", "偶行", "列标", "奇列", "偶列"};

} // namespace

std::optional<StoredSettings> readStoredSettings() {
    const auto stored = registry::readKey(keyName);
    auto number = [&](const char* name) { return registry::numberIn(stored, path(name)); };
    auto text = [&](const char* name) { return registry::textIn(stored, path(name)); };
    auto flag = [&](const char* name) { return text(name) == "真"; };
    if (number("ID") != 1) return std::nullopt;
    StoredSettings s;
    s.标题 = text("标题");
    s.页眉 = text("页眉");
    s.页脚 = text("页脚");
    s.备注 = text("备注");
    s.页号位置 = number("页号位置");
    s.纸张 = number("纸张");
    s.字体大小 = text("字体大小");
    s.每页行数 = text("每页行数");
    s.增加序号 = flag("增加序号");
    s.居中打印 = flag("居中打印");
    s.纸张方向 = number("纸张方向");
    s.默认色 = flag("默认色");
    s.自配色 = flag("自配色");
    s.自定义行 = flag("自定义行");
    s.自定义列 = flag("自定义列");
    for (int i = 0; i < 6; ++i)
        s.颜色[std::size_t(i)] = forms::Color(number(colourNames[i]));
    return s;
}

// All 22 values in one write, in the order of the registry table.
bool storeSettings(const StoredSettings& s) {
    std::vector<registry::Entry> values;
    auto number = [&](const char* name, std::int32_t v) { values.push_back({path(name), v}); };
    auto text = [&](const char* name, const std::string& v) { values.push_back({path(name), v}); };
    auto flag = [&](const char* name, bool on) { text(name, flagText(on)); };
    number("ID", 1);
    text("标题", s.标题);
    text("页眉", s.页眉);
    text("页脚", s.页脚);
    text("备注", s.备注);
    number("页号位置", s.页号位置);
    number("纸张", s.纸张);
    text("字体大小", s.字体大小);
    text("每页行数", s.每页行数);
    flag("增加序号", s.增加序号);
    flag("居中打印", s.居中打印);
    number("纸张方向", s.纸张方向);
    flag("默认色", s.默认色);
    flag("自配色", s.自配色);
    flag("自定义行", s.自定义行);
    flag("自定义列", s.自定义列);
    for (int i = 0; i < 6; ++i)
        number(colourNames[i], std::int32_t(s.颜色[std::size_t(i)]));
    return registry::writeAll(values);
}

bool storePaperIfStored(int paper, int orientation) {
    if (registry::numberIn(registry::readKey(keyName), path("ID")) != 1) return true;
    return registry::writeAll({{path("纸张"), paper}, {path("纸张方向"), orientation}});
}

bool storeSettingsOff() {
    return registry::writeNumber(path("ID"), 0);
}

} // namespace printing
