// A client connection of the benchmark in the host's character set (GBK), with the few calls the
// benchmark needs to set data up and read it back.
#pragma once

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

    // Runs a statement written in UTF-8 and drops its result; throws on failure.
    void exec(std::string_view sqlUtf8);
    // The rows of a query, every field in UTF-8 (NULL as the empty text); throws on failure.
    std::vector<std::vector<std::string>> rows(std::string_view sqlUtf8);
    // The first field of the first row; the empty text when there is none.
    std::string scalar(std::string_view sqlUtf8);
    long long number(std::string_view sqlUtf8);

  private:
    st_mysql* conn_ = nullptr;
};

} // namespace bench
