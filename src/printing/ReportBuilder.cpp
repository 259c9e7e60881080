#include "printing/ReportBuilder.h"

#include "printing/FormulaColumns.h"
#include "printing/Numbers.h"
#include "printing/PreviewHost.h"
#include "printing/PrintSettingsController.h"
#include "printing/PrintState.h"
#include "printing/StoredSettings.h"
#include "store/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace printing {

namespace {

// The blank table every build starts from: 3 rows of 59, 2 columns of 312, every cell in 宋体.
constexpr const char* reportTemplate = "report 1\nrows 3 59\ncolumns 2 312\nfont 宋体 30\n";

using report::Block;
namespace border = report::border;

constexpr int serialWidth = 100;
constexpr double listWidthFactor = 2.5;
constexpr int unitsPerCharacter = 17;
constexpr int margin = 180, centringExtra = 200;
constexpr int lineFontSize = 30; // page header, footer rows and remark
constexpr int lastRemarkRowHeight = 150;
// The forms layer's list views align every column left; the list's alignment code is 0.
constexpr int listColumnAlignment = 0;
constexpr int alignCentred = 5, alignSpread = 7, alignTopLeft = 1, alignLeft = 4;

void message(const char* text, const char* title, forms::Icon icon) {
    forms::showMessageBox({text, title, icon, forms::Buttons::Ok});
}

// The list view's texts as the report needs them; a column the list no longer has reads empty.
class ListRows {
  public:
    ListRows(const forms::ListView& list, const std::vector<int>& columns) : list_(list), columns_(columns) {
        if (!list.hasCheckBoxes()) {
            count_ = list.rowCount();
            return;
        }
        for (int i = 0; i < list.rowCount(); ++i)
            if (list.rowChecked(i)) checked_.push_back(i);
        count_ = int(checked_.size());
    }
    int count() const { return count_; }
    // Row r (from 1) in the j-th print column (from 1).
    std::string text(int r, int j) const {
        const int item = checked_.empty() ? r - 1 : checked_[std::size_t(r - 1)];
        return inList(columns_[std::size_t(j - 1)]) ? list_.cell(item, columns_[std::size_t(j - 1)])
                                                    : std::string();
    }
    std::string title(int j) const {
        return inList(columns_[std::size_t(j - 1)]) ? list_.columnTitle(columns_[std::size_t(j - 1)])
                                                    : std::string();
    }
    int width(int j) const {
        return inList(columns_[std::size_t(j - 1)]) ? list_.columnWidth(columns_[std::size_t(j - 1)]) : 0;
    }

  private:
    bool inList(int column) const { return column >= 0 && column < list_.columnCount(); }
    const forms::ListView& list_;
    const std::vector<int>& columns_;
    std::vector<int> checked_;
    int count_ = 0;
};

class Builder {
  public:
    Builder(const ReportParameters& p, report::DataSource& t, const ListRows& rows)
        : p_(p), t_(t), rows_(rows), n_(int(p.printColumns.size())), N_(rows.count()),
          first_(p.serialColumn ? 2 : 1) {}

    void columnsAndRows() {
        t_.insertColumns(2, p_.serialColumn ? n_ : n_ - 1);
        t_.appendRows(hasTotals() ? N_ + 1 : N_);
        if (p_.serialColumn) {
            t_.setColumnWidth(1, 1, serialWidth);
            t_.setText(3, 1, "序号");
        }
        for (int j = 1; j <= n_; ++j) {
            const int c = j + first_ - 1;
            t_.setColumnWidth(c, 1, int(rows_.width(j) * listWidthFactor));
            t_.setAlignment({4, c, N_, 1}, listColumnAlignment + 4);
            t_.setText(3, c, rows_.title(j));
        }
        for (int r = 1; r <= N_; ++r) {
            if (p_.serialColumn) t_.setText(r + 3, 1, std::to_string(r));
            for (int j = 1; j <= n_; ++j)
                t_.setText(r + 3, j + first_ - 1, rows_.text(r, j));
        }
    }

    // The template's second column is still last: formula columns go before it, then it goes.
    void formulaColumns() {
        const int F = int(p_.formulas.size() / 2);
        if (F == 0) {
            t_.deleteColumns(t_.columnCount(), 1);
        } else {
            const int L = t_.columnCount() - 1;
            t_.insertColumns(L + 1, F);
            for (int k = 1; k <= F; ++k)
                t_.setText(3, L + k, p_.formulas[std::size_t(2 * k - 2)]);
            t_.deleteColumns(t_.columnCount(), 1);
            for (int r = 1; r <= N_; ++r)
                for (int k = 1; k <= F; ++k)
                    t_.setText(r + 3, L + k,
                               formulaCell(t_, p_.formulas[std::size_t(2 * k - 1)], L, r + 3,
                                           p_.formulaDecimals, p_.formulaThousands));
            t_.setAlignment({4, L + 1, N_, F}, alignCentred);
        }
        if (p_.serialColumn) t_.setAlignment({4, 1, N_, 1}, alignCentred);
    }

