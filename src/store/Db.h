// Access to the host's MySQL connection: texts in the connection's character set, statement text
// with escaped values, and result sets read with the client's own calls.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct st_mysql;
struct st_mysql_res;

namespace store {

using Connection = st_mysql*;

// Texts converted between UTF-8 and the connection's character set (GBK or a UTF-8 set); nothing
// when a character cannot be held or the set is one we do not speak.
std::optional<std::string> toConnectionText(Connection, std::string_view utf8);
std::optional<std::string> fromConnectionText(Connection, std::string_view bytes);

// One value of a statement.
struct Text {
    std::string_view value;
};
// A LIKE pattern matching texts that contain the value: its '%', '_' and '\' match themselves.
struct Contains {
    std::string_view value;
};
// A LIKE pattern matching id lists (",a,b,") that hold the element.
struct ListHolds {
    std::string_view element;
};
// A comma-separated list of quoted texts for IN (...); it must not be empty.
struct TextList {
    const std::vector<std::string>& values;
};
using Value = std::variant<Text, Contains, ListHolds, TextList, long long>;

// The statement template with each '?' replaced by the next value, escaped on the connection with
// mysql_real_escape_string and quoted (numbers are written as they are). Nothing when a value
// cannot be held in the connection's character set. The template itself is trusted text.
std::optional<std::string> bind(Connection, std::string_view templ, std::initializer_list<Value> values);

// A result set of the client library, released when the object goes.
class ResultSet {
  public:
    ResultSet() = default;
    ResultSet(Connection, st_mysql_res*);
    ResultSet(ResultSet&&) noexcept;
    ResultSet& operator=(ResultSet&&) noexcept;
    ~ResultSet();

    explicit operator bool() const { return res_ != nullptr; }
    std::uint64_t rowCount() const;
    bool first(); // moves to the first row; false when there is none
    bool next();  // moves to the following row; false after the last
    bool hasRow() const { return row_ != nullptr; }
    // The named field of the current row in UTF-8; nothing for an unknown field, SQL NULL or a
    // text that cannot be converted.
    std::optional<std::string> field(std::string_view name) const;
    std::optional<std::string> field(unsigned index) const;
    unsigned fieldCount() const;
    std::string fieldName(unsigned index) const;
    void reset();

  private:
    Connection conn_ = nullptr;
    st_mysql_res* res_ = nullptr;
    char** row_ = nullptr;
    unsigned long* lengths_ = nullptr;
    // The field names in UTF-8, read once per result set for the lookups by name.
    mutable std::vector<std::string> names_;
};

// Runs a query directly on the connection (UTF-8 text, sent in the connection's set) and stores its
// result; an empty ResultSet when it fails or the connection has been lost (store/ConnectionState.h).
ResultSet query(Connection, std::string_view sqlUtf8);

} // namespace store
