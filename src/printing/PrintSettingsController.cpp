#include "printing/PrintSettingsController.h"
#include "forms/Dialogs.h"

#include "printing/Numbers.h"
#include "printing/PrintSettingsForm.h"
#include "printing/PrintState.h"
#include "printing/ReportBuilder.h"
#include "printing/StoredSettings.h"
#include "printing/components/Report.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace printing {

namespace {

constexpr forms::Color white = forms::rgb(255, 255, 255);
constexpr double decimalsTolerance = 1e-7;
constexpr int pageBasic = 0, pageColumns = 1, pageStatistics = 2;

std::vector<std::string> splitAtBars(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    for (auto bar = text.find('|'); bar != text.npos; bar = text.find('|', start)) {
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Empty, or a number that is at least `least` without its fraction.
bool emptyOrAtLeast(const forms::Edit& edit, double least) {
    if (edit.text().empty()) return true;
    const auto n = parseNumber(edit.text());
    return n && std::trunc(*n) >= least;
}

bool decimalsInRange(const forms::Edit& edit) {
    const double d = toNumber(edit.text());
    return d >= -3 - decimalsTolerance && d <= 3 + decimalsTolerance;
}

// The number typed, fraction dropped; a number beyond the integer range stops at its end.
int truncated(const std::string& text) {
    const double n = std::trunc(toNumber(text));
    return int(
        std::clamp(n, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

int index(const forms::ComboBox& combo) {
    return combo.currentIndex();
}

void selectStored(forms::ComboBox& combo, int index) {
    combo.setCurrentIndex(index >= 0 && index < combo.count() ? index : -1);
}

} // namespace

PrintSettingsController::PrintSettingsController()
    : window_(forms::backend().createWindow(printSettingsForm())),
      选择夹1(window_->get<forms::TabControl>("选择夹1")),
      保存配置(window_->get<forms::CheckBox>("保存配置")), 标题(window_->get<forms::Edit>("标题")),
      页眉(window_->get<forms::Edit>("页眉")), 页脚(window_->get<forms::Edit>("页脚")),
      备注(window_->get<forms::Edit>("备注")), 字体大小(window_->get<forms::Edit>("字体大小")),
      行数(window_->get<forms::Edit>("行数")), 新增列保留位数(window_->get<forms::Edit>("新增列保留位数")),
      统计行保留位数(window_->get<forms::Edit>("统计行保留位数")),
      页号位置(window_->get<forms::ComboBox>("页号位置")), 纸张(window_->get<forms::ComboBox>("纸张")),
      居中打印(window_->get<forms::CheckBox>("居中打印")), 序号(window_->get<forms::CheckBox>("序号")),
      打印列全选(window_->get<forms::CheckBox>("打印列全选")),
      文字换行(window_->get<forms::CheckBox>("文字换行")),
      列千分符选择框(window_->get<forms::CheckBox>("列千分符选择框")),
      统计列全选(window_->get<forms::CheckBox>("统计列全选")),
      统计千分符选择框(window_->get<forms::CheckBox>("统计千分符选择框")),
      默认色(window_->get<forms::CheckBox>("默认色")), 自配色(window_->get<forms::CheckBox>("自配色")),
      自定义行(window_->get<forms::CheckBox>("自定义行")),
      自定义列(window_->get<forms::CheckBox>("自定义列")),
      纸张方向0(window_->get<forms::RadioButton>("纸张方向0")),
      纸张方向1(window_->get<forms::RadioButton>("纸张方向1")),
      线型1(window_->get<forms::RadioButton>("线型1")), 类别2(window_->get<forms::RadioButton>("类别2")),
      线型3(window_->get<forms::RadioButton>("线型3")), 线型4(window_->get<forms::RadioButton>("线型4")),
      不打合计(window_->get<forms::RadioButton>("不打合计")),
      打合计(window_->get<forms::RadioButton>("打合计")), 打统计(window_->get<forms::RadioButton>("打统计")),
      显示列表框(window_->get<forms::CheckListBox>("显示列表框")),
      统计列表框(window_->get<forms::CheckListBox>("统计列表框")),
      自定义列表框(window_->get<forms::ListView>("自定义列表框")),
      标题颜色(window_->get<forms::ColorPicker>("标题颜色")),
      奇行色(window_->get<forms::ColorPicker>("奇行色")), 偶行色(window_->get<forms::ColorPicker>("偶行色")),
      标题颜色1(window_->get<forms::ColorPicker>("标题颜色1")),
      奇列色(window_->get<forms::ColorPicker>("奇列色")),
      偶列色(window_->get<forms::ColorPicker>("偶列色")), formulas_{显示列表框, 自定义列表框, 统计列表框,
                                                                    [this] { 刷新统计列表(); }} {
    bindEvents();
    created();
    window_->show();
}

void PrintSettingsController::bindEvents() {
    forms::Window& w = *window_;
    w.get<forms::Button>("打印预览").onClick = [this] { 打印预览(); };
    w.get<forms::Button>("取消").onClick = [this] { close(); };
    w.get<forms::Button>("字体").onClick = [this] {
        if (auto chosen = forms::chooseFont(titleFont_)) titleFont_ = *chosen;
    };
    默认色.onClick = [this] { 默认色_被单击(); };
    自配色.onClick = [this] { 自配色_被单击(); };
    自定义行.onClick = [this] { 自定义行_被单击(); };
    自定义列.onClick = [this] { 自定义列_被单击(); };
    打印列全选.onClick = [this] { 打印列全选_被单击(); };
    统计列全选.onClick = [this] { 统计列全选_被单击(); };
    不打合计.onClick = [this] { enableStatistics(false); };
    打合计.onClick = [this] { enableStatistics(false); };
    打统计.onClick = [this] { enableStatistics(true); };
    // A page chosen by code is not the user's change, as on Windows.
    选择夹1.onPageChanged = [this] {
        if (!switchingPage_ && 选择夹1.currentPage() == pageStatistics) 刷新统计列表();
    };
    w.get<forms::Button>("添加").onClick = [this] { openAddFormula(formulas_); };
    自定义列表框.onRightClick = [this] {
        switch (forms::popupMenu({"修改", "删除"})) {
        case 0:
            openModifyFormula(formulas_);
            break;
        case 1:
            deleteFormula(formulas_);
            break;
        default:
            break;
        }
    };
}

void PrintSettingsController::created() {
    for (const char* item : {"无页号", "上左", "上中", "上右", "下左", "下中", "下右"})
        页号位置.addItem(item);
    for (const char* item :
         {"默认纸", "A3纸(297x420毫米)", "A4纸(210x297毫米)", "A5纸(148x210毫米)", "B4纸(250x354毫米)",
          "B5纸(182x257毫米)", "四开(215x275毫米)", "十六开(146x215毫米)", "三十二开(97x151毫米)"})
        纸张.addItem(item);
    线型1.setPicture(report::lineStylePicture(1));
    类别2.setPicture(report::lineStylePicture(2));
    线型3.setPicture(report::lineStylePicture(3));
    线型4.setPicture(report::lineStylePicture(4));
    线型1.setChecked(true);
    // Without stored settings neither orientation is chosen, and the report is then laid out
    // landscape: the window shows that choice, and saves it.
    纸张方向1.setChecked(true);
    不打合计.setChecked(true);
    保存配置.setChecked(true);
    文字换行.setChecked(true);
    自定义列表框.addColumn("列名", 70);
    自定义列表框.addColumn("公式", 100);
    自定义列表框.setFullRowSelect(true);
    for (forms::ColorPicker* p : {&标题颜色, &奇行色, &偶行色, &标题颜色1, &奇列色, &偶列色})
        p->setColor(white);

    // A preview in front: this window was opened from it, not from a list.
    const forms::Handle self = window_->handle();
    for (const forms::TopLevel& top : forms::backend().topLevelWindows()) {
        if (top.handle == self) continue;
        if (top.caption == "打印预览") return;
        break;
    }
    if (auto* list = dynamic_cast<forms::ListView*>(forms::backend().findByHandle(state().待打印列表框)))
        for (int c = 0; c < list->columnCount(); ++c)
            显示列表框.addItem(list->columnTitle(c));
    刷新统计列表();
    state().公式列表.clear();
    applyStoredSettings();
    标题.setFocus();
}

void PrintSettingsController::applyStoredSettings() {
    const auto stored = readStoredSettings();
    if (!stored) return;
    const StoredSettings& s = *stored;
    标题.setText(s.标题);
    页眉.setText(s.页眉);
    页脚.setText(s.页脚);
    备注.setText(s.备注);
    selectStored(页号位置, s.页号位置);
    selectStored(纸张, s.纸张);
    字体大小.setText(s.字体大小);
    行数.setText(s.每页行数);
    序号.setChecked(s.增加序号);
    居中打印.setChecked(s.居中打印);
    // Both set: portrait is checked from the start, and not every backend groups buttons set by code.
    纸张方向0.setChecked(s.纸张方向 == 0);
    纸张方向1.setChecked(s.纸张方向 != 0);
    if (s.默认色) {
        默认色.setChecked(true);
        默认色_被单击();
    } else if (s.自配色) {
        自配色.setChecked(true);
        自配色_被单击();
    }
    if (s.自定义行) {
        自定义行.setChecked(true);
        setPickers(true, false);
        自定义行_被单击();
    } else if (s.自定义列) {
        自定义列.setChecked(true);
        setPickers(false, true);
        自定义列_被单击();
    }
    forms::ColorPicker* pickers[6] = {&标题颜色, &奇行色, &偶行色, &标题颜色1, &奇列色, &偶列色};
    for (std::size_t i = 0; i < 6; ++i)
        pickers[i]->setColor(s.颜色[i]);
}

void PrintSettingsController::刷新统计列表() {
    统计列表框.clear();
    for (int i = 0; i < 显示列表框.count(); ++i)
        if (显示列表框.checked(i)) 统计列表框.addItem(显示列表框.itemText(i));
    for (int r = 0; r < 自定义列表框.rowCount(); ++r)
        统计列表框.addItem(自定义列表框.cell(r, 0));
    if (统计列全选.checked())
        for (int i = 0; i < 统计列表框.count(); ++i)
            统计列表框.setChecked(i, true);
}

void PrintSettingsController::showPage(int page) {
    switchingPage_ = true;
    选择夹1.setCurrentPage(page);
    switchingPage_ = false;
}

void PrintSettingsController::showAgain() {
    window_->setVisible(true);
    showPage(pageBasic);
}

void PrintSettingsController::fail(const std::string& text, const char* title, forms::Icon icon, int page,
                                   forms::Control* focus) {
    forms::showMessageBox({text, title, icon, forms::Buttons::Ok});
    showPage(page);
    if (focus) focus->setFocus();
}

// The settings are checked in a fixed order; the registry is written before the column checks, so a
// preview refused there has still stored them.
void PrintSettingsController::打印预览() {
    const std::vector<std::string> header = splitAtBars(页眉.text()), footer = splitAtBars(页脚.text());
    if (!decimalsInRange(统计行保留位数))
        return fail("统计行保留位数的设置范围为-3到3之间！", "提示", forms::Icon::Information, pageStatistics,
                    &统计行保留位数);
    if (!decimalsInRange(新增列保留位数))
        return fail("新增列保留位数的设置范围为-3到3之间！", "提示", forms::Icon::Information, pageColumns,
                    &新增列保留位数);
    if (header.size() > 3)
        return fail("页眉中设置的“|”不能多于3个！", "提示", forms::Icon::Information, pageBasic, &页眉);
    if (footer.size() > 3)
        return fail("页脚中设置的“|”不能多于3个！", "提示", forms::Icon::Information, pageBasic, &页脚);
    // A size or count the report cannot be laid out with is refused before it is stored.
    if (!emptyOrAtLeast(字体大小, 1))
        return fail("字体大小应为空或不小于1的数字！", "提示", forms::Icon::Information, pageBasic,
                    &字体大小);
    // 0 rows, as an empty box, lets the report divide the pages itself.
    if (!emptyOrAtLeast(行数, 0))
        return fail("每页行数应为空或不小于0的数字！", "提示", forms::Icon::Information, pageBasic, &行数);
    storeIfWanted();
    std::vector<int> printColumns;
    for (int i = 0; i < 显示列表框.count(); ++i)
        if (显示列表框.checked(i)) printColumns.push_back(i);
    if (printColumns.empty())
        return fail("没有选择要进行打印的列！", "错误", forms::Icon::Error, pageColumns, nullptr);
    ReportParameters p = collect(std::move(printColumns));
    if (p.totals.front() == "二" && p.totals.size() == 1)
        return fail("没有选择要进行统计的列！", "错误", forms::Icon::Error, pageStatistics, nullptr);
    p.headerParts = header;
    p.footerParts = footer;
    生成报表(p);
}

void PrintSettingsController::storeIfWanted() {
    bool stored = true;
    if (保存配置.checked()) {
        StoredSettings s;
        s.标题 = 标题.text();
        s.页眉 = 页眉.text();
        s.页脚 = 页脚.text();
        s.备注 = 备注.text();
        s.页号位置 = index(页号位置);
        s.纸张 = index(纸张);
        s.字体大小 = 字体大小.text();
        s.每页行数 = 行数.text();
        s.增加序号 = 序号.checked();
        s.居中打印 = 居中打印.checked();
        s.纸张方向 = 纸张方向0.checked() ? 0 : 1;
        s.默认色 = 默认色.checked();
        s.自配色 = 自配色.checked();
        s.自定义行 = 自定义行.checked();
        s.自定义列 = 自定义列.checked();
        s.颜色 = {标题颜色.color(),  奇行色.color(), 偶行色.color(),
                  标题颜色1.color(), 奇列色.color(), 偶列色.color()};
        stored = storeSettings(s);
    } else {
        stored = storeSettingsOff();
    }
    // The preview goes on; the user only learns that the settings will not come back.
    if (!stored)
        forms::showMessageBox({"打印设置未能保存！", "提示", forms::Icon::Warning, forms::Buttons::Ok});
}

ReportParameters PrintSettingsController::collect(std::vector<int> printColumns) const {
    ReportParameters p;
    p.listView = state().待打印列表框;
    p.printColumns = std::move(printColumns);
    p.lineStyle = 线型1.checked() ? 1 : 类别2.checked() ? 2 : 线型3.checked() ? 3 : 线型4.checked() ? 4 : 0;
    p.rowsPerPage = 行数.text().empty() ? 0 : truncated(行数.text());
    if (默认色.checked() || !(自配色.checked() || 自定义行.checked() || 自定义列.checked()))
        p.colours = {0, 0, 0, 0};
    else if (自配色.checked())
        p.colours = {1, forms::rgb(222, 223, 206), forms::rgb(239, 239, 222), 0};
    else if (自定义行.checked())
        p.colours = {2, 标题颜色.color(), 奇行色.color(), 偶行色.color()};
    else
        p.colours = {3, 标题颜色1.color(), 奇列色.color(), 偶列色.color()};
    if (打统计.checked()) {
        p.totals = {"二"};
        for (int i = 0; i < 统计列表框.count(); ++i)
            if (统计列表框.checked(i)) p.totals.push_back(统计列表框.itemText(i));
    } else {
        p.totals = {打合计.checked() ? "一" : "零"};
    }
    if (!字体大小.text().empty()) {
        p.bodyFontSize = truncated(字体大小.text());
    } else {
        auto* list = dynamic_cast<forms::ListView*>(forms::backend().findByHandle(p.listView));
        p.bodyFontSize = int((list ? list->font() : forms::Font{}).pointSize * 3.3);
    }
    p.pageNumberPosition = index(页号位置);
    p.titleFont = {titleFont_.family, std::to_string(titleFont_.color), titleFont_.bold ? "1" : "0",
                   std::to_string(int(titleFont_.pointSize * 3.3))};
    p.serialColumn = 序号.checked();
    p.orientation = 纸张方向0.checked() ? 0 : 1;
    p.statisticsDecimals = truncated(统计行保留位数.text());
    p.statisticsThousands = 统计千分符选择框.checked();
    p.formulaDecimals = truncated(新增列保留位数.text());
    p.formulaThousands = 列千分符选择框.checked();
    p.centre = 居中打印.checked();
    p.wrapText = 文字换行.checked();
    p.title = 标题.text();
    p.paper = index(纸张);
    p.remark = 备注.text();
    p.formulas = state().公式列表;
    return p;
}

void PrintSettingsController::untickSchemesBut(const forms::CheckBox& kept) {
    for (forms::CheckBox* box : {&默认色, &自配色, &自定义行, &自定义列})
        if (box != &kept) box->setChecked(false);
}

void PrintSettingsController::setPickers(bool rows, bool columns) {
    for (forms::ColorPicker* p : {&标题颜色, &奇行色, &偶行色})
        p->setEnabled(rows);
    for (forms::ColorPicker* p : {&标题颜色1, &奇列色, &偶列色})
        p->setEnabled(columns);
}

void PrintSettingsController::默认色_被单击() {
    if (!默认色.checked()) return;
    untickSchemesBut(默认色);
    setPickers(false, false);
}

void PrintSettingsController::自配色_被单击() {
    if (!自配色.checked()) return;
    setPickers(false, false);
    untickSchemesBut(自配色);
}

void PrintSettingsController::自定义行_被单击() {
    if (!自定义行.checked()) {
        for (forms::ColorPicker* p : {&标题颜色, &奇行色, &偶行色})
            p->setEnabled(false);
        return;
    }
    untickSchemesBut(自定义行);
    setPickers(true, false);
}

void PrintSettingsController::自定义列_被单击() {
    if (!自定义列.checked()) {
        for (forms::ColorPicker* p : {&标题颜色1, &奇列色, &偶列色})
            p->setEnabled(false);
        return;
    }
    untickSchemesBut(自定义列);
    setPickers(false, true);
}

void PrintSettingsController::打印列全选_被单击() {
    const bool all = 打印列全选.checked();
    for (int i = 0; i < 显示列表框.count(); ++i)
        显示列表框.setChecked(i, all);
    统计列表框.clear();
    if (all)
        for (int i = 0; i < 显示列表框.count(); ++i)
            统计列表框.addItem(显示列表框.itemText(i));
}

void PrintSettingsController::统计列全选_被单击() {
    for (int i = 0; i < 统计列表框.count(); ++i)
        统计列表框.setChecked(i, 统计列全选.checked());
}

void PrintSettingsController::enableStatistics(bool on) {
    统计列表框.setEnabled(on);
    统计列全选.setEnabled(on);
    统计行保留位数.setEnabled(on);
}

} // namespace printing
