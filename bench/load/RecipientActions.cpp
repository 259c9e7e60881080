#include "bench/load/RecipientActions.h"

#include <array>
#include <stdexcept>

namespace load {

namespace {

constexpr const char* tree = "树型框1";
constexpr const char* list = "超级列表框_总列表";
constexpr const char* root = "任务管理面板";
constexpr const char* unread = "任务管理面板/我的任务/未阅读任务";
constexpr const char* notAccepted = "任务管理面板/我的任务/未接受任务";
constexpr const char* notCompleted = "任务管理面板/我的任务/未完成任务";
constexpr const char* received = "任务管理面板/我的文档/收到的文件";

constexpr std::array<const char*, 12> lists{"任务管理面板/我的任务",
                                            unread,
                                            notAccepted,
                                            notCompleted,
                                            "任务管理面板/我的任务/待审核任务",
                                            "任务管理面板/我的任务/已完成任务",
                                            "任务管理面板/我的任务/拒绝中任务",
                                            "任务管理面板/我的任务/已拒绝任务",
                                            "任务管理面板/我的任务/被终止任务",
                                            "任务管理面板/我的文档/发送的文件",
                                            "任务管理面板/我的文档/草稿的文件",
                                            received};

constexpr std::array<const char*, 6> searchWords{"报告", "总结", "检查", "计划", "负载", "第一季度销售总结"};

// The root first, so that choosing the node is a change of selection, which loads its list.
void show(forms::Window& centre, const char* path) {
    headless::selectTreeNode(centre, tree, root);
    headless::selectTreeNode(centre, tree, path);
}

// A row of the list's page at random, or -1 when it is empty.
int anyRow(Session& s, forms::Window& centre) {
    const int rows = centre.get<forms::ListView>(list).rowCount();
    return rows == 0 ? -1 : s.pick(rows);
}

void page(Session& s, forms::Window& centre) {
    show(centre, lists[0]);
    for (const char* button : {"超级按钮_尾页", "超级按钮_下页"}) {
        if (!centre.get<forms::ImageButton>(button).enabled()) continue;
        s.begin(button == std::string("超级按钮_尾页") ? "page: last" : "page: next");
        headless::click(centre, button);
        s.end();
        return;
    }
}

// What a sent letter of the type claims for the checks.
const char* claimOf(const std::string& type) {
    return type == "完成申请" ? "completion" : type == "拒绝申请" ? "refusal" : "report";
}

// What a user told that the task was deleted after his list or window was loaded claims.
Claim goneClaim(Session& s, long long task) {
    return {"gone", s.options().employee, std::to_string(task), "", ""};
}

// Writes and sends the letter the review window opened; claims it when the user is told it went,
// or that its task was deleted meanwhile.
void sendLetter(Session& s, const std::string& type, long long task, bool& opened) {
    s.observer().onWindow("任务信件", [&s, &opened, type, task](forms::Window& letter) {
        opened = true;
        s.end();
        s.actIn(letter, [&] {
            // The window stops loading, sending off, when the task was deleted after the review
            // window opened: a conflict that the checks verify, not a refused click.
            if (!letter.get<forms::ImageButton>("超级按钮_发送").enabled()) {
                s.begin("send: " + type);
                s.end().claim = goneClaim(s, task);
                return;
            }
            const std::string title = s.uniqueTitle();
            headless::type(letter, "编辑框_标题", title);
            headless::type(letter, "编辑框_内容", "负载测试：" + type + "的内容。");
            s.begin("send: " + type);
            headless::click(letter, "超级按钮_发送");
            Record& r = s.end();
            if (told(r, "001_007_00022"))
                r.claim = {claimOf(type), s.options().employee, std::to_string(task), "",
                           type + "：" + title};
            else if (toldGone(r))
                r.claim = goneClaim(s, task);
        });
    });
}

// Opens a row of the list in the task review window and does what the window's work says there.
void openTask(Session& s, forms::Window& centre, const char* path,
              const std::function<void(forms::Window&, long long)>& work) {
    show(centre, path);
    const int row = anyRow(s, centre);
    if (row < 0) return;
    const long long task = centre.get<forms::ListView>(list).itemValue(row);
    s.begin("open a task");
    const std::size_t opening = s.records().size() - 1;
    s.observer().onWindow("任务查阅", [&s, &work, task, path](forms::Window& review) {
        Record& opened = s.end();
        // The header shows the state the user now sees; an unread task shows it read.
        if (path == std::string(unread) &&
            review.get<forms::Label>("透明标签_任务").text().ends_with("未接受"))
            opened.claim = {"read", s.options().employee, std::to_string(task), "", ""};
        s.actIn(review, [&] { work(review, task); });
    });
    headless::doubleClickRow(centre, list, row);
    s.end();
    // A task deleted after the list was loaded cannot be read.
    if (Record& r = s.at(opening); toldGone(r)) r.claim = goneClaim(s, task);
}

// True when the review window offers the button with that caption: the buttons follow the state the
// window found, which may have changed since the list was loaded.
bool offers(forms::Window& review, const char* button, const char* caption) {
    const auto& offered = review.get<forms::ImageButton>(button);
    return offered.text() == caption && headless::shownToUser(offered) && offered.enabled();
}

void accept(Session& s, forms::Window& review, long long task) {
    if (!offers(review, "超级按钮_接受", "接受任务")) return;
    s.begin("accept");
    headless::click(review, "超级按钮_接受");
    Record& r = s.end();
    if (told(r, "001_007_00019")) r.claim = {"accepted", s.options().employee, std::to_string(task), "", ""};
}

// The messages of the record, for a failure note.
std::string toldText(const Record& r) {
    std::string out;
    for (const Message& m : r.messages)
        out += " " + m.code + " \"" + m.text + "\"";
    return r.messages.empty() ? " nothing" : out;
}

// Opens a task of the list and writes a letter of the type through the review window's button, when
// the window offers it.
void writeLetter(Session& s, forms::Window& centre, const char* path, const char* type, const char* button) {
    openTask(s, centre, path, [&](forms::Window& review, long long task) {
        if (!offers(review, button, type)) return;
        bool opened = false;
        s.begin(std::string("open a letter: ") + type);
        const std::size_t opening = s.records().size() - 1;
        sendLetter(s, type, task, opened);
        headless::click(review, button);
        if (opened) return;
        Record& r = s.at(opening);
        s.end();
        if (toldGone(r))
            r.claim = goneClaim(s, task);
        else
            throw std::runtime_error("no letter window after " + std::string(type) + "; the window says \"" +
                                     review.get<forms::Label>("透明标签_任务").text() +
                                     "\", the user was told" + toldText(r));
    });
}

void readLetter(Session& s, forms::Window& centre) {
    show(centre, received);
    const int row = anyRow(s, centre);
    if (row < 0) return;
    const long long letterId = centre.get<forms::ListView>(list).itemValue(row);
    s.begin("open a received letter");
    const std::size_t opening = s.records().size() - 1;
    s.observer().onWindow("任务信件", [&s](forms::Window& letter) {
        s.end();
        s.actIn(letter, [] {});
    });
    headless::doubleClickRow(centre, list, row);
    s.end();
    // A letter deleted with its task after the folder was loaded cannot be read.
    if (Record& r = s.at(opening); toldGone(r))
        r.claim = {"letter gone", s.options().employee, "", "", "", std::to_string(letterId)};
}

} // namespace

void chooseAList(Session& s, forms::Window& centre) {
    const char* path = lists[s.pick(static_cast<int>(lists.size()))];
    headless::selectTreeNode(centre, tree, root);
    s.begin(std::string("list: ") + (std::string(path).substr(std::string(root).size() + 1)));
    headless::selectTreeNode(centre, tree, path);
    s.end();
}

void search(Session& s, forms::Window& centre) {
    const bool fuzzy = s.pick(4) != 0;
    headless::type(centre, "编辑框_查询", searchWords[s.pick(static_cast<int>(searchWords.size()))]);
    if (centre.get<forms::CheckBox>("选择框1").checked() != fuzzy) headless::click(centre, "选择框1");
    s.begin(fuzzy ? "search: fuzzy" : "search: exact");
    headless::click(centre, "超级按钮_查询");
    s.end();
}

void recipientStep(Session& s, forms::Window& centre) {
    static constexpr Step steps[] = {
        {20, chooseAList},
        {8, page},
        {10, search},
        {15, [](Session& s,
                forms::Window& centre) { openTask(s, centre, unread, [](forms::Window&, long long) {}); }},
        {15,
         [](Session& s, forms::Window& centre) {
             openTask(s, centre, s.pick(2) ? unread : notAccepted,
                      [&s](forms::Window& review, long long task) { accept(s, review, task); });
         }},
        {10,
         [](Session& s, forms::Window& centre) {
             writeLetter(s, centre, notCompleted, "完成申请", "超级按钮_接受");
         }},
        {4,
         [](Session& s, forms::Window& centre) {
             writeLetter(s, centre, notAccepted, "拒绝申请", "超级按钮_拒绝申请");
         }},
        {6,
         [](Session& s, forms::Window& centre) {
             writeLetter(s, centre, notCompleted, "任务汇报", "超级按钮_拒绝申请");
         }},
        {5, readLetter},
    };
    runOneOf(s, centre, steps);
}

} // namespace load
