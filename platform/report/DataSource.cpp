#include "printing/components/Report.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace report {

namespace {

constexpr int maxRowsOrColumns = 1'000'000;

bool readInt(std::istringstream& in, int& value) {
    std::string word;
    if (!(in >> word)) return false;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

int lastRow(const Block& b) {
    return b.row + b.rows - 1;
}
int lastColumn(const Block& b) {
    return b.column + b.columns - 1;
}

bool overlaps(const Block& a, const Block& b) {
    return a.row <= lastRow(b) && b.row <= lastRow(a) && a.column <= lastColumn(b) &&
           b.column <= lastColumn(a);
}

} // namespace

bool DataSource::load(std::string_view serialized) {
    std::istringstream in{std::string(serialized)};
    std::string line;
    if (!std::getline(in, line) || line != "report 1") return false;
    DataSource loaded;
    bool haveRows = false, haveColumns = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) continue;
        bool ok = false;
        if (key == "rows") {
            ok = readInt(words, loaded.rows_) && readInt(words, loaded.defaultHeight_);
            haveRows = true;
        } else if (key == "columns") {
            ok = readInt(words, loaded.columns_) && readInt(words, loaded.defaultWidth_);
            haveColumns = true;
        } else if (key == "font") {
            ok = bool(words >> loaded.defaultCell_.fontName) && readInt(words, loaded.defaultCell_.fontSize);
        } else if (key == "head") {
            ok = readInt(words, loaded.headRows_);
        }
        std::string rest;
        if (!ok || (words >> rest)) return false;
    }
    if (!haveRows || !haveColumns) return false;
    if (loaded.rows_ < 0 || loaded.columns_ < 0 || loaded.rows_ > maxRowsOrColumns ||
        loaded.columns_ > maxRowsOrColumns || loaded.defaultHeight_ < 0 || loaded.defaultWidth_ < 0 ||
        loaded.headRows_ < 0)
        return false;
    loaded.cells_.assign(std::size_t(loaded.rows_) * std::size_t(loaded.columns_), loaded.defaultCell_);
    loaded.heights_.assign(std::size_t(loaded.rows_), loaded.defaultHeight_);
    loaded.widths_.assign(std::size_t(loaded.columns_), loaded.defaultWidth_);
    loaded.rowFlags_.assign(std::size_t(loaded.rows_), 0);
    *this = std::move(loaded);
    return true;
}

void DataSource::appendRows(int count) {
    for (int i = 0; i < count; ++i)
        insertRow(rows_ + 1);
}

void DataSource::insertRow(int position) {
    if (position < 1 || position > rows_ + 1) return;
    cells_.insert(cells_.begin() + std::ptrdiff_t(position - 1) * columns_, std::size_t(columns_),
                  defaultCell_);
    heights_.insert(heights_.begin() + (position - 1), defaultHeight_);
    rowFlags_.insert(rowFlags_.begin() + (position - 1), 0);
    ++rows_;
    for (Block& b : merged_) {
        if (b.row >= position)
            ++b.row;
        else if (lastRow(b) >= position)
            ++b.rows;
    }
}

void DataSource::insertColumns(int position, int count) {
    if (position < 1 || position > columns_ + 1 || count <= 0) return;
    std::vector<Cell> cells;
    cells.reserve(std::size_t(rows_) * std::size_t(columns_ + count));
    for (int r = 0; r < rows_; ++r) {
        auto row = cells_.begin() + std::ptrdiff_t(r) * columns_;
        cells.insert(cells.end(), row, row + (position - 1));
        cells.insert(cells.end(), std::size_t(count), defaultCell_);
        cells.insert(cells.end(), row + (position - 1), row + columns_);
    }
    cells_ = std::move(cells);
    widths_.insert(widths_.begin() + (position - 1), std::size_t(count), defaultWidth_);
    columns_ += count;
    for (Block& b : merged_) {
        if (b.column >= position)
            b.column += count;
        else if (lastColumn(b) >= position)
            b.columns += count;
    }
}

