// Draws one page of a table with QPainter, in report units: the caller sets the painter's transform
// from report units to its device and makes the page white.
#pragma once

#include "printing/components/Report.h"

#include <vector>

class QPainter;

namespace report {

// pages as Table::pages() gives them; page counts from 1.
void drawPage(QPainter&, const Table&, const std::vector<std::vector<int>>& pages, int page);

} // namespace report
