#include "suite/Transaction.h"

#include "suite/Suite.h"

namespace suite {

Transaction::Transaction(HostInt conn, std::string tables) : conn_(conn), tables_(std::move(tables)) {
    services().开始事务(conn_, tables_);
}

Transaction::~Transaction() {
    rollback();
}

void Transaction::commit() {
    if (!open_) return;
    open_ = false;
    services().保存事务(conn_, tables_);
}

void Transaction::rollback() {
    if (!open_) return;
    open_ = false;
    services().回滚事务(conn_, tables_);
}

} // namespace suite
