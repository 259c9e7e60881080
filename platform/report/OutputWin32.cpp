// Pictures and PDF files of a table's pages with GDI. A PDF page is the page as the preview and the
// printer draw it, a picture at print resolution, with the cells' texts laid over it invisibly so
// that a reader finds, selects and copies them.
#include "PagePainterWin32.h"
#include "PagePlan.h"

#include <algorithm>

#include "PagePlan.h"
#include "store/Utf16.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace report {

namespace {
constexpr double unitsPerInch = 254, pointsPerUnit = 72 / unitsPerInch;
constexpr double pdfDotsPerInch = 200;

// The deflated rows of a PNG made by png::encodeBgrx (one IDAT chunk), which a PDF image decodes
// with the PNG predictors.
std::string pngRows(const std::string& png) {
    std::string rows;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto byte = [&](std::size_t i) { return std::uint32_t(std::uint8_t(png[i])); };
        const std::uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        if (png.compare(at + 4, 4, "IDAT") == 0) rows += png.substr(at + 8, length);
        at += 12 + std::size_t(length);
    }
    return rows;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A text as a hexadecimal string of UTF-16 code units, the codes of the Identity-H font below.
std::string utf16Hex(const std::string& utf8) {
    std::string hex = "<";
    char unit[8];
    for (wchar_t c : text::wide(utf8)) {
        std::snprintf(unit, sizeof unit, "%04X", unsigned(c) & 0xffff);
        hex += unit;
    }
    return hex + ">";
}

// Maps every code to the same UTF-16 value, so that the invisible texts read back as written.
std::string identityToUnicode() {
    std::string map = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                      "1 begincodespacerange <0000> <FFFF> endcodespacerange\n";
    char line[40];
    for (int block = 0; block < 256; block += 100) {
        const int count = std::min(100, 256 - block);
        map += std::to_string(count) + " beginbfrange\n";
        for (int high = block; high < block + count; ++high) {
            std::snprintf(line, sizeof line, "<%02X00> <%02XFF> <%02X00>\n", high, high, high);
            map += line;
        }
        map += "endbfrange\n";
    }
    return map + "endcmap CMapName currentdict /CMap defineresource pop end end\n";
}

// The invisible texts of one page: each line of a cell at the cell's top left, in its font size.
std::string textLayer(const PagePlan& plan, double pageHeightPoints) {
    std::string layer = "BT 3 Tr\n";
    auto put = [&](const std::string& text, double left, double top, double units) {
        const double size = std::max(1.0, units * pointsPerUnit);
        std::size_t start = 0;
        for (int line = 0; start <= text.size(); ++line) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string part = text.substr(start, end - start);
            const double baseline = pageHeightPoints - top * pointsPerUnit - size * (line + 1);
            if (!part.empty())
                layer += "/F0 " + number(size) + " Tf 1 0 0 1 " + number(left * pointsPerUnit) + " " +
                         number(baseline) + " Tm " + utf16Hex(part) + " Tj\n";
            start = end + 1;
        }
    };
    for (const PlannedCell& c : plan.cells)
        if (!c.cell->text.empty() && c.cell->fontSize > 0)
            put(c.cell->text, c.rect.left + textPadding * plan.scale, c.rect.top,
                c.cell->fontSize * plan.scale);
    if (plan.pageNumber)
        put(plan.pageNumber->text, plan.pageNumber->band.left, plan.pageNumber->band.top, pageNumberSize);
    return layer + "ET\n";
}

// A PDF file written object by object, with its cross-reference table at the end.
class PdfFile {
  public:
    void object(int id, const std::string& dictionary, const std::string* stream = nullptr) {
        if (std::size_t(id) > offsets_.size()) offsets_.resize(id);
        offsets_[id - 1] = body_.size();
        body_ += std::to_string(id) + " 0 obj\n" + dictionary;
        if (stream) body_ += "\nstream\n" + *stream + "\nendstream";
        body_ += "\nendobj\n";
    }
    std::string finished() const {
        std::string xref = "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
        char entry[24];
        for (std::size_t offset : offsets_) {
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
            xref += entry;
        }
        return body_ + xref + "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) +
               " /Root 1 0 R >>\nstartxref\n" + std::to_string(body_.size()) + "\n%%EOF\n";
    }

  private:
    std::string body_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets_;
};

} // namespace