    void totalsRow() {
        const int row = N_ + 4, columns = t_.columnCount();
        if (p_.totals.front() == "一") {
            t_.setText(row, 1, " 合计共 " + std::to_string(N_) + " 条记录");
            t_.setBold({row, 1, 1, 2}, false);
            t_.setRowHeight(row, 1, t_.rowHeight(3));
            t_.merge({row, 1, 1, columns});
            t_.setAlignment({row, 1, 1, 1}, alignLeft);
        } else if (p_.totals.front() == "二") {
            std::vector<int> summed;
            for (std::size_t i = 1; i < p_.totals.size(); ++i)
                for (int c = 1; c <= columns; ++c)
                    if (t_.text(3, c) == p_.totals[i]) summed.push_back(c);
            t_.setText(row, 1, "统计");
            for (int c = 2; c <= columns; ++c)
                t_.setText(row, c, "-----");
            for (int c : summed) {
                double sum = 0;
                for (int r = 1; r <= N_; ++r)
                    sum += toNumber(t_.text(r + 3, c));
                t_.setText(row, c, formatNumber(sum, p_.statisticsDecimals, p_.statisticsThousands));
            }
        }
    }

    int width() const {
        int w = 0;
        for (int c = 1; c <= t_.columnCount(); ++c)
            w += t_.columnWidth(c);
        return w;
    }

    void pageHeader(int W) {
        if (p_.headerParts.empty()) return;
        const Block row2{2, 1, 1, t_.columnCount()};
        t_.merge(row2);
        t_.setText(2, 1,
                   spreadLine(p_.headerParts, W,
                              p_.warnLongLines ? "页眉长度超过了列宽，页眉将会打印不完全！" : nullptr));
        t_.setAlignment(row2, alignSpread);
        t_.setBold(row2, false);
        t_.setFontSize(row2, lineFontSize);
    }

    void lines() {
        const int columns = t_.columnCount(), rows = t_.rowCount() - 2;
        const Block all{3, 1, rows, columns};
        if (p_.lineStyle < 1 || p_.lineStyle > 4) return;
        t_.addBorders(all, border::All);
        if (p_.lineStyle == 2) {
            t_.removeBorders({3, 1, 1, columns}, border::InnerVertical);
            t_.removeBorders({4, 1, rows - 1, columns}, border::InnerHorizontal | border::InnerVertical);
        } else if (p_.lineStyle == 3) {
            t_.removeBorders(all, border::InnerVertical);
        } else if (p_.lineStyle == 4) {
            t_.removeBorders(all, border::InnerHorizontal);
        }
    }

    void colours() {
        const ColourScheme& s = p_.colours;
        const int columns = t_.columnCount();
        if (s.scheme == 0) return;
        t_.setFillColor({3, 1, 1, columns}, s.title);
        if (s.scheme == 1) t_.setFillColor({4, 1, N_, columns}, s.odd);
        if (s.scheme == 2) {
            t_.setFillColor({4, 1, N_, columns}, s.odd);
            for (int k = 1; k <= N_; ++k)
                t_.setFillColor({k + 3, 1, 1, columns}, k % 2 ? s.odd : s.even);
        }
        if (s.scheme == 3) {
            t_.setFillColor({4, 1, N_, 1}, s.odd);
            for (int k = 1; k <= columns; ++k)
                t_.setFillColor({4, k, N_, 1}, k % 2 ? s.odd : s.even);
        }
        if (hasTotals()) t_.setFillColor({t_.rowCount(), 1, 1, columns}, s.title);
    }

    void bodyFont() {
        const int S = p_.bodyFontSize, columns = t_.columnCount();
        t_.setFontSize({3, 1, hasTotals() ? N_ + 2 : N_ + 1, columns}, S);
        t_.setAlignment({3, 1, 1, columns}, alignCentred);
        t_.setRowHeight(4, N_, int(S * 1.5));
        t_.setBold({3, 1, 1, columns}, true);
        t_.setRowHeight(3, 1, int(S * 1.7));
        t_.setHeadRows(3);
        const Block totals{N_ + 4, 1, 1, columns};
        t_.setBold(totals, false);
        t_.setRowHeight(N_ + 4, 1, t_.rowHeight(3));
        t_.setAlignment(totals, alignCentred);
    }

