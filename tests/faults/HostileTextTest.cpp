// Hostile texts in every free-text field, typed by a user: each is stored byte for byte, as another
// host reads it back with HEX() on its own connection, or refused with a message and nothing
// stored; under the server's strict mode and under a lenient one alike. And a modify keeps what
// the connection could not show.
#include "base/State.h"
#include "issuing/IssuingFixture.h"
#include "issuing/TaskEditorWindow.h"
#include "reading/LetterWindow.h"
#include "store/Db.h"
#include "suite/Suite.h"
#include "support/ModuleHarness.h"

#include <cstdio>
#include <mysql.h>

namespace {

using forms::Window;
using headless::click;

struct HostileText {
    const char* name;
    std::string text;
    bool storable; // false: it must be refused
};

// A 31st character cannot be typed into a title box; the title check stands behind it for callers
// that fill the box otherwise.

std::vector<HostileText> corpus(bool title) {
    std::vector<HostileText> texts = {
        {"single quote", "it's", true},
        {"backslash", "a\\b\\", true},
        {"escaped quote", "\\'", true},
        {"LIKE wildcards", "100%_x", true},
        {"statement", "'; DROP TABLE zg_rwnr; --", true},
        {"double quotes", "\"引号\"", true},
        {"GBK trail byte 0x5C", "乗俓僜刓\\", true},
        {"NUL", std::string("空\0字节", 10), true},
        {"control characters", "tab\tcr\rlf\n\x01\x1f", true},
        {"trailing blanks", "末尾空格  ", true},
        {"emoji", "完成😀", false},
        {"euro sign", "价格€", false},
        {"no-break space", "a\u00a0b", false},
        {"extension B", "𠀀字", false},
    };
    std::string thirty;
    for (int i = 0; i < 30; ++i)
        thirty += "字";
    if (title) {
        texts.push_back({"30 characters", thirty, true});
    } else {
        texts.push_back({"65,535 bytes", std::string(65535, 'a'), true});
        texts.push_back({"65,536 bytes", std::string(65536, 'a'), false});
        texts.push_back({"17 MB", std::string(17 << 20, 'a'), false});
    }
    return texts;
}

std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

class HostileTexts : public testing_support::ModuleHarness {
  protected:
    void SetUp() override {
        ModuleHarness::SetUp();
        db->exec(issuing_tests::company);
        suite::services().信息框 = [this](HostInt, const std::string& code, const std::string&) {
            shown.push_back(code);
            return 5;
        };
        suite::services().取服务器时间 = [](HostInt) { return std::string("2030-01-15 10:00:00"); };
    }
    void publish(const std::string& title, const std::string& content) {
        signIn("0001");
        module::state().编辑模式 = module::EditMode::newTask;
        observer.onWindow("任务编辑", [&](Window& w) {
            observer.answerDialog("添加人员", "0003,");
            click(w, "超级按钮_添加职工");
            headless::type(w, "编辑框_任务标题", title);
            headless::type(w, "编辑框_任务内容", content);
            headless::pickDate(w, "日期框_生效日期", {2030, 1, 15});
            headless::pickDate(w, "日期框_终止日期", {2030, 3, 1});
            click(w, "超级按钮_修改发送");
            if (!w.destroyed()) headless::closeBox(w);
        });
        issuing::显示任务编辑();
    }
    void sendLetter(const std::string& title, const std::string& content) {
        signIn("0002");
        auto& s = module::state();
        s.当前信件类型 = "任务汇报";
        s.信件窗口模式 = module::LetterMode::newLetter;
        s.当前信件接收人 = "0001";
        s.当前信件任务编号 = "1";
        observer.onWindow("任务信件", [&](Window& w) {
            headless::type(w, "编辑框_标题", title);
            headless::type(w, "编辑框_内容", content);
            click(w, "超级按钮_发送");
            if (!w.destroyed()) headless::closeBox(w);
        });
        reading::显示任务信件();
    }
    // The column of the rows stored, read on another host's connection.
    std::vector<std::string> storedHex(const std::string& column, const std::string& table) {
        std::vector<std::string> values;
        auto rows = store::query(db->openSecondConnection(),
                                 "SELECT HEX(CONVERT(" + column + " USING utf8mb4)) FROM " + table);
        for (bool more = rows.first(); more; more = rows.next())
            values.push_back(rows.field(0u).value_or(""));
        return values;
    }

