#include "Db.h"

#include "ConnectionState.h"
#include "Text.h"

#include <mysql.h>
#include <stdexcept>

namespace store {

namespace {

bool isGbk(Connection c) {
    return std::string_view(mysql_character_set_name(c)) == "gbk";
}

bool isUtf8(Connection c) {
    const std::string_view set = mysql_character_set_name(c);
    return set == "utf8" || set == "utf8mb3" || set == "utf8mb4";
}

// Quotes a UTF-8 text as a literal of the connection. The escaping runs on the bytes in the
// connection's own set, so that a multi-byte character whose trail byte is '\' stays whole.
std::optional<std::string> quote(Connection c, std::string_view utf8) {
    auto bytes = toConnectionText(c, utf8);
    if (!bytes) return std::nullopt;
    std::string escaped(bytes->size() * 2 + 1, '\0');
    escaped.resize(mysql_real_escape_string(c, escaped.data(), bytes->data(), bytes->size()));
    auto back = fromConnectionText(c, escaped);
    if (!back) return std::nullopt;
    return "'" + *back + "'";
}

std::string escapeLike(std::string_view s) {
    std::string out;
    for (char ch : s) {
        if (ch == '%' || ch == '_' || ch == '\\') out.push_back('\\');
        out.push_back(ch);
    }
    return out;
}

std::optional<std::string> render(Connection c, const Value& v) {
    if (auto* n = std::get_if<long long>(&v)) return std::to_string(*n);
    if (auto* t = std::get_if<Text>(&v)) return quote(c, t->value);
    if (auto* t = std::get_if<Contains>(&v)) return quote(c, "%" + escapeLike(t->value) + "%");
    if (auto* t = std::get_if<ListHolds>(&v)) return quote(c, "%," + escapeLike(t->element) + ",%");
    const auto& list = std::get<TextList>(v).values;
    if (list.empty()) throw std::logic_error("empty value list in a statement");
    std::string out;
    for (const auto& item : list) {
        auto q = quote(c, item);
        if (!q) return std::nullopt;
        if (!out.empty()) out += ',';
        out += *q;
    }
    return out;
}

} // namespace

std::optional<std::string> toConnectionText(Connection c, std::string_view utf8) {
    if (isGbk(c)) return text::utf8ToGbk(utf8);
    if (isUtf8(c) && text::isValidUtf8(utf8)) return std::string(utf8);
    return std::nullopt;
}

std::optional<std::string> fromConnectionText(Connection c, std::string_view bytes) {
    if (isGbk(c)) return text::gbkToUtf8(bytes);
    if (isUtf8(c) && text::isValidUtf8(bytes)) return std::string(bytes);
    return std::nullopt;
}

std::optional<std::string> bind(Connection c, std::string_view templ, std::initializer_list<Value> values) {
    std::string out;
    auto next = values.begin();
    for (char ch : templ) {
        if (ch != '?') {
            out.push_back(ch);
            continue;
        }
        if (next == values.end()) throw std::logic_error("statement has more markers than values");
        auto v = render(c, *next++);
        if (!v) return std::nullopt;
        out += *v;
    }
    if (next != values.end()) throw std::logic_error("statement has fewer markers than values");
    return out;
}

ResultSet::ResultSet(Connection c, st_mysql_res* r) : conn_(c), res_(r) {}

ResultSet::ResultSet(ResultSet&& o) noexcept
    : conn_(o.conn_), res_(o.res_), row_(o.row_), lengths_(o.lengths_), names_(std::move(o.names_)) {
    o.res_ = nullptr;
    o.row_ = nullptr;
    o.names_.clear();
}

ResultSet& ResultSet::operator=(ResultSet&& o) noexcept {
    if (this != &o) {
        reset();
        conn_ = o.conn_;
        res_ = o.res_;
        row_ = o.row_;
        lengths_ = o.lengths_;
        names_ = std::move(o.names_);
        o.res_ = nullptr;
        o.row_ = nullptr;
        o.names_.clear();
    }
    return *this;
}

ResultSet::~ResultSet() {
    reset();
}

void ResultSet::reset() {
    if (res_) mysql_free_result(res_);
    res_ = nullptr;
    row_ = nullptr;
    lengths_ = nullptr;
    names_.clear();
}

std::uint64_t ResultSet::rowCount() const {
    return res_ ? mysql_num_rows(res_) : 0;
}

bool ResultSet::first() {
    if (!res_) return false;
    mysql_data_seek(res_, 0);
    return next();
}

bool ResultSet::next() {
    if (!res_) return false;
    row_ = mysql_fetch_row(res_);
    lengths_ = row_ ? mysql_fetch_lengths(res_) : nullptr;
    return row_ != nullptr;
}

unsigned ResultSet::fieldCount() const {
    return res_ ? mysql_num_fields(res_) : 0;
}

std::string ResultSet::fieldName(unsigned index) const {
    if (!res_ || index >= fieldCount()) return {};
    // Only the first member of a field description, its name: the layout of the rest differs between
    // client releases, and on Windows the client is the host's, of a release we do not know.
    const MYSQL_FIELD* f = mysql_fetch_field_direct(res_, index);
    return fromConnectionText(conn_, f->name ? std::string_view(f->name) : std::string_view())
        .value_or(std::string());
}

std::optional<std::string> ResultSet::field(unsigned index) const {
    if (!row_ || index >= fieldCount() || !row_[index]) return std::nullopt;
    return fromConnectionText(conn_, std::string_view(row_[index], lengths_[index]));
}

std::optional<std::string> ResultSet::field(std::string_view name) const {
    if (!res_) return std::nullopt;
    if (names_.empty())
        for (unsigned i = 0; i < fieldCount(); ++i)
            names_.push_back(fieldName(i));
    for (unsigned i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return field(i);
    return std::nullopt;
}

ResultSet query(Connection c, std::string_view sqlUtf8) {
    auto bytes = toConnectionText(c, sqlUtf8);
    if (!c || !bytes || connectionLost(c)) return {};
    if (mysql_real_query(c, bytes->data(), bytes->size()) != 0) {
        noteLastError(c);
        return {};
    }
    ResultSet result(c, mysql_store_result(c));
    if (noteLastError(c) != 0 && !result) noteFailedRead();
    return result;
}

} // namespace store