    void title() {
        const Block row1{1, 1, 1, t_.columnCount()};
        t_.merge(row1);
        t_.setText(1, 1, p_.title);
        t_.setFontName(row1, p_.titleFont[0]);
        t_.setTextColor(row1, forms::Color(std::clamp(toNumber(p_.titleFont[1]), 0.0, double(0xffffff))));
        t_.setFontSize(row1, int(std::trunc(toNumber(p_.titleFont[3]))));
        t_.setAlignment(row1, alignCentred);
        t_.setBold(row1, p_.titleFont[2] == "1");
        t_.setRowHeight(1, 1, t_.fontSize(1, 1) * 3);
    }

    // A number is never cut: its font shrinks to fit the cell. Other texts wrap with their row growing,
    // or end in "…" when wrapping is off; a title too long for the page shrinks.
    void fitTexts() {
        const int columns = t_.columnCount(), last = hasTotals() ? N_ + 4 : N_ + 3;
        const auto textOverflow = p_.wrapText ? report::Overflow::Wrap : report::Overflow::Ellipsis;
        t_.setOverflow({1, 1, 1, columns}, report::Overflow::Shrink);
        for (int r = 3; r <= last; ++r)
            for (int c = 1; c <= columns; ++c) {
                const bool number = r > 3 && parseNumber(t_.text(r, c)).has_value();
                t_.setOverflow({r, c, 1, 1}, number ? report::Overflow::Shrink : textOverflow);
            }
        if (hasTotals()) t_.setOverflow({N_ + 4, 1, 1, columns}, report::Overflow::Shrink);
        report::growRowsToText(t_, {3, 1, last - 2, columns});
    }

    void remark() {
        if (p_.remark.empty()) return;
        t_.appendRows(3);
        const int row = t_.rowCount() - 1;
        t_.setText(row, 1, p_.remark);
        t_.setOverflow({row, 1, 1, 1}, report::Overflow::Wrap);
        t_.setFontSize({row, 1, 1, 1}, lineFontSize);
        t_.setAlignment({row, 1, 1, 1}, alignTopLeft);
        t_.merge({row, 1, 3, t_.columnCount() - 1}); // reaches past the table: the component clips it
        t_.setRowHeight(t_.rowCount(), 1, lastRemarkRowHeight);
    }

  private:
    bool hasTotals() const { return p_.totals.front() != "零"; }

    const ReportParameters& p_;
    report::DataSource& t_;
    const ListRows& rows_;
    const int n_, N_, first_;
};

void insertFooterRow(report::DataSource& t, int position, const std::string& line) {
    if (position < 1 || position > t.rowCount() + 1) return; // past the table: ignored
    t.insertRow(position);
    t.setPageFooter(position, true);
    const Block row{position, 1, 1, t.columnCount()};
    t.merge(row);
    t.setText(position, 1, line);
    t.setAlignment(row, alignTopLeft);
    t.setFontSize(row, lineFontSize);
    t.removeBorders(row, border::Left | border::Right | border::Bottom);
}

} // namespace

std::string spreadLine(const std::vector<std::string>& parts, int width, const char* tooLong) {
    const auto capacity = std::size_t(std::max(0L, std::lround(double(width) / unitsPerCharacter)));
    std::string joined;
    for (const auto& part : parts)
        joined += part;
    const std::size_t length = text::gbkLength(joined);
    if (length >= capacity) {
        if (tooLong) message(tooLong, "提示", forms::Icon::Information);
        return text::gbkPrefix(joined, capacity);
    }
    if (parts.size() <= 1) return joined;
    const std::string gap((capacity - length) / (parts.size() - 1), ' ');
    std::string line = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i)
        line += gap + parts[i];
    return line;
}

void 插入页脚行(report::DataSource& t, const report::Table& table, const std::string& line, int R) {
    const int lastBodyRow = t.rowCount();
    insertFooterRow(t, lastBodyRow + 1, line);
    const double footerHeight = t.rowHeight(t.rowCount()), room = table.bodyRoom();
    // Pages as the table will lay them out, each with room for its footer row at the end.
    int rows = 0;
    double used = 0;
    for (int r = t.headRows() + 1; r <= t.rowCount() - 1; ++r) {
        const double h = t.rowHeight(r);
        if (rows > 0 && ((R > 0 && rows == R) || used + h + footerHeight > room)) {
            insertFooterRow(t, r, line);
            t.setPageBreakAfter(r, true);
            ++r;
            rows = 0;
            used = 0;
        }
        ++rows;
        used += t.rowHeight(r);
    }
}

