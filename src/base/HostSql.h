// Statements and reads of the module's windows on the host's connection, through the suite's
// query and statement services.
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

// Runs a write through the suite's statement service; true on success. A write that left warnings
// (a value cut or replaced under a lenient sql_mode) counts as failed, whatever the host's mode.
bool execute(const std::string& sql);
// Rows changed by the statement just executed on the connection.
long long affectedRows();

// Reports an executed insert or update to the operation log.
void logStatement(const char* operation, const char* table, const std::string& sql);

} // namespace module
