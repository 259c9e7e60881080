// picker: display schemes, the filter dialog and the list-filling service.
#include "Boundary.h"
#include "FilterDialog.h"
#include "ListFilling.h"
#include "Sql.h"
#include "store/Export.h"

#include <algorithm>
#include <optional>
#include <utility>

#include STANDIN_SYMBOLS

extern "C" {
EXPORTED const char* SUITE_CALL 外部接口_取默认方案编号(HostInt conn, const char* listCode,
                                                        const char* employee)
    EXPORT_AS(外部接口_取默认方案编号);
EXPORTED const char* SUITE_CALL 外部接口_筛选(HostInt conn, const char* listCode, const char* employee,
                                              const char* baseQuery) EXPORT_AS(外部接口_筛选);
EXPORTED int SUITE_CALL 外部接口_刷新超表(HostInt conn, HostInt listView, const char* scheme, const char* sql,
                                          int show, int page, const char* employee)
    EXPORT_AS(外部接口_刷新超表);
EXPORTED int SUITE_CALL 外部接口_取记录总数(HostInt conn, const char* sql, const char* scheme)
    EXPORT_AS(外部接口_取记录总数);
}

const char* SUITE_CALL 外部接口_取默认方案编号(HostInt conn, const char* listCode, const char* employee) {
    static std::string answer;
    return standin::guarded("外部接口_取默认方案编号", standin::noText, [&] {
        const auto l = standin::fromHost(listCode), e = standin::fromHost(employee);
        if (!l || !e) return standin::toHost(answer, "");
        return standin::toHost(answer, standin::defaultScheme(standin::connection(conn), *l, *e));
    });
}

namespace {
// The appending service reads the base statement with its own condition before it offers the
// schemes; a statement it cannot read so fails the filter.
bool readableWithOwnCondition(store::Connection c, const std::string& listCode, const char* baseQuery) {
    if (standin::statementUse() != standin::StatementUse::appending) return true;
    const auto base = standin::fromHost(baseQuery);
    const auto schemes = standin::schemesOf(c, listCode);
    const auto scheme = schemes.empty() ? std::nullopt : standin::loadScheme(c, schemes.front().number);
    return base && scheme && standin::countRecords(c, standin::withOwnCondition(*base, *scheme));
}
} // namespace

// The dialog offers the list code's schemes; the one chosen becomes the user's default.
const char* SUITE_CALL 外部接口_筛选(HostInt conn, const char* listCode, const char* employee,
                                     const char* baseQuery) {
    static std::string answer;
    return standin::guarded("外部接口_筛选", standin::noText, [&] {
        const auto c = standin::connection(conn);
        const auto l = standin::fromHost(listCode), e = standin::fromHost(employee);
        if (!c || !l || !e || !readableWithOwnCondition(c, *l, baseQuery)) return standin::toHost(answer, "");
        const auto schemes = standin::schemesOf(c, *l);
        const std::string chosen =
            standin::chooseDisplayScheme(*l, schemes, standin::defaultScheme(c, *l, *e));
        const bool offered =
            std::any_of(schemes.begin(), schemes.end(), [&](const auto& s) { return s.number == chosen; });
        if (chosen.empty() || !offered || !standin::chooseScheme(c, *l, *e, chosen))
            return standin::toHost(answer, "");
        return standin::toHost(answer, chosen);
    });
}

namespace {
// The count of the statement the list-filling service has just paged: the paging class asks for it
// right after the first page, and counting again would read the same rows twice. Taken once.
struct LastCount {
    HostInt connection = 0;
    std::string statement;
    std::optional<long long> total;
};
LastCount& lastCount() {
    static LastCount last;
    return last;
}
} // namespace

int SUITE_CALL 外部接口_刷新超表(HostInt conn, HostInt listView, const char* scheme, const char* sql,
                                 int show, int page, const char*) {
    return standin::guarded("外部接口_刷新超表", 0, [&] {
        const auto c = standin::connection(conn);
        const auto n = standin::fromHost(scheme), s = standin::fromHost(sql);
        if (!c || !n || !s) return 0;
        const auto list = standin::listByHandle(listView);
        const auto displayScheme = standin::loadScheme(c, *n);
        lastCount() = {};
        if (!list) return 0;
        if (!displayScheme) {
            list->removeAllRows();
            return 0;
        }
        const auto filled =
            standin::fillList(c, *list, *displayScheme, *s, show != 0, page, standin::statementUse());
        if (filled.total) lastCount() = {conn, *s, filled.total};
        return filled.pages;
    });
}

namespace {
// The records of the statement as the service reads it.
std::optional<long long> countOf(store::Connection c, const std::string& statement, const char* scheme) {
    if (standin::statementUse() == standin::StatementUse::wrapping)
        return standin::countRecords(c, statement);
    const auto number = standin::fromHost(scheme);
    const auto displayScheme = number ? standin::loadScheme(c, *number) : std::nullopt;
    if (!displayScheme) return std::nullopt;
    return standin::countRecords(c, standin::withOwnCondition(statement, *displayScheme));
}
} // namespace

int SUITE_CALL 外部接口_取记录总数(HostInt conn, const char* sql, const char* scheme) {
    return standin::guarded("外部接口_取记录总数", -1, [&] {
        const auto s = standin::fromHost(sql);
        LastCount last = std::exchange(lastCount(), {});
        const bool counted = s && last.total && last.connection == conn && last.statement == *s;
        const auto total = counted ? last.total
                           : s     ? countOf(standin::connection(conn), *s, scheme)
                                   : std::nullopt;
        return total ? int(std::min<long long>(*total, INT32_MAX)) : -1;
    });
}
