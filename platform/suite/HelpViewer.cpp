// help_viewer: a module's help text, kept in the configuration under group "help" and the module
// number.
#include "Boundary.h"
#include "Sql.h"
#include "forms/Forms.h"
#include "store/Export.h"

#include STANDIN_SYMBOLS

extern "C" EXPORTED void SUITE_CALL 外部接口_帮助(HostInt conn, const char* employee, const char* menu,
                                                  const char* module) EXPORT_AS(外部接口_帮助);

void SUITE_CALL 外部接口_帮助(HostInt conn, const char*, const char*, const char* module) {
    standin::guarded("外部接口_帮助", [&] {
        const auto c = standin::connection(conn);
        const auto m = standin::fromHost(module);
        if (!m || !forms::hasBackend()) return;
        const auto sql =
            c ? store::bind(
                    c, "SELECT value FROM suite_configuration WHERE config_group = 'help' AND config_key = ?",
                    {store::Text{*m}})
              : std::nullopt;
        const auto help = sql ? standin::firstField(c, *sql, "value") : std::nullopt;
        forms::showMessageBox({help.value_or("暂无模块 " + *m + " 的帮助信息。"), "帮助",
                               forms::Icon::Information, forms::Buttons::Ok});
    });
}
