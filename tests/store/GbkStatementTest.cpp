// Statements built with store::bind on a GBK connection, as the host opens it: Chinese texts and
// hostile texts reach the tables unchanged and never change a statement's meaning.
#include "store/Store.h"
#include "store/Text.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <mysql.h>

namespace {

using testing_support::TestDatabase;

class GbkStatement : public ::testing::Test {
  protected:
    TestDatabase db; // GBK connection
    store::Connection conn = db.connection();

    void execute(const std::optional<std::string>& sql) {
        ASSERT_TRUE(sql) << "statement was not built";
        const auto bytes = store::toConnectionText(conn, *sql);
        ASSERT_TRUE(bytes);
        ASSERT_EQ(mysql_real_query(conn, bytes->data(), bytes->size()), 0) << mysql_error(conn);
    }

    void insertTask(std::string_view title, std::string_view departments = "",
                    std::string_view employees = "") {
        execute(store::bind(conn,
                            "INSERT INTO zg_rwnr (发送人编号, 接收部门编号, 接收人编号, 任务标题, 任务内容) "
                            "VALUES (?, ?, ?, ?, ?)",
                            {store::Text{"0001"}, store::Text{departments}, store::Text{employees},
                             store::Text{title}, store::Text{title}}));
    }

    // The titles of the tasks meeting the condition, in insertion order.
    std::vector<std::string> titlesWhere(const std::optional<std::string>& condition) {
        if (!condition) {
            ADD_FAILURE() << "condition was not built";
            return {};
        }
        store::ResultSet r =
            store::query(conn, "SELECT 任务标题 FROM zg_rwnr WHERE " + *condition + " ORDER BY id");
        EXPECT_TRUE(r) << mysql_error(conn);
        std::vector<std::string> titles;
        for (bool more = r.first(); more; more = r.next())
            titles.push_back(r.field(store::zg_rwnr::任务标题).value_or("<null>"));
        return titles;
    }

    long long questionsSent() {
        store::ResultSet r = store::query(conn, "SHOW SESSION STATUS LIKE 'Questions'");
        return r.first() ? std::stoll(r.field("Value").value_or("-1")) : -1;
    }
};

// Texts whose GBK form holds 0x5C as a trail byte (縗 BF5C, 運 DF5C, 錦 E55C, 誠 D55C) next to
// quotes and backslashes: a byte-wise escape would split them and open the literal.
const char* const kTexts[] = {
    "第一季度销售总结：回款与重点客户",
    "縗' OR '1'='1",
    "運錦誠縗",
    "縗\\",
    "O'Brien 的报价单 C:\\报价\\2025",
    "\"引号\" 与 '单引号' 与 \\' 组合",
    "50%_折扣\n第二行",
};

TEST_F(GbkStatement, TextsArriveAndReturnUnchanged) {
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        insertTask(text);
        const auto found =
            titlesWhere(store::bind(conn, "任务标题 = ? AND 任务内容 = ? AND 发送人编号 = ?",
                                    {store::Text{text}, store::Text{text}, store::Text{"0001"}}));
        EXPECT_EQ(found, std::vector<std::string>{text});
        // The server holds the characters themselves, not their GBK bytes.
        EXPECT_EQ(db.scalar("SELECT 任务标题 FROM zg_rwnr ORDER BY id DESC LIMIT 1"), text);
    }
    EXPECT_EQ(db.count("zg_rwnr"), static_cast<long long>(std::size(kTexts)));
}

TEST_F(GbkStatement, StateTextsCompareExactly) {
    execute(store::bind(conn,
                        "INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES (?, ?, ?, ?)",
                        {store::Text{"0002"}, store::Text{"1"}, store::Text{store::flag::no},
                         store::Text{store::state::unread}}));
    store::ResultSet r =
        store::query(conn, *store::bind(conn, "SELECT 是否查看, 任务状态 FROM zg_rwsp WHERE 任务状态 = ?",
                                        {store::Text{"未阅读"}}));
    ASSERT_TRUE(r.first());
    EXPECT_EQ(r.field("是否查看"), "假");
    EXPECT_EQ(r.field("任务状态"), "未阅读");
    EXPECT_EQ(db.count("zg_rwsp WHERE 任务状态 = '未阅'"), 0);
}

TEST_F(GbkStatement, TextWithoutGbkFormBuildsNoStatement) {
    EXPECT_FALSE(store::bind(conn, "SELECT ?", {store::Text{"任务 😀"}}));
    EXPECT_FALSE(store::bind(conn, "SELECT ?", {store::Contains{"😀"}}));
}

TEST_F(GbkStatement, ContainsMatchesWildcardsAndEscapesLiterally) {
    for (const char* title : {"50%", "500", "a_b", "axb", "c\\d", "cd", "it's", "its", "縗%", "縗x", "運\\"})
        insertTask(title);
    const struct {
        const char* searched;
        std::vector<std::string> found;
    } cases[] = {
        {"50%", {"50%"}},         {"0", {"50%", "500"}}, {"_", {"a_b"}},
        {"\\", {"c\\d", "運\\"}}, {"'", {"it's"}},       {"縗%", {"縗%"}},
        {"縗", {"縗%", "縗x"}},   {"運\\", {"運\\"}},    {"%", {"50%", "縗%"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titlesWhere(store::bind(conn, "任务标题 LIKE ?", {store::Contains{c.searched}})), c.found)
            << c.searched;
}

TEST_F(GbkStatement, ListHoldsMatchesWholeElements) {
    for (const char* list : {",112,", ",12,", ",5,7,", ",a%b,", ",axxb,", ",", ""})
        insertTask(list, "", list);
    const struct {
        const char* element;
        std::vector<std::string> found;
    } cases[] = {
        {"12", {",12,"}}, {"5", {",5,7,"}}, {"7", {",5,7,"}}, {"1", {}}, {"a%b", {",a%b,"}}, {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titlesWhere(store::bind(conn, "接收人编号 LIKE ?", {store::ListHolds{c.element}})), c.found)
            << c.element;
}

TEST_F(GbkStatement, RefusedGbkBytesNeverReachTheServer) {
    // 0xBF starts a GBK character but 0x27 cannot end one: a byte-wise escape would turn the pair
    // into 縗 followed by a closing quote.
    const std::string raw = "\xBF\x27 OR 1=1 -- ";
    EXPECT_FALSE(text::gbkToUtf8(raw));
    EXPECT_EQ(text::gbkToUtf8("\xBF\x5C"), "縗");

    insertTask("原标题");
    const long long before = questionsSent();
    // Raw bytes mistaken for a text: neither bound nor sent.
    EXPECT_FALSE(
        store::bind(conn, "UPDATE zg_rwnr SET 任务标题 = '改' WHERE 任务标题 = ?", {store::Text{raw}}));
    store::ResultSet r =
        store::query(conn, "UPDATE zg_rwnr SET 任务标题 = '改' WHERE 任务标题 = '" + raw + "'");
    EXPECT_FALSE(r);
    EXPECT_EQ(questionsSent(), before + 1); // only the counter's own query went out
    EXPECT_EQ(db.scalar("SELECT 任务标题 FROM zg_rwnr"), "原标题");
}

} // namespace
