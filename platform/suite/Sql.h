// Statements on the host's connection for the stand-ins; texts in UTF-8, sent in the connection's
// character set.
#pragma once

#include "store/Db.h"

#include <optional>
#include <string>
#include <string_view>

namespace standin {

// Runs one statement and drops any result it gives; false when it fails or cannot be sent.
bool execute(store::Connection, std::string_view sqlUtf8);
// Runs a query and hands over its stored result (the caller frees it); nullptr on failure.
st_mysql_res* storedResult(store::Connection, std::string_view sqlUtf8);
// The named field of the first row; nothing when the query fails, has no row or the field is NULL.
std::optional<std::string> firstField(store::Connection, std::string_view sqlUtf8, std::string_view field);
// The number of records the statement gives; nothing when it cannot be counted.
std::optional<long long> countRecords(store::Connection, std::string_view statementUtf8);
// A field name written as an identifier.
std::string quotedName(std::string_view name);

} // namespace standin
