// XLSX through libxlsxwriter, in its constant-memory mode: rows go to disk as they come, so a long
// list costs no more memory than a short one. Cells are strings, never formulas.
#include "XlsxSheet.h"

#include <climits>
#include <xlsxwriter.h>

namespace sheets {

namespace {

class XlsxSheet final : public SheetWriter {
  public:
    XlsxSheet(const std::string& path, const std::string& sheetName) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        workbook_ = workbook_new_opt(path.c_str(), &options);
        if (!workbook_) {
            error_ = path + ": 无法创建文件";
            return;
        }
        sheet_ = workbook_add_worksheet(workbook_, sheetName.empty() ? nullptr : sheetName.c_str());
        bold_ = workbook_add_format(workbook_);
        format_set_bold(bold_);
        if (!sheet_) error_ = "无法创建工作表";
    }
    ~XlsxSheet() override {
        // A workbook never closed still owns its temporary files; closing writes and frees them.
        if (workbook_) workbook_close(workbook_);
    }

    bool addHeader(const std::vector<std::string>& titles) override {
        if (!ready()) return false;
        if (!titles.empty()) worksheet_set_column(sheet_, 0, lxw_col_t(titles.size() - 1), 18, nullptr);
        return write(titles, bold_);
    }
    bool addRow(const std::vector<std::string>& cells) override { return ready() && write(cells, nullptr); }
    bool close() override {
        if (!workbook_) return false;
        const lxw_error result = workbook_close(workbook_);
        workbook_ = nullptr;
        if (result != LXW_NO_ERROR && error_.empty()) error_ = lxw_strerror(result);
        return error_.empty();
    }
    std::string error() const override { return error_; }

  private:
    bool ready() const { return workbook_ && sheet_ && error_.empty(); }
    bool write(const std::vector<std::string>& cells, lxw_format* format) {
        if (row_ >= LXW_ROW_MAX) {
            error_ = "行数超过工作表的上限";
            return false;
        }
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (cells[column].empty()) continue;
            const lxw_error result =
                worksheet_write_string(sheet_, row_, lxw_col_t(column), cells[column].c_str(), format);
            if (result == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) {
                error_ = "第 " + std::to_string(row_ + 1) + " 行有超过 32767 个字符的单元格";
                return false;
            }
            if (result != LXW_NO_ERROR) {
                error_ = lxw_strerror(result);
                return false;
            }
        }
        ++row_;
        return true;
    }

    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_row_t row_ = 0;
    std::string error_;
};

} // namespace

std::unique_ptr<SheetWriter> openXlsx(const std::string& path, const std::string& sheetName) {
    return std::make_unique<XlsxSheet>(path, sheetName);
}

} // namespace sheets
