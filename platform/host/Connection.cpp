#include "Connection.h"

#include "SystemText.h"

#include <mysql.h>
#include <stdexcept>
#include <string_view>

namespace host {

Connection::Connection(const std::string& defaultsFile, const std::string& database,
                       const std::string& charset)
    : conn_(mysql_init(nullptr)) {
    if (!conn_) throw std::runtime_error("out of memory for the MySQL client");
    if (!defaultsFile.empty())
        mysql_options(conn_, MYSQL_READ_DEFAULT_FILE, narrowFileName(defaultsFile).c_str());
    mysql_options(conn_, MYSQL_READ_DEFAULT_GROUP, "client");
    // The character set is chosen before connecting, so the client's escaping knows it too.
    mysql_options(conn_, MYSQL_SET_CHARSET_NAME, charset.c_str());
    if (!mysql_real_connect(conn_, nullptr, nullptr, nullptr, database.empty() ? nullptr : database.c_str(),
                            0, nullptr, 0)) {
        const std::string error = mysql_error(conn_);
        mysql_close(conn_);
        throw std::runtime_error("cannot connect to the database: " + error);
    }
    // The option file is read during the connect, and its default-character-set and reconnect win
    // over options set before; the module needs GBK, and a silent reconnect would lose an open
    // transaction and the character set.
    const my_bool reconnect = 0;
    mysql_options(conn_, MYSQL_OPT_RECONNECT, &reconnect);
    if (std::string_view(mysql_character_set_name(conn_)) != charset &&
        mysql_set_character_set(conn_, charset.c_str()) != 0) {
        const std::string error = mysql_error(conn_);
        mysql_close(conn_);
        throw std::runtime_error("cannot use the character set " + charset + ": " + error);
    }
}

Connection::~Connection() {
    mysql_close(conn_);
}

} // namespace host
