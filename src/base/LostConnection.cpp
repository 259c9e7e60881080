#include "base/LostConnection.h"

#include "base/HostSql.h"
#include "forms/Forms.h"
#include "store/ConnectionState.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace module {

namespace {

// The messages that announce a change the database has confirmed.
constexpr std::array<const char*, 8> storedCodes{"001_007_00026", "001_007_00028", "001_1000_00024",
                                                 "001_007_00004", "001_007_00008", "001_007_00019",
                                                 "001_007_00022", "001_007_00024"};

constexpr const char* reopen = "本模块不能再读取或保存数据。请关闭本模块的窗口，重新打开本模块后再继续。";

// The loss last said, and the user action in which it was said.
struct Told {
    unsigned loss;
    std::uint64_t event;
    bool operator==(const Told&) const = default;
};
std::optional<Told> told;
// The loss for which the unknown outcome has been said.
std::optional<unsigned> unknownToldFor;

Told now() {
    return {store::lossesSeen(), forms::eventSerial()};
}

void box(const std::string& text) {
    told = now();
    forms::showMessageBox({text, "下发任务", forms::Icon::Error, forms::Buttons::Ok});
}

} // namespace

bool connectionLost() {
    return store::connectionLost(connection());
}

void tellConnectionLost(const std::string& code) {
    if (told == now()) return;
    // Lost during a COMMIT, the operation's own message (success or failure) would guess; later
    // actions only meet the lost connection.
    if (store::lostDuringCommit(connection()) && unknownToldFor != store::lossesSeen())
        return tellOutcomeUnknown();
    const bool stored = std::find(storedCodes.begin(), storedCodes.end(), code) != storedCodes.end();
    box(std::string(stored ? "已保存。但随后与数据库的连接断开了，" : "与数据库的连接已断开，") + "\n" +
        reopen);
}

void tellOutcomeUnknown() {
    unknownToldFor = store::lossesSeen();
    box("保存时与数据库的连接断开了，无法确定刚才的操作是否已经保存。\n请关闭并重新打开本模块，"
        "查看结果后再决定是否重做。");
}

void tellLockedByOther() {
    forms::showMessageBox({"另一位用户正在修改同一任务，本次操作没有保存。\n请稍后再试。", "下发任务",
                           forms::Icon::Warning, forms::Buttons::Ok});
}

bool toldOutcome(suite::Outcome outcome) {
    if (outcome == suite::Outcome::unknown) {
        tellOutcomeUnknown();
        return true;
    }
    if (outcome != suite::Outcome::locked) return false;
    suite::takeLockedInThisAction(); // told here: not again by the next message of this action
    tellLockedByOther();
    return true;
}

std::string unreadListStatus() {
    return connectionLost() ? "列表未能载入：与数据库的连接已断开，请重新打开本模块"
                            : "列表未能载入：读取数据失败，请刷新列表";
}

} // namespace module
