// The report component: a table of formatted cells (the data source), its pagination, its pictures
// and PDF, and a preview window captioned "打印预览" that pages, zooms, prints and saves as PDF.
//
// Lengths are report units of 0.1 mm. Rows and columns count from 1.
//
// Alignment codes: the low two bits are horizontal (0 left, 1 centred, 2 right, 3 left, for lines
// already spread with blanks), 4 adds vertical centring (otherwise the text sits at the top).
// Border codes: 1 left, 2 top, 4 right and 8 bottom edge of a block, 0x10 the horizontal and 0x20
// the vertical lines inside it; 0x3f is all of them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace report {

using Color = std::uint32_t; // 0x00BBGGRR, as COLORREF

namespace border {
constexpr unsigned Left = 0x1, Top = 0x2, Right = 0x4, Bottom = 0x8, InnerHorizontal = 0x10,
                   InnerVertical = 0x20, All = 0x3f;
}

// First row, first column, number of rows, number of columns. What lies outside the table is ignored.
struct Block {
    int row = 1, column = 1, rows = 1, columns = 1;
    friend bool operator==(const Block&, const Block&) = default;
};

// What a cell does with a text wider than itself.
enum class Overflow {
    Clip,     // cut at the cell's edges
    Shrink,   // the font shrinks until the text fits on one line (numbers, totals, titles)
    Wrap,     // broken into lines; growRowsToText makes the row tall enough for them
    Ellipsis, // cut at the right with "…"
};

struct Cell {
    std::string text;
    Overflow overflow = Overflow::Clip;
    int alignment = 4;
    std::string fontName = "宋体";
    int fontSize = 30;
    bool bold = false;
    Color textColor = 0;
    std::optional<Color> fill;
    unsigned edges = 0; // border::Left | Top | Right | Bottom of this cell
};

// The paper list: 0 the default paper (A4), 1 A3, 2 A4, 3 A5, 4 B4, 5 B5, 6 四开, 7 十六开, 8 三十二开.
// Width and height of a portrait sheet; any other index gives the default paper.
std::pair<int, int> paperSize(int paper);

// The print-settings record, read and written as a whole.
struct PageSetup {
    int paper = -1;      // index of the paper list, -1 none (the default paper)
    int orientation = 0; // 0 portrait, 1 landscape
    int leftMargin = 100, topMargin = 100, rightMargin = 100, bottomMargin = 100;
    int pageNumberPosition = -1; // 1 上左, 2 上中, 3 上右, 4 下左, 5 下中, 6 下右; others none
    int rowsPerPage = 0;         // body rows per page; 0 or less: as many as fit the page height
    int scale = 100;             // per cent; -1 shrinks the table to the usable width
    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

// The table's cells and layout. New rows and columns are blank, with the default height, width and
// font of the loaded table.
class DataSource {
  public:
    // Our serialized table: a line "report 1", then "rows <count> <height>", "columns <count> <width>"
    // and optionally "font <name> <size>" and "head <rows>". Replaces everything, the page setup
    // included; false (and nothing changed) when the text is not such a table.
    bool load(std::string_view serialized);

    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }
    void appendRows(int count);
    // The new row takes the position, 1 to rowCount() + 1; another position is ignored.
    void insertRow(int position);
    void insertColumns(int position, int count);
    void deleteColumns(int position, int count);

    void setText(int row, int column, std::string_view text);
    std::string text(int row, int column) const;
    void setColumnWidth(int first, int count, int width);
    int columnWidth(int column) const; // 0 outside the table
    void setRowHeight(int first, int count, int height);
    int rowHeight(int row) const; // 0 outside the table

    // Joins the block into one cell shown with the text and format of its first cell; merged blocks
    // it overlaps are split first.
    void merge(const Block&);
    void setAlignment(const Block&, int code);
    void setFontName(const Block&, std::string_view name);
    void setFontSize(const Block&, int size);
    void setBold(const Block&, bool);
    void setTextColor(const Block&, Color);
    void setFillColor(const Block&, Color);
    int fontSize(int row, int column) const; // 0 outside the table
    void addBorders(const Block&, unsigned code);
    void removeBorders(const Block&, unsigned code);
    void setOverflow(const Block&, Overflow);

    // A page ends after the row, whatever room is left on it (a footer row that closes a page).
    void setPageBreakAfter(int row, bool);
    bool pageBreakAfter(int row) const;
    // The row belongs to the page, not to the table's data (a page footer): exported tables leave it out.
    void setPageFooter(int row, bool);
    bool pageFooter(int row) const;

