#include "PrintOutput.h"

#include "PageLayout.h"
#include "PagePainter.h"
#include "forms/Dialogs.h"
#include "forms/Forms.h"

#include <QApplication>
#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdio>
#include <optional>

namespace report {

namespace {

std::vector<int>& printJobs() {
    static auto* jobs = new std::vector<int>; // outlives every preview
    return *jobs;
}

bool onQtDesktop() {
    return forms::backend().name() == "qt" && qobject_cast<QApplication*>(QCoreApplication::instance());
}

std::optional<std::string> observerAnswer(std::string_view dialog, std::string_view detail) {
    if (forms::Observer* o = forms::backend().observer()) return o->dialog(dialog, detail);
    return std::nullopt;
}

void reportFailure(const std::string& text) {
    forms::showMessageBox({text, "错误", forms::Icon::Error, forms::Buttons::Ok});
}

// The chosen pages on a printer whose page is the whole sheet, from report units to its dots.
void printOn(QPrinter& printer, const Table& table, int from, int to) {
    const auto pages = table.pages();
    from = std::max(from, 1);
    to = std::min(to, int(pages.size()));
    QPainter painter;
    if (!painter.begin(&printer)) {
        reportFailure("打印机无法开始打印！");
        return;
    }
    const double k = printer.resolution() / 254.0;
    for (int page = from; page <= to; ++page) {
        if (page > from) printer.newPage();
        painter.save();
        painter.scale(k, k);
        drawPage(painter, table.source(), table, pages, page);
        painter.restore();
    }
    painter.end();
}

} // namespace

std::vector<int> recordedPrintJobs() {
    return printJobs();
}

void printTable(const Table& table, int currentPage) {
    const int pageCount = int(table.pages().size());
    if (auto answer = observerAnswer("打印", std::to_string(pageCount))) {
        if (answer->empty()) return;
        const auto newline = answer->find('\n');
        const std::string file = answer->substr(0, newline),
                          pages = newline == answer->npos ? "" : answer->substr(newline + 1);
        int from = 1, to = pageCount;
        if (pages == "current")
            from = to = currentPage;
        else if (!pages.empty() && std::sscanf(pages.c_str(), "%d-%d", &from, &to) != 2)
            from = 1, to = pageCount;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        printer.setFullPage(true);
        printer.setPageLayout(pageLayout(table));
        printOn(printer, table, from, to);
        return;
    }
    if (!onQtDesktop()) {
        printJobs().push_back(pageCount);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(table));
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("打印"));
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (dialog.exec() != QDialog::Accepted) return;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        return printOn(printer, table, printer.fromPage(), printer.toPage());
    case QPrinter::CurrentPage:
        return printOn(printer, table, currentPage, currentPage);
    default:
        return printOn(printer, table, 1, pageCount);
    }
}

namespace {
struct ExportFormat {
    const char* menuItem;
    const char* dialog; // what the observer is asked, and the file dialog's title
    const char* fileName;
    const char* filter;
};
constexpr ExportFormat exportFormats[] = {
    {"PDF 文件", "另存为PDF", "打印预览.pdf", "PDF 文件 (*.pdf)"},
    {"CSV 文件", "导出CSV", "打印预览.csv", "CSV 文件 (*.csv)"},
    {"XLSX 文件", "导出XLSX", "打印预览.xlsx", "XLSX 工作簿 (*.xlsx)"},
};

std::string fileToSave(const ExportFormat& f) {
    if (auto answer = observerAnswer(f.dialog, f.fileName)) return *answer;
    if (!onQtDesktop()) return {};
    return QFileDialog::getSaveFileName(nullptr, QString::fromUtf8(f.dialog), QString::fromUtf8(f.fileName),
                                        QString::fromUtf8(f.filter))
        .toStdString();
}
} // namespace

void exportTable(const Table& table) {
    std::vector<std::string> items;
    for (const ExportFormat& f : exportFormats)
        items.emplace_back(f.menuItem);
    const int chosen = forms::popupMenu(items);
    if (chosen < 0) return;
    const std::string path = fileToSave(exportFormats[chosen]);
    if (path.empty()) return;
    forms::WaitCursor wait;
    if (chosen == 0) {
        if (!table.writePdf(path)) reportFailure("PDF文件保存失败！");
    } else if (auto error = table.writeSheet(path, chosen == 1)) {
        reportFailure("表格导出失败：" + *error);
    }
}

} // namespace report
