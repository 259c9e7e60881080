// The task store: table and column names, the texts stored as states, letter types and flags, and
// the text formats of id lists, dates and letter times.
#pragma once

#include "store/Db.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// Task content, one row per issued task.
namespace zg_rwnr {
inline constexpr const char* table = "zg_rwnr";
inline constexpr const char* id = "id";
inline constexpr const char* 发送人编号 = "发送人编号";
inline constexpr const char* 接收部门编号 = "接收部门编号";
inline constexpr const char* 接收人编号 = "接收人编号";
inline constexpr const char* 创建时间 = "创建时间";
inline constexpr const char* 发布时间 = "发布时间";
inline constexpr const char* 生效日期 = "生效日期";
inline constexpr const char* 终止日期 = "终止日期";
inline constexpr const char* 任务标题 = "任务标题";
inline constexpr const char* 任务内容 = "任务内容";
} // namespace zg_rwnr

// Assignments, one row per recipient of a task.
namespace zg_rwsp {
inline constexpr const char* table = "zg_rwsp";
inline constexpr const char* 编号 = "编号";
inline constexpr const char* 职工编号 = "职工编号";
inline constexpr const char* 任务编号 = "任务编号"; // the task's zg_rwnr id as decimal text
inline constexpr const char* 是否查看 = "是否查看";
inline constexpr const char* 任务状态 = "任务状态";
} // namespace zg_rwsp

// Task letters, each about one assignment.
namespace zg_rwxj {
inline constexpr const char* table = "zg_rwxj";
inline constexpr const char* 编号 = "编号";
inline constexpr const char* 发送人编号 = "发送人编号";
inline constexpr const char* 接收人编号 = "接收人编号";
inline constexpr const char* 时间 = "时间";
inline constexpr const char* 任务编号 = "任务编号"; // the assignment's zg_rwsp 编号, not the task id
inline constexpr const char* 发布状态 = "发布状态";
inline constexpr const char* 信件标题 = "信件标题";
inline constexpr const char* 信件内容 = "信件内容";
inline constexpr const char* 信件类型 = "信件类型";
} // namespace zg_rwxj

// Employees (read only).
namespace personnel_file {
inline constexpr const char* table = "personnel_file";
inline constexpr const char* id = "id";
inline constexpr const char* 员工编号 = "员工编号";
inline constexpr const char* 姓名 = "姓名";
inline constexpr const char* 所属部门 = "所属部门";
} // namespace personnel_file

// Categories, departments among them (read only).
namespace personmanage_sort {
inline constexpr const char* table = "personmanage_sort";
inline constexpr const char* id = "id";
inline constexpr const char* 类别编号 = "类别编号";
inline constexpr const char* 类别名称 = "类别名称";
inline constexpr const char* 上级编号 = "上级编号";
inline constexpr const char* 分类项 = "分类项";
inline constexpr const char* departmentKind = "bm"; // 分类项 of the department hierarchy
inline constexpr const char* topLevelParent = "0";  // 上级编号 of a top-level category
} // namespace personmanage_sort

// Assignment states (zg_rwsp 任务状态), compared exactly.
namespace state {
inline constexpr const char* unread = "未阅读";
inline constexpr const char* notAccepted = "未接受";
inline constexpr const char* notCompleted = "未完成";
inline constexpr const char* awaitingReview = "待审核";
inline constexpr const char* completed = "已完成";
inline constexpr const char* refusing = "拒绝中";
inline constexpr const char* refused = "已拒绝";
inline constexpr const char* terminated = "被终止";
// In the order of the task centre's lists (its groups 2 to 9).
inline constexpr std::array<const char*, 8> all = {unread,    notAccepted, notCompleted, awaitingReview,
                                                   completed, refusing,    refused,      terminated};
// A final state is never left.
inline constexpr std::array<const char*, 3> final = {completed, refused, terminated};
} // namespace state

bool isFinalState(std::string_view state);

