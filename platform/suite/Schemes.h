// Display schemes of the list codes: the columns a list shows, its page size and key field, and
// which scheme each user has chosen.
#pragma once

#include "store/Db.h"

#include <optional>
#include <string>
#include <vector>

namespace standin {

struct SchemeColumn {
    std::string field, title;
    int width = 100;
};

struct DisplayScheme {
    std::string number, listCode, name;
    int pageSize = 20;
    std::string keyField;
    bool newestFirst = true;
    std::vector<SchemeColumn> columns;
};

// The scheme with its columns in order; nothing when it is unknown or cannot be read.
std::optional<DisplayScheme> loadScheme(store::Connection, const std::string& number);
// The schemes of a list code, without their columns.
std::vector<DisplayScheme> schemesOf(store::Connection, const std::string& listCode);
// The user's scheme for the list code, else the list code's default; empty when there is none.
std::string defaultScheme(store::Connection, const std::string& listCode, const std::string& employee);
bool chooseScheme(store::Connection, const std::string& listCode, const std::string& employee,
                  const std::string& number);

} // namespace standin
