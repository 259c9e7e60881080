// What one connection sends while recording: the statements byte for byte, as the client library
// receives them through mysql_real_query (this program interposes it), and their number as the
// server's general log counts the connection's queries, which also catches any statement sent by
// another way.
#pragma once

#include "bench/Database.h"

#include <string>
#include <vector>

namespace bench {

class StatementLog {
  public:
    // The general log is switched on and read through the admin connection.
    StatementLog(Database& watched, Database& admin) : watched_(watched), admin_(admin) {}

    struct Record {
        std::vector<std::string> statements;
        long long serverCount = 0;
    };
    void begin();
    Record end();

  private:
    Database& watched_;
    Database& admin_;
};

} // namespace bench
