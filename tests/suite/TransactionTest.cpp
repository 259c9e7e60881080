#include "SuiteFixture.h"

#include "suite/Transaction.h"

namespace {

class TransactionTest : public SuiteTest {
  protected:
    TransactionTest() {
        // The chosen insert that fails: an assignment for the employee "fails".
        db.exec("CREATE TRIGGER zg_rwsp_fails BEFORE INSERT ON zg_rwsp FOR EACH ROW "
                "IF NEW.职工编号 = 'fails' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'chosen insert "
                "fails'; END IF");
    }
    int insertAssignment(const std::string& employee) {
        return services().执行语句(conn(),
                                   "INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES ('" +
                                       employee + "', '1', '假', '未阅读')");
    }
    int insertTask() {
        return services().执行语句(conn(),
                                   "INSERT INTO zg_rwnr (发送人编号, 任务标题) VALUES ('0001', '任务')");
    }
    long long rows() { return db.count("zg_rwnr") + db.count("zg_rwsp"); }
};

TEST_F(TransactionTest, AFailedStatementLeavesNothingAfterTheRollback) {
    {
        suite::Transaction t(conn(), "zg_rwnr,zg_rwsp");
        EXPECT_NE(insertTask(), 0);
        EXPECT_NE(insertAssignment("0002"), 0);
        EXPECT_EQ(insertAssignment("fails"), 0);
        t.rollback();
    }
    EXPECT_EQ(rows(), 0);
}

TEST_F(TransactionTest, OnlyACommittedTransactionKeepsItsRows) {
    {
        suite::Transaction t(conn(), "zg_rwnr");
        insertTask();
        // Another host does not see the row before the commit.
        EXPECT_EQ(db.count("zg_rwnr"), 0);
    } // left without commit
    EXPECT_EQ(rows(), 0);

    suite::Transaction t(conn(), "zg_rwnr,zg_rwsp");
    insertTask();
    insertAssignment("0002");
    t.commit();
    t.rollback(); // after the commit: nothing left to undo
    EXPECT_EQ(rows(), 2);
}

TEST_F(TransactionTest, AWrappedServiceFailsTheThirdStatement) {
    int calls = 0;
    auto real = services().执行语句;
    services().执行语句 = [&](HostInt c, const std::string& sql) { return ++calls == 3 ? 0 : real(c, sql); };
    std::vector<int> results;
    {
        suite::Transaction t(conn(), "zg_rwsp");
        for (int i = 0; i < 4; ++i)
            results.push_back(insertAssignment("000" + std::to_string(i)));
    }
    EXPECT_EQ(results, (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(rows(), 0);

    suite::resetServices();
    EXPECT_NE(insertAssignment("0009"), 0);
    EXPECT_EQ(calls, 4);
}

} // namespace
