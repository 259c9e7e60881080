// A small report for the tests of pages, printing and the preview on every build and backend.
#pragma once

#include "forms/Forms.h"
#include "printing/components/Report.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace report_test
