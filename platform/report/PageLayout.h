// The paper and orientation of a table as Qt describes a page, without margins: we draw on the whole sheet.
#pragma once

#include "printing/components/Report.h"

#include <QPageLayout>

namespace report {

QPageLayout pageLayout(const Table&);

} // namespace report