std::string Table::pagePng(int page, double dotsPerInch) const {
    const auto all = pages();
    if (page < 1 || page > int(all.size()) || dotsPerInch <= 0) return {};
    const double k = dotsPerInch / unitsPerInch;
    Canvas canvas(int(std::lround(pageWidth() * k)), int(std::lround(pageHeight() * k)), RGB(255, 255, 255));
    if (!canvas.valid()) return {};
    drawPage(canvas.dc(), *this, all, page, {k, 0, 0});
    return canvas.png();
}

std::string Table::contentPng(double dotsPerInch) const {
    const auto all = pages();
    if (dotsPerInch <= 0) return {};
    const Box area = drawnArea(planPage(*this, all, 1));
    const double k = dotsPerInch / unitsPerInch;
    Canvas canvas(std::max(1, int(std::lround(area.width() * k))),
                  std::max(1, int(std::lround(area.height() * k))), RGB(255, 255, 255));
    if (!canvas.valid()) return {};
    drawPage(canvas.dc(), *this, all, 1,
             {k, int(std::lround(-area.left * k)), int(std::lround(-area.top * k))});
    return canvas.png();
}

bool Table::writePdf(const std::string& path) const {
    const auto all = pages();
    if (all.empty()) return false;
    const double width = pageWidth() * pointsPerUnit, height = pageHeight() * pointsPerUnit;
    const double k = pdfDotsPerInch / unitsPerInch;
    const int pixelsWide = int(std::lround(pageWidth() * k)), pixelsHigh = int(std::lround(pageHeight() * k));
    PdfFile pdf;
    // 1 catalogue, 2 page tree, 3 to 6 the font of the invisible texts; then three objects a page.
    const int firstPage = 7;
    std::string kids;
    for (std::size_t i = 0; i < all.size(); ++i)
        kids += std::to_string(firstPage + 3 * int(i)) + " 0 R ";
    pdf.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(all.size()) + " >>");
    pdf.object(3, "<< /Type /Font /Subtype /Type0 /BaseFont /SimSun /Encoding /Identity-H "
                  "/DescendantFonts [4 0 R] /ToUnicode 6 0 R >>");
    pdf.object(
        4, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /SimSun /CIDSystemInfo << /Registry (Adobe) "
           "/Ordering (Identity) /Supplement 0 >> /FontDescriptor 5 0 R /DW 1000 /CIDToGIDMap /Identity >>");
    pdf.object(5, "<< /Type /FontDescriptor /FontName /SimSun /Flags 4 /FontBBox [0 -141 1000 859] "
                  "/ItalicAngle 0 /Ascent 859 /Descent -141 /CapHeight 683 /StemV 80 >>");
    const std::string toUnicode = identityToUnicode();
    pdf.object(6, "<< /Length " + std::to_string(toUnicode.size()) + " >>", &toUnicode);
    for (int page = 1; page <= int(all.size()); ++page) {
        const int id = firstPage + 3 * (page - 1);
        const std::string png = pagePng(page, pdfDotsPerInch);
        const std::string rows = pngRows(png);
        if (rows.empty()) return false;
        const std::string contents = "q " + number(width) + " 0 0 " + number(height) + " 0 0 cm /Im0 Do Q\n" +
                                     textLayer(planPage(*this, all, page), height);
        pdf.object(id, "<< /Type /Page\n/Parent 2 0 R /MediaBox [0 0 " + number(width) + " " +
                           number(height) + "] /Resources << /XObject << /Im0 " + std::to_string(id + 1) +
                           " 0 R >> /Font << /F0 3 0 R >> >> /Contents " + std::to_string(id + 2) +
                           " 0 R >>");
        pdf.object(id + 1,
                   "<< /Type /XObject /Subtype /Image /Width " + std::to_string(pixelsWide) + " /Height " +
                       std::to_string(pixelsHigh) +
                       " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /DecodeParms << "
                       "/Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns " +
                       std::to_string(pixelsWide) + " >> /Length " + std::to_string(rows.size()) + " >>",
                   &rows);
        pdf.object(id + 2, "<< /Length " + std::to_string(contents.size()) + " >>", &contents);
    }
    const std::string bytes = pdf.finished();
    std::unique_ptr<FILE, int (*)(FILE*)> file(_wfopen(text::wide(path).c_str(), L"wb"), &std::fclose);
    return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
           std::fflush(file.get()) == 0;
}

} // namespace report
