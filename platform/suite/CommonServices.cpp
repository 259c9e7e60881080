// common_services: dependency check, titles, rights, coded messages, statements and queries.
#include "Boundary.h"
#include "Sql.h"
#include "VersionCheck.h"
#include "forms/Forms.h"
#include "store/Export.h"

#include STANDIN_SYMBOLS

extern "C" {
EXPORTED int SUITE_CALL 外部接口_版本需求检查(HostInt conn, const char* requirements)
    EXPORT_AS(外部接口_版本需求检查);
EXPORTED const char* SUITE_CALL 外部接口_取主标题(HostInt conn) EXPORT_AS(外部接口_取主标题);
EXPORTED const char* SUITE_CALL 外部接口_取副标题(HostInt conn, const char* menu)
    EXPORT_AS(外部接口_取副标题);
EXPORTED const char* SUITE_CALL 外部接口_取权限(HostInt conn, const char* employee, const char* menu)
    EXPORT_AS(外部接口_取权限);
EXPORTED int SUITE_CALL 外部接口_是否有某权限(const char* permissions, const char* code)
    EXPORT_AS(外部接口_是否有某权限);
EXPORTED int SUITE_CALL 外部接口_信息框(HostInt conn, const char* code, const char* extra)
    EXPORT_AS(外部接口_信息框);
EXPORTED int SUITE_CALL 外部接口_执行语句(HostInt conn, const char* sql) EXPORT_AS(外部接口_执行语句);
EXPORTED const char* SUITE_CALL 外部接口_单项查询(HostInt conn, const char* sql, const char* field)
    EXPORT_AS(外部接口_单项查询);
EXPORTED HostInt SUITE_CALL 外部接口_多项查询(HostInt conn, const char* sql) EXPORT_AS(外部接口_多项查询);
EXPORTED const char* SUITE_CALL 外部接口_取服务器时间(HostInt conn) EXPORT_AS(外部接口_取服务器时间);
}

namespace {

constexpr int confirmed = 5;

// A message box through the process's one forms backend; 0 when there is none to show it.
int showBox(forms::MessageBoxInfo info) {
    if (!forms::hasBackend()) {
        std::cerr << "message box without a user interface: " << info.text << "\n";
        return 0;
    }
    return forms::showMessageBox(info);
}

std::string title(store::Connection c, const std::string& menu) {
    const auto sql = store::bind(c, "SELECT title FROM suite_titles WHERE menu = ?", {store::Text{menu}});
    return sql ? standin::firstField(c, *sql, "title").value_or(std::string()) : std::string();
}

// The code's text, with the extra text after it, in the box its kind asks for. An unknown code is
// said as such.
int codedMessage(store::Connection c, const std::string& code, const std::string& extra) {
    const auto sql =
        store::bind(c, "SELECT text, kind FROM suite_messages WHERE code = ?", {store::Text{code}});
    store::ResultSet r(c, sql ? standin::storedResult(c, *sql) : nullptr);
    if (!r.first()) {
        showBox({"提示信息 " + code + " 未定义。" + (extra.empty() ? "" : "\n" + extra), "提示",
                 forms::Icon::Warning, forms::Buttons::Ok});
        return 0;
    }
    std::string text = r.field("text").value_or(std::string());
    if (!extra.empty()) text += (text.ends_with("：") ? "" : "\n") + extra;
    const std::string kind = r.field("kind").value_or(std::string());
    // The title carries the code, so that a user can quote it and a scenario can expect it.
    const auto titled = [&code](const char* word) { return std::string(word) + " " + code; };
    if (kind == "question")
        return showBox({text, titled("询问"), forms::Icon::Question, forms::Buttons::YesNo}) == forms::IDYES
                   ? confirmed
                   : 0;
    if (kind == "error") return showBox({text, titled("错误"), forms::Icon::Error, forms::Buttons::Ok});
    if (kind == "warning") return showBox({text, titled("警告"), forms::Icon::Warning, forms::Buttons::Ok});
    return showBox({text, titled("提示"), forms::Icon::Information, forms::Buttons::Ok});
}

bool holdsRight(std::string_view permissions, std::string_view code) {
    if (code.empty()) return false;
    std::size_t start = 0;
    while (start <= permissions.size()) {
        std::size_t end = permissions.find(',', start);
        if (end == std::string_view::npos) end = permissions.size();
        if (permissions.substr(start, end - start) == code) return true;
        start = end + 1;
    }
    return false;
}

} // namespace

