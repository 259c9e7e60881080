#include "PageLayout.h"
#include "PagePainter.h"
#include "Printer.h"
#include "forms/Forms.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

namespace {

// The chosen pages on a printer whose page is the whole sheet, from report units to its dots.
std::string printOn(QPrinter& printer, const Table& table, int from, int to) {
    const auto pages = table.pages();
    from = std::max(from, 1);
    to = std::min(to, int(pages.size()));
    QPainter painter;
    if (!painter.begin(&printer)) return "打印机无法开始打印！";
    const double k = printer.resolution() / 254.0;
    for (int page = from; page <= to; ++page) {
        if (page > from) printer.newPage();
        painter.save();
        painter.scale(k, k);
        drawPage(painter, table, pages, page);
        painter.restore();
    }
    painter.end();
    return {};
}

} // namespace

bool onDesktop() {
    return forms::backend().name() == "qt" && qobject_cast<QApplication*>(QCoreApplication::instance());
}

std::string printToFile(const Table& table, const std::string& path, int from, int to) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(table));
    return printOn(printer, table, from, to);
}

std::string printWithDialog(const Table& table, int currentPage) {
    const int pageCount = int(table.pages().size());
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(table));
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("打印"));
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (dialog.exec() != QDialog::Accepted) return {};
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        return printOn(printer, table, printer.fromPage(), printer.toPage());
    case QPrinter::CurrentPage:
        return printOn(printer, table, currentPage, currentPage);
    default:
        return printOn(printer, table, 1, pageCount);
    }
}

} // namespace report
