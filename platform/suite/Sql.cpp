#include "Sql.h"

#include <mysql.h>

namespace standin {

namespace {
bool send(store::Connection c, std::string_view sqlUtf8) {
    if (!c) return false;
    const auto bytes = store::toConnectionText(c, sqlUtf8);
    return bytes && mysql_real_query(c, bytes->data(), bytes->size()) == 0;
}
} // namespace

bool execute(store::Connection c, std::string_view sqlUtf8) {
    if (!send(c, sqlUtf8)) return false;
    if (MYSQL_RES* r = mysql_store_result(c)) mysql_free_result(r);
    return mysql_errno(c) == 0;
}

st_mysql_res* storedResult(store::Connection c, std::string_view sqlUtf8) {
    return send(c, sqlUtf8) ? mysql_store_result(c) : nullptr;
}

std::optional<std::string> firstField(store::Connection c, std::string_view sqlUtf8, std::string_view field) {
    store::ResultSet r(c, storedResult(c, sqlUtf8));
    if (!r.first()) return std::nullopt;
    return r.field(field);
}

std::optional<long long> countRecords(store::Connection c, std::string_view statementUtf8) {
    const auto total =
        firstField(c, "SELECT COUNT(*) AS total FROM (" + std::string(statementUtf8) + ") AS t", "total");
    if (!total) return std::nullopt;
    return std::stoll(*total);
}

std::string quotedName(std::string_view name) {
    std::string out = "`";
    for (char ch : name) {
        if (ch == '`') out += '`';
        out += ch;
    }
    return out + "`";
}

} // namespace standin