void DataSource::deleteColumns(int position, int count) {
    const int first = std::max(position, 1), last = std::min(position + count - 1, columns_);
    if (first > last) return;
    const int removed = last - first + 1;
    std::vector<Cell> cells;
    cells.reserve(std::size_t(rows_) * std::size_t(columns_ - removed));
    for (int r = 0; r < rows_; ++r) {
        auto row = cells_.begin() + std::ptrdiff_t(r) * columns_;
        cells.insert(cells.end(), row, row + (first - 1));
        cells.insert(cells.end(), row + last, row + columns_);
    }
    cells_ = std::move(cells);
    widths_.erase(widths_.begin() + (first - 1), widths_.begin() + last);
    columns_ -= removed;
    std::vector<Block> kept;
    for (Block b : merged_) {
        const int keptLeft = std::max(0, std::min(lastColumn(b), first - 1) - b.column + 1);
        const int keptRight = std::max(0, lastColumn(b) - std::max(b.column, last + 1) + 1);
        b.column = b.column < first ? b.column : std::max(first, b.column - removed);
        b.columns = keptLeft + keptRight;
        if (b.columns > 0 && b.rows * b.columns > 1) kept.push_back(b);
    }
    merged_ = std::move(kept);
}

std::optional<Block> DataSource::clip(const Block& b) const {
    const int row = std::max(b.row, 1), column = std::max(b.column, 1);
    const int rowEnd = std::min(lastRow(b), rows_), columnEnd = std::min(lastColumn(b), columns_);
    if (b.rows <= 0 || b.columns <= 0 || row > rowEnd || column > columnEnd) return std::nullopt;
    return Block{row, column, rowEnd - row + 1, columnEnd - column + 1};
}

void DataSource::forEach(const Block& block, const std::function<void(Cell&)>& change) {
    const auto b = clip(block);
    if (!b) return;
    for (int r = b->row; r <= lastRow(*b); ++r)
        for (int c = b->column; c <= lastColumn(*b); ++c)
            change(at(r, c));
}

void DataSource::setText(int row, int column, std::string_view text) {
    forEach({row, column, 1, 1}, [&](Cell& c) { c.text = text; });
}

std::string DataSource::text(int row, int column) const {
    return clip({row, column, 1, 1}) ? cell(row, column).text : std::string();
}

void DataSource::setColumnWidth(int first, int count, int width) {
    for (int c = std::max(first, 1); c < first + count && c <= columns_; ++c)
        widths_[std::size_t(c - 1)] = std::max(width, 0);
}

int DataSource::columnWidth(int column) const {
    return column >= 1 && column <= columns_ ? widths_[std::size_t(column - 1)] : 0;
}

void DataSource::setRowHeight(int first, int count, int height) {
    for (int r = std::max(first, 1); r < first + count && r <= rows_; ++r)
        heights_[std::size_t(r - 1)] = std::max(height, 0);
}

int DataSource::rowHeight(int row) const {
    return row >= 1 && row <= rows_ ? heights_[std::size_t(row - 1)] : 0;
}

void DataSource::merge(const Block& block) {
    const auto b = clip(block);
    if (!b) return;
    std::erase_if(merged_, [&](const Block& m) { return overlaps(m, *b); });
    if (b->rows * b->columns > 1) merged_.push_back(*b);
}

void DataSource::setAlignment(const Block& b, int code) {
    forEach(b, [&](Cell& c) { c.alignment = code; });
}
void DataSource::setFontName(const Block& b, std::string_view name) {
    forEach(b, [&](Cell& c) { c.fontName = name; });
}
void DataSource::setFontSize(const Block& b, int size) {
    forEach(b, [&](Cell& c) { c.fontSize = size; });
}
void DataSource::setBold(const Block& b, bool bold) {
    forEach(b, [&](Cell& c) { c.bold = bold; });
}
void DataSource::setTextColor(const Block& b, Color color) {
    forEach(b, [&](Cell& c) { c.textColor = color; });
}
void DataSource::setFillColor(const Block& b, Color color) {
    forEach(b, [&](Cell& c) { c.fill = color; });
}

