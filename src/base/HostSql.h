// Statements and reads of the module's windows on the host's connection, through the suite's query
// service. Writes are the operations' (src/operations), inside their transactions.
#pragma once

#include "store/Db.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace module {

store::Connection connection();

// The statement with its values bound on the host's connection; nothing when a value cannot be held
// in the connection's character set.
std::optional<std::string> statement(std::string_view templ, std::initializer_list<store::Value> values);

// The rows of a query through the suite's query service; an empty set when it gave none.
store::ResultSet queryRows(const std::string& sql);

} // namespace module
