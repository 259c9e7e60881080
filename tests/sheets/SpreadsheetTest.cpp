// The spreadsheet writer, read back from the files it wrote: CSV byte for byte, XLSX by unpacking
// the worksheet's XML.
#include "sheets/Spreadsheet.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("sheets-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string unzipped(const fs::path& archive, const std::string& member) {
    std::string out;
    FILE* pipe = popen(("unzip -p '" + archive.string() + "' " + member).c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

const std::vector<std::string> header = {"任务标题", "终止日期"};
const std::vector<std::vector<std::string>> rows = {
    {"季度总结", "2025-3-31"},
    {"报价, \"加急\"", ""},
    {"第一行\r\n第二行", "2025-4-1"},
    {"=HYPERLINK(\"x\")", "-1"},
};

void writeAll(sheets::SheetWriter& w) {
    ASSERT_TRUE(w.addHeader(header)) << w.error();
    for (const auto& r : rows)
        ASSERT_TRUE(w.addRow(r)) << w.error();
    ASSERT_TRUE(w.close()) << w.error();
}

TEST(Spreadsheet, CsvHasTheMarkQuotesWhatNeedsItAndDisarmsFormulas) {
    TempDir dir;
    const auto file = dir.path / "list.csv";
    auto w = sheets::openSheet(sheets::Format::Csv, file.string(), "任务列表");
    writeAll(*w);
    EXPECT_EQ(readFile(file), "\xEF\xBB\xBF"
                              "任务标题,终止日期\r\n"
                              "季度总结,2025-3-31\r\n"
                              "\"报价, \"\"加急\"\"\",\r\n"
                              "\"第一行\r\n第二行\",2025-4-1\r\n"
                              "\"'=HYPERLINK(\"\"x\"\")\",\"'-1\"\r\n");
}

TEST(Spreadsheet, XlsxHoldsEveryCellAsTextInOrder) {
    TempDir dir;
    const auto file = dir.path / "list.xlsx";
    auto w = sheets::openSheet(sheets::Format::Xlsx, file.string(), "任务列表");
    writeAll(*w);
    EXPECT_NE(unzipped(file, "xl/workbook.xml").find("name=\"任务列表\""), std::string::npos);
    const std::string sheet = unzipped(file, "xl/worksheets/sheet1.xml");
    std::size_t at = 0;
    for (const char* text : {"任务标题", "终止日期", "季度总结", "2025-3-31", "报价, \"加急\"", "第二行",
                             "=HYPERLINK(\"x\")", "-1"}) {
        const auto found = sheet.find(text, at);
        ASSERT_NE(found, std::string::npos) << text << " missing or out of order in\n" << sheet;
        at = found;
    }
    EXPECT_EQ(sheet.find("<f>"), std::string::npos) << "no cell may be a formula";
}

TEST(Spreadsheet, AFileThatCannotBeCreatedSaysWhy) {
    for (auto format : {sheets::Format::Csv, sheets::Format::Xlsx}) {
        auto w = sheets::openSheet(format, "/nonexistent-dir/list.out", "表");
        EXPECT_FALSE(w->addHeader(header) && w->close());
        EXPECT_FALSE(w->error().empty());
    }
}

TEST(Spreadsheet, AnOverlongXlsxCellIsRefusedNotCut) {
    TempDir dir;
    auto w = sheets::openSheet(sheets::Format::Xlsx, (dir.path / "long.xlsx").string(), "表");
    EXPECT_FALSE(w->addRow({std::string(40000, 'x')}));
    EXPECT_NE(w->error().find("32767"), std::string::npos) << w->error();
}

} // namespace