    // Rows 1 … count are the head, repeated at the top of every page.
    void setHeadRows(int count) { headRows_ = count; }
    int headRows() const { return headRows_; }

    PageSetup pageSetup() const { return setup_; }
    void setPageSetup(const PageSetup& s) { setup_ = s; }

    const Cell& cell(int row, int column) const; // inside the table only
    // The merged block that holds the cell, or the cell alone.
    Block blockAt(int row, int column) const;
    // Whether a line is drawn on that edge of the cell (either neighbour asks for it).
    bool edge(int row, int column, unsigned side) const;

  private:
    std::optional<Block> clip(const Block&) const;
    Cell& at(int row, int column) { return cells_[std::size_t((row - 1) * columns_ + column - 1)]; }
    void forEach(const Block&, const std::function<void(Cell&)>& change);
    void changeEdges(const Block&, unsigned code, bool on);

    int rows_ = 0, columns_ = 0, headRows_ = 0;
    int defaultHeight_ = 59, defaultWidth_ = 312;
    Cell defaultCell_;
    std::vector<Cell> cells_; // row by row
    std::vector<int> heights_, widths_;
    std::vector<unsigned char> rowFlags_; // per row: rowBreak, rowFooter
    bool rowFlag(int row, unsigned char flag) const;
    void setRowFlag(int row, unsigned char flag, bool);
    std::vector<Block> merged_;
    PageSetup setup_;
};

// Lays out a data source on pages and draws, prints and previews it.
class Table {
  public:
    explicit Table(const DataSource& source) : source_(&source) {}
    const DataSource& source() const { return *source_; }

    int pageWidth() const;  // the paper's width in the chosen orientation
    int pageHeight() const; // the paper's height in the chosen orientation
    int usablePageWidth() const {
        return pageWidth() - source_->pageSetup().leftMargin - source_->pageSetup().rightMargin;
    }
    // The factor the table is drawn with: the scale, or the fit of its width to the usable width.
    double drawScale() const;
    // The height left for body rows on every page below the head rows, in the table's own units
    // (before the draw scale).
    double bodyRoom() const;
    // The body rows of each page (the head rows come on top of every page); at least one page. A
    // page ends when it holds rowsPerPage rows, when the next row would cross its bottom margin, or
    // after a row that ends a page; so every row is on exactly one page and none crosses its edge
    // (only a row taller than a whole page, alone on its page, is cut).
    std::vector<std::vector<int>> pages() const;

    // Page (from 1) as a PNG picture at the given resolution; empty when it cannot be drawn.
    std::string pagePng(int page, double dotsPerInch) const;
    // What is drawn on the first page, cut to the table without the margins around it, as a PNG
    // picture (a chart shown in a window); empty when it cannot be drawn.
    std::string contentPng(double dotsPerInch) const;
    // All pages as a PDF file; false when it cannot be written.
    bool writePdf(const std::string& path) const;
    // The table as a spreadsheet (csv: CSV, else XLSX): the title and page-header line each as a row of
    // one cell, the column titles as the header, then every other row that holds text except the page
    // footers, a row merged across the table as one cell. The reason when it cannot be written.
    std::optional<std::string> writeSheet(const std::string& path, bool csv) const;

    // Opens the preview window "打印预览" over a copy of the table and returns; the window lives until
    // the user closes it. When the user picks another paper or orientation there, relayout gives the
    // report laid out for it, or nothing when it cannot be (the user has been told why).
    using Relayout = std::function<std::optional<DataSource>(int paper, int orientation)>;
    void preview(Relayout relayout = {}) const;

  private:
    const DataSource* source_;
};

// Makes the rows in the block tall enough for the wrapped texts of their Overflow::Wrap cells (merged
// cells excepted); rows never shrink.
void growRowsToText(DataSource&, const Block&);

// Closes every preview window still open (when the module is unloaded).
void closePreviews();

// Print jobs sent from previews on a backend without printers (the headless one), as their page
// counts, oldest first.
std::vector<int> recordedPrintJobs();

// The 16 × 16 PNG picture of line style 1 to 4: full grid; frame and the rule under the title row;
// frame and horizontal rules; frame, vertical rules and the rule under the title row.
std::string lineStylePicture(int style);

// A one-pixel rule of such a picture from (x0, y0) to (x1, y1), both ends drawn, across or down.
struct PixelRule {
    int x0, y0, x1, y1;
};
constexpr int lineStylePictureSize = 16;
// The rules of line style 1 to 4, which every painter draws alike; nothing for another style.
std::vector<PixelRule> lineStyleRules(int style);

} // namespace report
