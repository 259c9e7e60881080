// Fills a report-style list view with one page of a statement's records, in a scheme's columns.
#pragma once

#include "Schemes.h"
#include "forms/Forms.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// What the service writes into a list view: through the forms layer, or through the control's native
// handle as a sibling on Windows does.
class ListTarget {
  public:
    virtual ~ListTarget() = default;
    virtual void removeAllRows() = 0;
    virtual void removeAllColumns() = 0;
    virtual void addColumn(const std::string& title, int width) = 0;
    virtual void addRow(const std::vector<std::string>& cells, std::intptr_t key) = 0;
};

// The list view with this handle, or nullptr: on Windows a native list view (SysListView32) by its
// window handle, else the list view of the process's backend.
std::unique_ptr<ListTarget> listByHandle(forms::Handle);

// How the service puts its paging to a statement. Wrapping: around it, as a derived table (this
// stand-in's own way). Appending, as some of the suite's services do: a condition of its own added
// to the statement's text (AND, or WHERE when the text has none), then an ORDER BY of the scheme's
// first column and a LIMIT, and a count around the statement so extended. TASK_LIST_SERVICE=appending
// chooses the second, for tests of the statements the module hands over.
enum class StatementUse { wrapping, appending };
StatementUse statementUse();
// The statement as the appending service reads it: with its own condition, which keeps the records
// whose key field is odd.
std::string withOwnCondition(const std::string& statement, const DisplayScheme&);

struct FilledList {
    int pages = 0;                  // 0 when nothing is shown or the statement fails
    std::optional<long long> total; // the records counted to find the pages, when they were
};

// The list gets the scheme's columns and, when show is set, the rows of the page (clamped to the
// pages there are), each carrying its key field as item value.
FilledList fillList(store::Connection, ListTarget&, const DisplayScheme&, const std::string& statement,
                    bool show, int page, StatementUse = StatementUse::wrapping);

} // namespace standin
