// A small report and the PNG pictures of its pages, for the tests of pages, printing and the preview on
// every build and backend.
#pragma once

#include "forms/Forms.h"
#include "printing/components/Report.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace report_test {

constexpr report::Color headFill = 0xCEDFDE; // red 222, green 223, blue 206

// A head row and 25 body rows of two columns 400 units wide, ten body rows a page: three pages, the
// page number centred below.
inline report::DataSource fixture(int orientation = 0) {
    report::DataSource t;
    EXPECT_TRUE(t.load("report 1\nrows 26 60\ncolumns 2 400\nfont 宋体 30\nhead 1\n"));
    t.setText(1, 1, "项目");
    t.setText(1, 2, "数量");
    for (int r = 2; r <= 26; ++r) {
        t.setText(r, 1, "第" + std::to_string(r - 1) + "项");
        t.setText(r, 2, std::to_string(r * 3));
    }
    t.addBorders({1, 1, 26, 2}, report::border::All);
    t.setFillColor({1, 1, 1, 2}, headFill);
    report::PageSetup setup = t.pageSetup();
    setup.rowsPerPage = 10;
    setup.pageNumberPosition = 5;
    setup.orientation = orientation;
    t.setPageSetup(setup);
    return t;
}

// The zoom in per cent that the preview's page label shows.
inline int percent(const forms::Control& label) {
    const std::string t = label.text();
    const auto end = t.rfind('%'), start = t.rfind(' ', end);
    return std::stoi(t.substr(start + 1, end - start - 1));
}

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    report::Color at(int x, int y) const {
        const std::uint8_t* p = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
        return report::Color(p[0]) | report::Color(p[1]) << 8 | report::Color(p[2]) << 16;
    }
    bool inkIn(int x0, int x1, int y0, int y1) const {
        for (int y = std::max(y0, 0); y <= std::min(y1, height - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, width - 1); ++x) {
                const report::Color c = at(x, y);
                if ((c & 0xff) + (c >> 8 & 0xff) + (c >> 16 & 0xff) < 3 * 200) return true;
            }
        return false;
    }
};

inline std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint8_t(s[at + 3]);
}

// A PNG of 8-bit RGB or RGBA samples, not interlaced, as both painters write them; an empty picture
// for anything else.
inline Picture decodePng(const std::string& png) {
    if (png.size() < 8 || png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return {};
    int width = 0, height = 0, channels = 0;
    std::string packed;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = bigEndian(png, at);
        const std::string type = png.substr(at + 4, 4), data = png.substr(at + 8, length);
        at += 12 + length;
        if (type == "IHDR" && data.size() == 13) {
            width = int(bigEndian(data, 0));
            height = int(bigEndian(data, 4));
            if (data[8] != 8 || data[12] != 0) return {};
            channels = data[9] == 2 ? 3 : data[9] == 6 ? 4 : 0;
        } else if (type == "IDAT") {
            packed += data;
        }
    }
    if (width <= 0 || height <= 0 || channels == 0) return {};
    const std::size_t stride = std::size_t(width) * std::size_t(channels);
    std::vector<std::uint8_t> raw((stride + 1) * std::size_t(height));
    uLongf size = uLongf(raw.size());
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size())) !=
            Z_OK ||
        size != raw.size())
        return {};
    Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 3)};
    std::vector<std::uint8_t> previous(stride), row(stride);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* line = &raw[std::size_t(y) * (stride + 1)];
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= std::size_t(channels) ? row[i - std::size_t(channels)] : 0, b = previous[i],
                      c = i >= std::size_t(channels) ? previous[i - std::size_t(channels)] : 0;
            int predicted = 0;
            switch (line[0]) {
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) / 2;
                break;
            case 4: {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default:
                break;
            }
            row[i] = std::uint8_t(line[1 + i] + predicted);
        }
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k)
                picture.rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(k)] =
                    row[std::size_t(x) * std::size_t(channels) + std::size_t(k)];
        previous.swap(row);
    }
    return picture;
}

// The pictures of line styles 1 to 4, having checked that the numbers beside them have none.
inline std::vector<std::string> lineStylePictures() {
    EXPECT_TRUE(report::lineStylePicture(0).empty());
    EXPECT_TRUE(report::lineStylePicture(5).empty());
    std::vector<std::string> pictures;
    for (int style = 1; style <= 4; ++style)
        pictures.push_back(report::lineStylePicture(style));
    return pictures;
}

// Whether the picture of a line style is dark at (x, y): on one of its rules.
inline bool onLineStyleRule(int style, int x, int y) {
    for (const report::PixelRule& r : report::lineStyleRules(style))
        if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1) return true;
    return false;
}

} // namespace report_test