// Letter types (zg_rwxj 信件类型).
namespace letter {
inline constexpr const char* report = "任务汇报";
inline constexpr const char* reportReply = "汇报回复";
inline constexpr const char* refusalRequest = "拒绝申请";
inline constexpr const char* refusalReply = "拒绝回复";
inline constexpr const char* completionRequest = "完成申请";
inline constexpr std::array<const char*, 5> types = {report, reportReply, refusalRequest, refusalReply,
                                                     completionRequest};
// zg_rwxj 发布状态
inline constexpr const char* sent = "已发送";
inline constexpr const char* draft = "未发送";
} // namespace letter

// Flags (zg_rwsp 是否查看).
namespace flag {
inline constexpr const char* yes = "真";
inline constexpr const char* no = "假";
} // namespace flag

// Id lists: ",a,b," — a leading comma, then every element followed by a comma. No elements give
// the empty text.
std::string makeIdList(const std::vector<std::string>& elements);
std::vector<std::string> splitIdList(std::string_view list); // empty pieces are ignored
// True when the list holds the element enclosed in commas: ",112," does not hold "12".
bool idListContains(std::string_view list, std::string_view element);

struct DateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};

// "2007-1-5": the stored date form, numbers without leading zeros.
std::string dateText(int year, int month, int day);
// "2007-1-5 9:5:7": the stored letter time.
std::string letterTimeText(const DateTime&);
// Reads a date-time text such as the server's "2007-01-05 09:05:07" or a stored "2007-1-5 9:5:7";
// a date alone ("2007-1-5") gives midnight. Nothing for any other text or an impossible date.
std::optional<DateTime> parseDateTime(std::string_view text);
// The decimal integer a text begins with, as the server sends a number field; nothing for a text
// that begins with none, or for a NULL field.
std::optional<long long> integerOf(std::string_view text);
inline std::optional<long long> integerField(const std::optional<std::string>& field) {
    return field ? integerOf(*field) : std::nullopt;
}

// The statement as the operation log receives it: "<tables>|<SQL>".
std::string loggedStatement(std::string_view tables, std::string_view sql);

// Doubles every single quote, then every backslash: the form in which the suite's services take
// texts meant for their own statements (notification details).
std::string escapeSqlText(std::string_view text);

// How the tasks addressed to a user are found: through the recipient index zg_rwnr_recipients,
// which the schema's triggers keep from the id lists, or in the id lists themselves, on a database
// that has no filled index yet.
enum class AddressLookup { index, lists };

// A query whose field "ready" is 1 when the recipient index exists, is filled, and its copies of the
// task texts are of the type and collation of zg_rwnr's columns, so that a search tests them as it
// would test the tasks.
inline constexpr const char* recipientIndexReadyQuery =
    "SELECT COUNT(*) AS ready FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
    "TABLE_NAME = 'zg_rwnr_recipients' AND TABLE_COMMENT <> 'filling' AND (SELECT COUNT(*) FROM "
    "information_schema.COLUMNS t JOIN information_schema.COLUMNS r ON r.TABLE_SCHEMA = DATABASE() AND "
    "r.TABLE_NAME = 'zg_rwnr_recipients' AND r.COLUMN_NAME = t.COLUMN_NAME AND r.COLUMN_TYPE = t.COLUMN_TYPE "
    "AND r.COLLATION_NAME <=> t.COLLATION_NAME WHERE t.TABLE_SCHEMA = DATABASE() AND t.TABLE_NAME = "
    "'zg_rwnr' "
    "AND t.COLUMN_NAME IN ('任务标题', '任务内容')) = 2";

// The condition on zg_rwnr selecting the tasks whose id lists hold the department or the employee
// (the containment rule of the lists, whichever lookup answers it); nothing when a value cannot be
// held on the connection.
std::optional<std::string> addressedTo(Connection, std::string_view employee, std::string_view department,
                                       AddressLookup);

// The statement listing every column of those tasks that also meet the condition `matching` (empty:
// all of them), which names no column but 任务标题 and 任务内容: the index carries copies of these.
// It is one SELECT of zg_rwnr with one WHERE condition, the shape the suite's list services take:
// they may append a condition, an ORDER BY and a LIMIT to it, or count it by wrapping it.
std::optional<std::string> tasksAddressedTo(Connection, std::string_view employee,
                                            std::string_view department, AddressLookup,
                                            std::string_view matching = {});

} // namespace store
