#include "base/Repeats.h"

#include "base/HostSql.h"
#include "base/State.h"
#include "forms/Forms.h"
#include "store/Store.h"
#include "suite/Suite.h"

#include <optional>

namespace module {

namespace {

// "HH:MM" of the stored time text in the first row's 时间; nothing when there is no row (or the
// read failed: the write then meets the same fault and says so).
std::optional<std::string> timeOfFirst(const std::optional<std::string>& sql) {
    if (!sql) return std::nullopt;
    auto rows = queryRows(*sql);
    if (!rows.first()) return std::nullopt;
    const auto when = store::parseDateTime(rows.field("时间").value_or(""));
    if (!when) return std::string("--:--");
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return two(when->hour) + ":" + two(when->minute);
}

// The condition that the stored time lies at most repeatMinutes before now (a bound value: the
// suite's server time, the clock the stored times come from), and the newest row first.
std::string recentFirst(const char* timeColumn, const char* idColumn) {
    return std::string(" AND CAST(") + timeColumn + " AS DATETIME) >= CAST(? AS DATETIME) - INTERVAL " +
           std::to_string(repeatMinutes) + " MINUTE ORDER BY " + idColumn + " DESC LIMIT 1";
}

bool askedAgain(const std::string& question) {
    return forms::showMessageBox({question, "下发任务", forms::Icon::Question, forms::Buttons::YesNo}) ==
           forms::IDYES;
}

} // namespace

bool confirmUnlessRepeated(const PublicationKey& k) {
    const auto& s = state();
    const std::string now = suite::services().取服务器时间(s.数据库句柄);
    const auto when =
        timeOfFirst(statement("SELECT 创建时间 AS 时间 FROM zg_rwnr WHERE 发送人编号 = ? AND 接收部门编号 = "
                              "? AND 接收人编号 = ? AND "
                              "生效日期 = ? AND 终止日期 = ? AND 任务标题 = ? AND 任务内容 = ?" +
                                  recentFirst("创建时间", "id"),
                              {store::Text{s.当前职工编号}, store::Text{k.接收部门列表},
                               store::Text{k.接收职工列表}, store::Text{k.生效日期}, store::Text{k.终止日期},
                               store::Text{k.任务标题}, store::Text{k.任务内容}, store::Text{now}}));
    return !when || askedAgain("已于 " + *when + " 发布过相同的任务，仍要发布吗？");
}

bool confirmUnlessRepeated(const LetterKey& k) {
    const auto& s = state();
    const std::string now = suite::services().取服务器时间(s.数据库句柄);
    const auto when = timeOfFirst(
        statement("SELECT 时间 FROM zg_rwxj WHERE 发送人编号 = ? AND 接收人编号 = ? AND 任务编号 = ? AND "
                  "发布状态 = ? AND "
                  "信件类型 = ? AND 信件标题 = ? AND 信件内容 = ?" +
                      recentFirst("时间", "编号"),
                  {store::Text{s.当前职工编号}, store::Text{k.接收人编号}, store::Text{k.分配编号},
                   store::Text{store::letter::sent}, store::Text{k.信件类型},
                   store::Text{k.信件类型 + "：" + k.信件标题}, store::Text{k.信件内容}, store::Text{now}}));
    return !when || askedAgain("已于 " + *when + " 发送过相同的信件，仍要发送吗？");
}

} // namespace module
