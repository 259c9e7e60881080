// The host's MySQL connection: read from the option files, GBK unless told otherwise, no automatic
// reconnect.
#pragma once

#include <string>

struct st_mysql;

namespace host {

class Connection {
  public:
    // Throws std::runtime_error with the client's message when it cannot connect.
    Connection(const std::string& defaultsFile, const std::string& database,
               const std::string& charset = "gbk");
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    st_mysql* get() const { return conn_; }

  private:
    st_mysql* conn_;
};

} // namespace host
