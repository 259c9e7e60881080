// How a cell's text is fitted into its rectangle: cut, shrunk, wrapped or ended with "…". Drawing and
// the row heights that wrapping needs use the same layout, so a grown row holds exactly its lines.
#pragma once

#include "printing/components/Report.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace report {

QColor toQColor(Color);

// Draws the cell's text inside rect (report units, before the draw scale is applied by `scale`).
void drawCellText(QPainter&, const Cell&, const QRectF& rect, double scale);

} // namespace report
