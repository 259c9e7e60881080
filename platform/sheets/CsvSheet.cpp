// CSV as spreadsheet programs read it: a UTF-8 byte-order mark, fields separated by commas, records
// ended by CR LF, a field quoted when it holds a comma, a quote or a line break.
#include "CsvSheet.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#ifdef _WIN32
#include <windows.h>
#endif

namespace sheets {

namespace {

// Paths are UTF-8: on Windows the wide call takes them, as libxlsxwriter's own does.
std::FILE* openForWriting(const std::string& path) {
#ifdef _WIN32
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, nullptr, 0);
    if (size <= 0) return nullptr;
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, wide.data(), size);
    return _wfopen(wide.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

// A text that a spreadsheet would take for a formula is written with a leading apostrophe, so that
// opening an exported list never runs what somebody typed into a task title.
bool looksLikeFormula(std::string_view cell) {
    return !cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos;
}

void appendField(std::string& line, std::string_view cell) {
    const bool quoted = looksLikeFormula(cell) || cell.find_first_of(",\"\r\n") != std::string_view::npos;
    if (!quoted) {
        line += cell;
        return;
    }
    line += '"';
    if (looksLikeFormula(cell)) line += '\'';
    for (char c : cell) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

class CsvSheet final : public SheetWriter {
  public:
    explicit CsvSheet(const std::string& path) : file_(openForWriting(path)) {
        if (!file_) {
            fail(path);
            return;
        }
        write("\xEF\xBB\xBF");
    }
    ~CsvSheet() override {
        if (file_) std::fclose(file_);
    }

    bool addHeader(const std::vector<std::string>& titles) override { return addRow(titles); }
    bool addRow(const std::vector<std::string>& cells) override {
        if (!file_) return false;
        line_.clear();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) line_ += ',';
            appendField(line_, cells[i]);
        }
        line_ += "\r\n";
        return write(line_);
    }
    bool close() override {
        if (!file_) return false;
        const bool ok = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!ok) error_ = std::strerror(errno);
        return ok && error_.empty();
    }
    std::string error() const override { return error_; }

  private:
    bool write(std::string_view text) {
        if (std::fwrite(text.data(), 1, text.size(), file_) == text.size()) return true;
        fail("");
        return false;
    }
    void fail(const std::string& path) {
        error_ = (path.empty() ? std::string() : path + ": ") + std::strerror(errno);
        if (file_) std::fclose(file_);
        file_ = nullptr;
    }

    std::FILE* file_;
    std::string line_;
    std::string error_;
};

} // namespace

std::unique_ptr<SheetWriter> openCsv(const std::string& path) {
    return std::make_unique<CsvSheet>(path);
}

} // namespace sheets
