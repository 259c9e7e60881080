#include "bench/Database.h"

#include <mysql.h>
#include <stdexcept>

namespace bench {

Database::Database(const std::string& defaultsFile, const std::string& name) {
    conn_ = mysql_init(nullptr);
    mysql_options(conn_, MYSQL_READ_DEFAULT_FILE, defaultsFile.c_str());
    mysql_options(conn_, MYSQL_READ_DEFAULT_GROUP, "client");
    if (!mysql_real_connect(conn_, nullptr, nullptr, nullptr, name.c_str(), 0, nullptr, 0) ||
        mysql_set_character_set(conn_, "gbk") != 0) {
        const std::string error = mysql_error(conn_);
        mysql_close(conn_);
        throw std::runtime_error("cannot connect to database " + name + ": " + error);
    }
}

Database::~Database() {
    mysql_close(conn_);
}

unsigned long Database::threadId() const {
    return mysql_thread_id(conn_);
}

std::string Database::bound(std::string_view templ, Values values) {
    auto sql = store::bind(conn_, templ, values);
    if (!sql) throw std::runtime_error("a value cannot be held in GBK: " + std::string(templ));
    return std::move(*sql);
}

void Database::exec(std::string_view templ, Values values) {
    const std::string sql = bound(templ, values);
    const auto bytes = store::toConnectionText(conn_, sql);
    if (!bytes || mysql_real_query(conn_, bytes->data(), bytes->size()) != 0)
        throw std::runtime_error(std::string("SQL failed: ") + mysql_error(conn_) + "\n" + sql);
    if (MYSQL_RES* r = mysql_store_result(conn_)) mysql_free_result(r);
}

std::vector<std::vector<std::string>> Database::rows(std::string_view templ, Values values) {
    const std::string sql = bound(templ, values);
    store::ResultSet r = store::query(conn_, sql);
    if (!r) throw std::runtime_error(std::string("query failed: ") + mysql_error(conn_) + "\n" + sql);
    std::vector<std::vector<std::string>> out;
    for (bool more = r.first(); more; more = r.next()) {
        std::vector<std::string> row;
        for (unsigned i = 0; i < r.fieldCount(); ++i)
            row.push_back(r.field(i).value_or(""));
        out.push_back(std::move(row));
    }
    return out;
}

std::string Database::scalar(std::string_view templ, Values values) {
    const auto r = rows(templ, values);
    return r.empty() || r.front().empty() ? std::string() : r.front().front();
}

long long Database::number(std::string_view templ, Values values) {
    const std::string text = scalar(templ, values);
    return text.empty() ? 0 : std::stoll(text);
}

} // namespace bench
