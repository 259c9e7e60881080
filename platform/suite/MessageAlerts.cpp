// message_alerts: notifications to other employees, kept for the host to deliver.
#include "Boundary.h"
#include "Sql.h"
#include "store/Export.h"

#include STANDIN_SYMBOLS

extern "C" EXPORTED void SUITE_CALL 外部接口_通知(HostInt conn, const char* sender, const char* recipients,
                                                  const char* headline, const char* detail,
                                                  const char* module, const char* menu, int id)
    EXPORT_AS(外部接口_通知);

namespace {

// Callers double every quote and backslash of the detail, as for an SQL literal; the notification
// keeps the text as it was written.
std::string undoubled(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        if ((s[i] == '\'' || s[i] == '\\') && i + 1 < s.size() && s[i + 1] == s[i]) ++i;
    }
    return out;
}

} // namespace

void SUITE_CALL 外部接口_通知(HostInt conn, const char* sender, const char* recipients, const char* headline,
                              const char* detail, const char* module, const char* menu, int id) {
    standin::guarded("外部接口_通知", [&] {
        const auto c = standin::connection(conn);
        const auto s = standin::fromHost(sender), r = standin::fromHost(recipients),
                   h = standin::fromHost(headline), d = standin::fromHost(detail),
                   m = standin::fromHost(module), n = standin::fromHost(menu);
        if (!c || !s || !r || !h || !d || !m || !n) return;
        const auto sql =
            store::bind(c,
                        "INSERT INTO suite_notifications (sender, recipients, headline, detail, module, "
                        "menu, item_id, sent_at) VALUES (?, ?, ?, ?, ?, ?, ?, NOW())",
                        {store::Text{*s}, store::Text{*r}, store::Text{*h}, store::Text{undoubled(*d)},
                         store::Text{*m}, store::Text{*n}, (long long)id});
        if (!sql || !standin::execute(c, *sql))
            std::cerr << "外部接口_通知: the notification was not stored\n";
    });
}
