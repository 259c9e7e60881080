// A client connection of the benchmark in the host's character set (GBK), with the few calls the
// benchmark needs to set data up and read it back.
#pragma once

#include "store/Db.h"
#include "suite/HostTypes.h"

#include <string>
#include <string_view>
#include <vector>

struct st_mysql;

namespace bench {

class Database {
  public:
    // Connects with the option file to the named database; throws std::runtime_error on failure.
    Database(const std::string& defaultsFile, const std::string& name);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    st_mysql* get() const { return conn_; }
    HostInt handle() const { return reinterpret_cast<HostInt>(conn_); }
    unsigned long threadId() const;

    // Statements in UTF-8 whose '?' take the values, bound on the connection. Each throws
    // std::runtime_error on failure.
    using Values = std::initializer_list<store::Value>;
    // Runs the statement and drops its result.
    void exec(std::string_view templ, Values values = {});
    // The rows of a query, every field in UTF-8 (NULL as the empty text).
    std::vector<std::vector<std::string>> rows(std::string_view templ, Values values = {});
    // The first field of the first row; the empty text when there is none.
    std::string scalar(std::string_view templ, Values values = {});
    long long number(std::string_view templ, Values values = {});

  private:
    std::string bound(std::string_view templ, Values values);
    st_mysql* conn_ = nullptr;
};

} // namespace bench
