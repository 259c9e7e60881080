#include "PageLayout.h"

#include <QPageSize>
#include <QSizeF>

namespace report {

QPageLayout pageLayout(const Table& table) {
    const PageSetup setup = table.source().pageSetup();
    const auto [width, height] = paperSize(setup.paper);
    return QPageLayout(QPageSize(QSizeF(width / 10.0, height / 10.0), QPageSize::Millimeter),
                       setup.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

} // namespace report
