// multi_tools: configuration values and the personnel picker.
#include "Boundary.h"
#include "PersonPicker.h"
#include "Sql.h"
#include "store/Export.h"

#include STANDIN_SYMBOLS

extern "C" {
EXPORTED const char* SUITE_CALL 外部接口_取配置(HostInt conn, const char* key, const char* group)
    EXPORT_AS(外部接口_取配置);
EXPORTED const char* SUITE_CALL 外部接口_添加人员(HostInt conn, const char* preselection, const char* a,
                                                  const char* b, const char* employee, int one, int zero,
                                                  const char* title, const char* kind, int departments)
    EXPORT_AS(外部接口_添加人员);
}

const char* SUITE_CALL 外部接口_取配置(HostInt conn, const char* key, const char* group) {
    static std::string answer;
    return standin::guarded("外部接口_取配置", standin::noText, [&] {
        const auto c = standin::connection(conn);
        const auto k = standin::fromHost(key), g = standin::fromHost(group);
        if (!c || !k || !g) return standin::toHost(answer, "");
        const auto sql =
            store::bind(c, "SELECT value FROM suite_configuration WHERE config_group = ? AND config_key = ?",
                        {store::Text{*g}, store::Text{*k}});
        return standin::toHost(answer, sql ? standin::firstField(c, *sql, "value").value_or("") : "");
    });
}

// The two texts and the two numbers after the preselection take no part in the choice.
const char* SUITE_CALL 外部接口_添加人员(HostInt conn, const char* preselection, const char*, const char*,
                                         const char*, int, int, const char* title, const char* kind,
                                         int departments) {
    static std::string answer;
    return standin::guarded("外部接口_添加人员", standin::noText, [&] {
        const auto p = standin::fromHost(preselection), t = standin::fromHost(title),
                   k = standin::fromHost(kind);
        if (!p || !t || !k) return standin::toHost(answer, "");
        return standin::toHost(
            answer, standin::pickPersons(standin::connection(conn), {*t, *p, *k, departments != 0}));
    });
}