    std::vector<std::string> shown;
};

struct Field {
    const char* name;
    bool title;
    const char* column;
    const char* table;
    const char* storedPrefix;
    const char* failureCode; // besides "001_1000_00060", which names what cannot be stored
};

TEST_F(HostileTexts, StoredByteForByteOrRefusedInEveryMode) {
    const Field fields[] = {
        {"task title", true, "任务标题", "zg_rwnr WHERE id > 1", "", "001_007_00027"},
        {"task content", false, "任务内容", "zg_rwnr WHERE id > 1", "", "001_007_00027"},
        {"letter title", true, "信件标题", "zg_rwxj", "任务汇报：", "001_007_00023"},
        {"letter content", false, "信件内容", "zg_rwxj", "", "001_007_00023"},
    };
    int stored = 0, refused = 0;
    for (const char* mode : {"STRICT_TRANS_TABLES", ""}) {
        for (const Field& field : fields) {
            for (const HostileText& h : corpus(field.title)) {
                SCOPED_TRACE(std::string(field.name) + ": " + h.name + " (sql_mode '" + mode + "')");
                db->emptyTaskTables();
                db->exec(
                    "INSERT INTO zg_rwnr (id, 发送人编号, 接收人编号, 任务标题, 任务内容) VALUES (1, '0001', "
                    "',0002,', '月报', '写月报');"
                    "INSERT INTO zg_rwsp (编号, 职工编号, 任务编号, 是否查看, 任务状态) VALUES (1, '0002', "
                    "'1', '真', '未完成')");
                store::query(db->connection(), std::string("SET SESSION sql_mode = '") + mode + "'");
                shown.clear();
                const bool letter = std::string_view(field.table) == "zg_rwxj";
                const std::string plain = "普通";
                if (letter)
                    field.title ? sendLetter(h.text, plain) : sendLetter(plain, h.text);
                else
                    field.title ? publish(h.text, plain) : publish(plain, h.text);
                const auto values = storedHex(field.column, field.table);
                if (h.storable) {
                    EXPECT_EQ(values, std::vector<std::string>{hexOf(field.storedPrefix + h.text)});
                    ++stored;
                } else {
                    EXPECT_TRUE(values.empty()) << "stored altered: " << (values.empty() ? "" : values[0]);
                    // Refused before sending, or by the server (a warning under a lenient mode counts).
                    EXPECT_TRUE(shown == std::vector<std::string>{"001_1000_00060"} ||
                                shown == std::vector<std::string>{field.failureCode})
                        << (shown.empty() ? "nothing shown" : shown[0]);
                    ++refused;
                }
                // The session survives every text, the 17 MB one included.
                EXPECT_EQ(mysql_ping(db->connection()), 0);
            }
        }
    }
    std::printf("hostile texts: %d stored byte for byte, %d refused with a message, 0 altered\n", stored,
                refused);
}

// A title another client stored with characters GBK cannot hold, in tables that can hold them: the
// connection shows "?" in their place, and a modify of the dates alone keeps the title and content
// as stored.
class HostileTextsOnUnicodeTables : public HostileTexts {
  protected:
    HostileTextsOnUnicodeTables() { tables = "utf8mb4"; }
};

TEST_F(HostileTextsOnUnicodeTables, AModifyLeavesTextsTheUserDidNotEditAsStored) {
    db->exec(
        "INSERT INTO zg_rwnr (id, 发送人编号, 接收人编号, 生效日期, 终止日期, 任务标题, 任务内容) VALUES (1, "
        "'0001', ',0002,', '2030-1-15', '2030-2-5', '会议😀€', '地点：𠀀楼\u00a0三层')");
    const auto before = storedHex("CONCAT(任务标题, '|', 任务内容)", "zg_rwnr");
    signIn("0001");
    module::state().编辑模式 = module::EditMode::modify;
    module::state().待修改任务编号 = 1;
    std::string caption;
    observer.onWindow("任务编辑", [&](Window& w) {
        caption = w.text();
        headless::pickDate(w, "日期框_终止日期", {2030, 3, 1});
        click(w, "超级按钮_修改发送");
    });
    issuing::显示任务编辑();
    EXPECT_EQ(shown, std::vector<std::string>{"001_007_00028"});
    EXPECT_EQ(storedHex("CONCAT(任务标题, '|', 任务内容)", "zg_rwnr"), before);
    EXPECT_EQ(db->scalar("SELECT 终止日期 FROM zg_rwnr"), "2030-3-1");
    EXPECT_NE(caption.find("标题和内容含有无法显示的字符"), std::string::npos) << caption;
}

} // namespace