void DataSource::setOverflow(const Block& b, Overflow overflow) {
    forEach(b, [&](Cell& c) { c.overflow = overflow; });
}

namespace {
constexpr unsigned char rowBreak = 1, rowFooter = 2;
}

bool DataSource::rowFlag(int row, unsigned char flag) const {
    return row >= 1 && row <= rows_ && (rowFlags_[std::size_t(row - 1)] & flag);
}

void DataSource::setRowFlag(int row, unsigned char flag, bool on) {
    if (row < 1 || row > rows_) return;
    unsigned char& f = rowFlags_[std::size_t(row - 1)];
    f = on ? (f | flag) : (f & ~flag);
}

void DataSource::setPageBreakAfter(int row, bool on) {
    setRowFlag(row, rowBreak, on);
}
bool DataSource::pageBreakAfter(int row) const {
    return rowFlag(row, rowBreak);
}
void DataSource::setPageFooter(int row, bool on) {
    setRowFlag(row, rowFooter, on);
}
bool DataSource::pageFooter(int row) const {
    return rowFlag(row, rowFooter);
}

int DataSource::fontSize(int row, int column) const {
    return clip({row, column, 1, 1}) ? cell(row, column).fontSize : 0;
}

const Cell& DataSource::cell(int row, int column) const {
    return cells_[std::size_t((row - 1) * columns_ + column - 1)];
}

Block DataSource::blockAt(int row, int column) const {
    for (const Block& m : merged_)
        if (overlaps(m, {row, column, 1, 1})) return m;
    return {row, column, 1, 1};
}

// A line between two cells is one line: either cell may ask for it, and removing it clears both.
bool DataSource::edge(int row, int column, unsigned side) const {
    const unsigned own = cell(row, column).edges;
    if (own & side) return true;
    if (side == border::Left) return column > 1 && (cell(row, column - 1).edges & border::Right);
    if (side == border::Right) return column < columns_ && (cell(row, column + 1).edges & border::Left);
    if (side == border::Top) return row > 1 && (cell(row - 1, column).edges & border::Bottom);
    if (side == border::Bottom) return row < rows_ && (cell(row + 1, column).edges & border::Top);
    return false;
}

void DataSource::changeEdges(const Block& block, unsigned code, bool on) {
    const auto b = clip(block);
    if (!b) return;
    const int r0 = b->row, r1 = lastRow(*b), c0 = b->column, c1 = lastColumn(*b);
    auto set = [&](int r, int c, unsigned side, bool value) {
        if (r < 1 || r > rows_ || c < 1 || c > columns_) return;
        unsigned& e = at(r, c).edges;
        e = value ? (e | side) : (e & ~side);
    };
    // Removal also clears the neighbour's side of the line; adding needs only ours.
    auto outside = [&](int r, int c, unsigned side) {
        if (!on) set(r, c, side, false);
    };
    for (int r = r0; r <= r1; ++r) {
        if (code & border::Left) set(r, c0, border::Left, on), outside(r, c0 - 1, border::Right);
        if (code & border::Right) set(r, c1, border::Right, on), outside(r, c1 + 1, border::Left);
    }
    for (int c = c0; c <= c1; ++c) {
        if (code & border::Top) set(r0, c, border::Top, on), outside(r0 - 1, c, border::Bottom);
        if (code & border::Bottom) set(r1, c, border::Bottom, on), outside(r1 + 1, c, border::Top);
    }
    if (code & border::InnerHorizontal)
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c <= c1; ++c)
                set(r, c, border::Bottom, on), set(r + 1, c, border::Top, on);
    if (code & border::InnerVertical)
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c < c1; ++c)
                set(r, c, border::Right, on), set(r, c + 1, border::Left, on);
}

void DataSource::addBorders(const Block& b, unsigned code) {
    changeEdges(b, code, true);
}
void DataSource::removeBorders(const Block& b, unsigned code) {
    changeEdges(b, code, false);
}

} // namespace report
