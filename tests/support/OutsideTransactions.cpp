/*
 * Checks for an open transaction on the module's connection before passing each window, box or
 * dialog to the inner observer, whose answer is returned unchanged. A violation is only recorded,
 * so the test runs on and reports it at the end.
 */
#include "support/OutsideTransactions.h"

#include "store/ConnectionState.h"

#include <mysql.h>

namespace testing_support {

bool inTransaction(st_mysql* conn) {
    // A lost connection's last status is stale: the server rolled its transaction back.
    unsigned int status = 0;
    // The status flag is the one the client library kept from the server's last reply, so the
    // check sends no query.
    return conn && !store::connectionLost(conn) &&
           mariadb_get_infov(conn, MARIADB_CONNECTION_SERVER_STATUS, &status) == 0 &&
           (status & SERVER_STATUS_IN_TRANS) != 0;
}

void OutsideTransactions::check(const std::string& what) {
    if (inTransaction(connection_())) failures_.push_back(what + " was shown while a transaction was open");
}

void OutsideTransactions::windowShown(forms::Window& w, bool modal) {
    check("window " + w.formName());
    inner_.windowShown(w, modal);
}

std::optional<int> OutsideTransactions::messageBox(const forms::MessageBoxInfo& box) {
    check("message box \"" + box.text + "\"");
    return inner_.messageBox(box);
}

std::optional<std::string> OutsideTransactions::dialog(std::string_view name, std::string_view detail) {
    check("dialog " + std::string(name));
    return inner_.dialog(name, detail);
}

} // namespace testing_support
