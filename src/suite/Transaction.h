// One suite transaction over a table list: begun on construction, rolled back when the object goes
// unless it was committed, so that every early return of a writing operation is safe.
#pragma once

#include "suite/HostTypes.h"

#include <string>

namespace suite {

class Transaction {
  public:
    Transaction(HostInt conn, std::string tables);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    // Rolls back now, where the caller reports the failure after the rollback.
    void rollback();

  private:
    HostInt conn_;
    std::string tables_;
    bool open_ = true;
};

} // namespace suite