namespace {
bool askToScaleWiderTable() {
    return forms::showMessageBox({"列宽超过了设定纸张的宽度，确定将进行缩放打印，取消重新设置合适的纸张！",
                                  "询问", forms::Icon::Question, forms::Buttons::OkCancel}) == forms::IDOK;
}

// Another paper or orientation chosen in the preview: the report built again from the list with it,
// and kept for the next settings window when the settings are stored.
report::Table::Relayout relayoutFor(const ReportParameters& built) {
    return [built](int paper, int orientation) -> std::optional<report::DataSource> {
        auto* list = dynamic_cast<forms::ListView*>(forms::backend().findByHandle(built.listView));
        if (!list) {
            message("非报表型列表框，不能预览", "提示", forms::Icon::Information);
            return std::nullopt;
        }
        ReportParameters p = built;
        p.paper = paper;
        p.orientation = orientation;
        p.warnLongLines = false; // the user was told at the first build; the width is the same
        forms::WaitCursor wait;
        report::DataSource t;
        if (填充报表(p, *list, t, askToScaleWiderTable) != Filled::Ready) return std::nullopt;
        if (!storePaperIfStored(paper, orientation))
            forms::showMessageBox({"打印设置未能保存！", "提示", forms::Icon::Warning, forms::Buttons::Ok});
        return t;
    };
}
} // namespace

Filled 填充报表(const ReportParameters& p, const forms::ListView& list, report::DataSource& t,
                const std::function<bool()>& scaleWiderTable) {
    if (!t.load(reportTemplate)) return Filled::NoTemplate;
    const ListRows rows(list, p.printColumns);
    const report::Table table(t);
    // The table reads its data source only when it is drawn, so the cells are written straight in.
    Builder build(p, t, rows);
    build.columnsAndRows();
    build.formulaColumns();
    build.totalsRow();
    const int W = build.width();
    build.pageHeader(W);
    build.lines();
    build.colours();
    build.bodyFont();
    const bool hasFooter = !p.footerParts.empty();
    const std::string footer =
        hasFooter ? spreadLine(p.footerParts, W,
                               p.warnLongLines ? "页脚长度超过了列宽，页脚将会打印不完全！" : nullptr)
                  : std::string();
    build.title();
    build.fitTexts();

    // Paper, orientation and scale are settled before the footer rows are placed, as they decide how
    // many rows a page holds.
    report::PageSetup setup = t.pageSetup();
    setup.paper = p.paper;
    setup.orientation = p.orientation;
    setup.scale = 100;
    t.setPageSetup(setup);
    const int usable = table.usablePageWidth();
    const bool scaled = W > usable;
    if (scaled && !scaleWiderTable()) return Filled::Cancelled;
    // The scaled table fills the usable width, so it is not centred; page numbers and the rows per
    // page apply to it as to any other.
    setup = t.pageSetup();
    setup.leftMargin = p.centre && !scaled ? (usable + centringExtra - W) / 2 : margin;
    setup.topMargin = margin;
    setup.bottomMargin = margin;
    setup.scale = scaled ? -1 : 100;
    setup.pageNumberPosition = p.pageNumberPosition;
    // With a footer every page holds its rows and one footer row.
    setup.rowsPerPage = p.rowsPerPage > 0 && hasFooter ? p.rowsPerPage + 1 : p.rowsPerPage;
    t.setPageSetup(setup);
    if (hasFooter) 插入页脚行(t, table, footer, p.rowsPerPage);
    build.remark();
    return Filled::Ready;
}

void 生成报表(const ReportParameters& p) {
    PrintState& s = state();
    s.building = true;
    struct BuildEnd {
        ~BuildEnd() { state().building = false; }
    } buildEnd;
    PrintSettingsController* settings = s.settings.get();
    if (settings) settings->hide();
    auto* list = dynamic_cast<forms::ListView*>(forms::backend().findByHandle(p.listView));
    if (!list) {
        message("非报表型列表框，不能预览", "提示", forms::Icon::Information);
        if (settings) settings->window().setVisible(true); // never left hidden
        return;
    }
    PreviewHost& host = loadPreviewHost();
    std::optional<forms::WaitCursor> wait(std::in_place);
    const auto askToScale = [&host] {
        host.window().setVisible(false);
        return askToScaleWiderTable();
    };
    switch (填充报表(p, *list, host.数据源1, askToScale)) {
    case Filled::NoTemplate:
        message("找不到打印表格模板！", "错误", forms::Icon::Error);
        host.window().setVisible(false);
        if (settings) settings->close();
        return;
    case Filled::Cancelled:
        if (settings) settings->showAgain();
        return;
    case Filled::Ready:
        break;
    }
    if (settings) settings->close();
    host.window().setVisible(false);
    host.表格1.preview(relayoutFor(p));
    wait.reset();
    查找预览窗口();
    startPreviewWatcher();
}

} // namespace printing
