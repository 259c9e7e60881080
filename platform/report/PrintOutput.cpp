#include "PrintOutput.h"

#include "PageLayout.h"
#include "PagePainter.h"
#include "forms/Forms.h"

#include <QApplication>
#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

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

void printTable(const Table& table) {
    const int pageCount = int(table.pages().size());
    if (auto answer = observerAnswer("打印", std::to_string(pageCount))) {
        if (!answer->empty() && !table.writePdf(*answer)) reportFailure("打印输出失败！");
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
    if (dialog.exec() != QDialog::Accepted) return;
    const bool range = printer.printRange() == QPrinter::PageRange;
    printOn(printer, table, range ? printer.fromPage() : 1, range ? printer.toPage() : pageCount);
}

void saveTableAsPdf(const Table& table) {
    std::string path;
    if (auto answer = observerAnswer("另存为PDF", "打印预览.pdf"))
        path = *answer;
    else if (onQtDesktop())
        path =
            QFileDialog::getSaveFileName(nullptr, QStringLiteral("另存为PDF"), QStringLiteral("打印预览.pdf"),
                                         QStringLiteral("PDF 文件 (*.pdf)"))
                .toStdString();
    if (!path.empty() && !table.writePdf(path)) reportFailure("PDF文件保存失败！");
}

} // namespace report
