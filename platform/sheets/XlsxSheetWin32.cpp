// The Windows build has no XLSX library yet: an XLSX writer there refuses every call and says why,
// as a writer on a file that cannot be created does.
#include "XlsxSheet.h"

namespace sheets {

namespace {

class NoXlsx final : public SheetWriter {
  public:
    bool addHeader(const std::vector<std::string>&) override { return false; }
    bool addRow(const std::vector<std::string>&) override { return false; }
    bool close() override { return false; }
    std::string error() const override { return "此版本不能导出 XLSX 文件，请导出 CSV 文件。"; }
};

} // namespace

std::unique_ptr<SheetWriter> openXlsx(const std::string&, const std::string&) {
    return std::make_unique<NoXlsx>();
}

} // namespace sheets
