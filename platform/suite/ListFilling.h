// Fills a report-style list view with one page of a statement's records, in a scheme's columns.
#pragma once

#include "Schemes.h"
#include "forms/Forms.h"

#include <optional>
#include <string>

namespace standin {

struct FilledList {
    int pages = 0;                  // 0 when nothing is shown or the statement fails
    std::optional<long long> total; // the records counted to find the pages, when they were
};

// The list gets the scheme's columns and, when show is set, the rows of the page (clamped to the
// pages there are), each carrying its key field as item value.
FilledList fillList(store::Connection, forms::ListView&, const DisplayScheme&, const std::string& statement,
                    bool show, int page);

} // namespace standin
