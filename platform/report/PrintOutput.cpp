#include "PrintOutput.h"

#include "Printer.h"
#include "forms/Dialogs.h"
#include "forms/Forms.h"

#include <cstdio>
#include <optional>

namespace report {

namespace {

std::vector<int>& printJobs() {
    static auto* jobs = new std::vector<int>; // outlives every preview
    return *jobs;
}

std::optional<std::string> observerAnswer(std::string_view dialog, std::string_view detail) {
    if (forms::Observer* o = forms::backend().observer()) return o->dialog(dialog, detail);
    return std::nullopt;
}

void reportFailure(const std::string& text) {
    forms::showMessageBox({text, "错误", forms::Icon::Error, forms::Buttons::Ok});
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
        if (const std::string error = printToFile(table, file, from, to); !error.empty())
            reportFailure(error);
        return;
    }
    if (!onDesktop()) {
        printJobs().push_back(pageCount);
        return;
    }
    if (const std::string error = printWithDialog(table, currentPage); !error.empty()) reportFailure(error);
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
    if (!onDesktop()) return {};
    return forms::backend().saveFileName(f.dialog, f.fileName, f.filter).value_or("");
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