int SUITE_CALL 外部接口_版本需求检查(HostInt, const char* requirements) {
    return standin::guarded("外部接口_版本需求检查", 0, [&] {
        const auto text = standin::fromHost(requirements);
        if (!text) return 0;
        const auto unmet = standin::unmetRequirements(*text);
        if (unmet.empty()) return 1;
        std::string report = "以下模块缺失或版本过低，无法运行：";
        for (const auto& line : unmet)
            report += "\n" + line;
        showBox({report, "版本检查", forms::Icon::Error, forms::Buttons::Ok});
        return 0;
    });
}

const char* SUITE_CALL 外部接口_取主标题(HostInt conn) {
    static std::string answer;
    return standin::guarded("外部接口_取主标题", standin::noText, [&] {
        const auto c = standin::connection(conn);
        return standin::toHost(answer, c ? title(c, "") : std::string());
    });
}

const char* SUITE_CALL 外部接口_取副标题(HostInt conn, const char* menu) {
    static std::string answer;
    return standin::guarded("外部接口_取副标题", standin::noText, [&] {
        const auto c = standin::connection(conn);
        const auto m = standin::fromHost(menu);
        return standin::toHost(answer, c && m && !m->empty() ? title(c, *m) : std::string());
    });
}

const char* SUITE_CALL 外部接口_取权限(HostInt conn, const char* employee, const char* menu) {
    static std::string answer;
    return standin::guarded("外部接口_取权限", standin::noText, [&] {
        const auto c = standin::connection(conn);
        const auto e = standin::fromHost(employee), m = standin::fromHost(menu);
        if (!c || !e || !m) return standin::toHost(answer, "");
        const auto sql =
            store::bind(c, "SELECT rights FROM suite_permissions WHERE employee = ? AND menu = ?",
                        {store::Text{*e}, store::Text{*m}});
        return standin::toHost(answer, sql ? standin::firstField(c, *sql, "rights").value_or("") : "");
    });
}

int SUITE_CALL 外部接口_是否有某权限(const char* permissions, const char* code) {
    return standin::guarded("外部接口_是否有某权限", 0, [&] {
        const auto p = standin::fromHost(permissions), k = standin::fromHost(code);
        return p && k && holdsRight(*p, *k) ? 1 : 0;
    });
}

int SUITE_CALL 外部接口_信息框(HostInt conn, const char* code, const char* extra) {
    return standin::guarded("外部接口_信息框", 0, [&] {
        const auto c = standin::connection(conn);
        const auto k = standin::fromHost(code), x = standin::fromHost(extra);
        if (!c || !k || !x) return 0;
        return codedMessage(c, *k, *x);
    });
}

int SUITE_CALL 外部接口_执行语句(HostInt conn, const char* sql) {
    return standin::guarded("外部接口_执行语句", 0, [&] {
        const auto s = standin::fromHost(sql);
        return s && standin::execute(standin::connection(conn), *s) ? 1 : 0;
    });
}

const char* SUITE_CALL 外部接口_单项查询(HostInt conn, const char* sql, const char* field) {
    static std::string answer;
    return standin::guarded("外部接口_单项查询", standin::noText, [&] {
        const auto s = standin::fromHost(sql), f = standin::fromHost(field);
        if (!s || !f) return standin::toHost(answer, "");
        return standin::toHost(answer, standin::firstField(standin::connection(conn), *s, *f).value_or(""));
    });
}

HostInt SUITE_CALL 外部接口_多项查询(HostInt conn, const char* sql) {
    return standin::guarded("外部接口_多项查询", HostInt(0), [&] {
        const auto s = standin::fromHost(sql);
        return s ? reinterpret_cast<HostInt>(standin::storedResult(standin::connection(conn), *s))
                 : HostInt(0);
    });
}

const char* SUITE_CALL 外部接口_取服务器时间(HostInt conn) {
    static std::string answer;
    return standin::guarded("外部接口_取服务器时间", standin::noText, [&] {
        const auto now = standin::firstField(standin::connection(conn), "SELECT NOW() AS now", "now");
        return standin::toHost(answer, now.value_or(""));
    });
}
