#include "Schemes.h"

#include "Sql.h"

namespace standin {

namespace {

int integer(const std::optional<std::string>& text, int fallback) {
    try {
        return text ? std::stoi(*text) : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

DisplayScheme schemeOfRow(const store::ResultSet& r) {
    DisplayScheme s;
    s.number = r.field("scheme").value_or("");
    s.listCode = r.field("list_code").value_or("");
    s.name = r.field("name").value_or("");
    s.pageSize = integer(r.field("page_size"), 20);
    s.keyField = r.field("key_field").value_or("");
    s.newestFirst = integer(r.field("newest_first"), 1) != 0;
    return s;
}

} // namespace

std::optional<DisplayScheme> loadScheme(store::Connection c, const std::string& number) {
    if (!c) return std::nullopt;
    const auto sql =
        store::bind(c,
                    "SELECT s.scheme, s.list_code, s.name, s.page_size, s.key_field, s.newest_first, "
                    "c.field, c.title, c.width FROM suite_display_schemes s "
                    "LEFT JOIN suite_scheme_columns c ON c.scheme = s.scheme "
                    "WHERE s.scheme = ? ORDER BY c.position",
                    {store::Text{number}});
    if (!sql) return std::nullopt;
    store::ResultSet r = store::query(c, *sql);
    if (!r.first()) return std::nullopt;
    DisplayScheme scheme = schemeOfRow(r);
    do {
        if (auto field = r.field("field"))
            scheme.columns.push_back({*field, r.field("title").value_or(""), integer(r.field("width"), 100)});
    } while (r.next());
    return scheme;
}

std::vector<DisplayScheme> schemesOf(store::Connection c, const std::string& listCode) {
    std::vector<DisplayScheme> schemes;
    const auto sql = c ? store::bind(c,
                                     "SELECT scheme, list_code, name, page_size, key_field, newest_first "
                                     "FROM suite_display_schemes WHERE list_code = ? ORDER BY scheme",
                                     {store::Text{listCode}})
                       : std::nullopt;
    if (!sql) return schemes;
    store::ResultSet r = store::query(c, *sql);
    for (bool more = r.first(); more; more = r.next())
        schemes.push_back(schemeOfRow(r));
    return schemes;
}

std::string defaultScheme(store::Connection c, const std::string& listCode, const std::string& employee) {
    if (!c) return {};
    const auto sql = store::bind(c,
                                 "SELECT COALESCE((SELECT u.scheme FROM suite_user_schemes u "
                                 "WHERE u.employee = ? AND u.list_code = ?), "
                                 "(SELECT s.scheme FROM suite_display_schemes s WHERE s.list_code = ? "
                                 "ORDER BY s.is_default DESC, s.scheme LIMIT 1)) AS scheme",
                                 {store::Text{employee}, store::Text{listCode}, store::Text{listCode}});
    return sql ? firstField(c, *sql, "scheme").value_or("") : "";
}

bool chooseScheme(store::Connection c, const std::string& listCode, const std::string& employee,
                  const std::string& number) {
    if (!c) return false;
    const auto sql =
        store::bind(c,
                    "INSERT INTO suite_user_schemes (employee, list_code, scheme) VALUES (?, ?, ?) "
                    "ON DUPLICATE KEY UPDATE scheme = VALUES(scheme)",
                    {store::Text{employee}, store::Text{listCode}, store::Text{number}});
    return sql && execute(c, *sql);
}

} // namespace standin
