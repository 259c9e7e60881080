#include "SuiteFixture.h"

#include "headless/TestUi.h"
#include "store/Db.h"

namespace {

class ListFillingTest : public SuiteTest {
  protected:
    ListFillingTest() {
        std::string values;
        for (int i = 1; i <= 45; ++i)
            values += (i > 1 ? "," : "") + std::string("('0001', '任务") + std::to_string(i) + "', '2007-1-" +
                      std::to_string(i % 28 + 1) + "')";
        db.exec("INSERT INTO zg_rwnr (发送人编号, 任务标题, 生效日期) VALUES " + values);
        forms::FormSpec spec{"列表", "列表", {0, 0, 400, 300}, {}};
        forms::ControlSpec list;
        list.name = "list";
        list.kind = forms::Kind::ListView;
        list.rect = {0, 0, 380, 260};
        spec.controls.push_back(list);
        window = forms::backend().createWindow(spec);
    }
    forms::ListView& list() { return window->get<forms::ListView>("list"); }
    int fill(const std::string& sql, int show, int page, const std::string& scheme = "007_006_01") {
        return services().刷新超表(conn(), list().handle(), scheme, sql, show, page, "0001");
    }
    std::vector<std::intptr_t> values() {
        std::vector<std::intptr_t> v;
        for (int row = 0; row < list().rowCount(); ++row)
            v.push_back(list().itemValue(row));
        return v;
    }

    headless::TestUi ui;
    std::unique_ptr<forms::Window> window;
    const std::string all = "SELECT * FROM zg_rwnr";
};

TEST_F(ListFillingTest, PagesOfTheSchemeSizeCarryTheirKeys) {
    EXPECT_EQ(fill(all, 1, 1), 3);
    ASSERT_EQ(list().columnCount(), 4);
    EXPECT_EQ(list().columnTitle(0), "任务标题");
    EXPECT_EQ(list().columnWidth(0), 240);
    ASSERT_EQ(list().rowCount(), 20);
    EXPECT_EQ(list().itemValue(0), 45); // newest first
    EXPECT_EQ(list().cell(0, 0), "任务45");
    EXPECT_EQ(list().cell(0, 1), "2007-1-18");

    // Pages past the middle are read from the end: the same rows in the same order.
    auto descending = [](int from, int to) {
        std::vector<std::intptr_t> v;
        for (int i = from; i >= to; --i)
            v.push_back(i);
        return v;
    };
    EXPECT_EQ(fill(all, 1, 2), 3);
    EXPECT_EQ(values(), descending(25, 6));

    EXPECT_EQ(fill(all, 1, 3), 3);
    EXPECT_EQ(values(), (std::vector<std::intptr_t>{5, 4, 3, 2, 1}));
    EXPECT_EQ(fill(all, 1, 7), 3); // beyond the last page: the last page
    EXPECT_EQ(values(), (std::vector<std::intptr_t>{5, 4, 3, 2, 1}));

    // The other scheme: its own columns, oldest first.
    EXPECT_EQ(fill(all, 1, 1, "007_006_02"), 3);
    EXPECT_EQ(list().columnCount(), 3);
    EXPECT_EQ(list().itemValue(0), 1);
    EXPECT_EQ(fill(all, 1, 3, "007_006_02"), 3);
    EXPECT_EQ(values(), (std::vector<std::intptr_t>{41, 42, 43, 44, 45}));

    EXPECT_EQ(services().取记录总数(conn(), all, "007_006_01"), 45);
    EXPECT_EQ(services().取记录总数(conn(), all + " WHERE id > 40", "007_006_01"), 5);
}

TEST_F(ListFillingTest, NothingToShowEmptiesTheList) {
    struct Case {
        std::string sql;
        int show;
        std::string scheme;
    };
    const Case cases[] = {
        {"SELECT id FROM zg_rwnr", 0, "007_006_01"},      // display flag 0
        {all + " WHERE id > 100", 1, "007_006_01"},       // no record
        {"SELECT * FROM no_such_table", 1, "007_006_01"}, // failing statement
        {all, 1, "no_such_scheme"},
    };
    for (const Case& c : cases) {
        fill(all, 1, 1);
        EXPECT_EQ(fill(c.sql, c.show, 1, c.scheme), 0) << c.sql;
        EXPECT_EQ(list().rowCount(), 0) << c.sql;
    }
    EXPECT_EQ(services().刷新超表(conn(), 987654, "007_006_01", all, 1, 1, "0001"), 0); // no such list view
}

} // namespace

namespace {

long long questions(store::Connection c) {
    store::ResultSet r = store::query(c, "SHOW SESSION STATUS LIKE 'Questions'");
    return r.first() ? std::stoll(r.field("Value").value_or("-1")) : -1;
}

// The count right after a page of the same statement is the one the page was found with; any other
// count is taken anew.
TEST_F(ListFillingTest, CountsTheStatementJustPagedOnce) {
    auto* c = reinterpret_cast<store::Connection>(conn());
    const std::string mine = "SELECT * FROM zg_rwnr WHERE 发送人编号 = '0001'";
    ASSERT_EQ(fill(mine, 1, 1), 3);
    long long before = questions(c);
    EXPECT_EQ(services().取记录总数(conn(), mine, "007_006_01"), 45);
    EXPECT_EQ(questions(c) - before, 1) << "only the status query itself";

    db.exec("DELETE FROM zg_rwnr WHERE id > 40");
    before = questions(c);
    EXPECT_EQ(services().取记录总数(conn(), mine, "007_006_01"), 40) << "taken once, then counted again";
    EXPECT_GT(questions(c) - before, 1);
    ASSERT_EQ(fill(mine, 1, 1), 2);
    EXPECT_EQ(services().取记录总数(conn(), all, "007_006_01"), 40) << "another statement is counted";

    // A first page that is not full holds every record: nothing more is counted.
    const auto statementsOf = [&](const std::string& sql) {
        const long long start = questions(c);
        fill(sql, 1, 1);
        return questions(c) - start;
    };
    const std::string few = mine + " AND id > 35";
    EXPECT_EQ(statementsOf(mine) - statementsOf(few), 1);
    before = questions(c);
    EXPECT_EQ(services().取记录总数(conn(), few, "007_006_01"), 5);
    EXPECT_EQ(questions(c) - before, 1);
}

} // namespace
