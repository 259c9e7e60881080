#include "SuiteFixture.h"

#include "suite/Transaction.h"

#include <mysql.h>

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

    // Runs the body in a transaction with the failure message "failed"; whether it committed.
    bool run(const std::function<suite::Step()>& body) {
        return suite::runTransaction(conn(), "zg_rwnr,zg_rwsp", body, {"failed", ""});
    }
    std::vector<std::string> shown;
};

TEST_F(TransactionTest, OnlyABodyThatFinishedIsCommitted) {
    auto box = services().信息框;
    services().信息框 = [&](HostInt, const std::string& code, const std::string&) {
        shown.push_back(code);
        return 0;
    };
    const auto failing = [&] {
        EXPECT_NE(insertTask(), 0);
        EXPECT_NE(insertAssignment("0002"), 0);
        return insertAssignment("fails") ? suite::Step::done : suite::Step::failed;
    };
    EXPECT_FALSE(run(failing));
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(run([&] {
        insertTask();
        return suite::Step::stopped;
    }));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(shown, std::vector<std::string>{"failed"}); // a stopped body has told the user itself

    EXPECT_TRUE(run([&] {
        insertTask();
        // Another host does not see the row before the commit.
        EXPECT_EQ(db.count("zg_rwnr"), 0);
        insertAssignment("0002");
        return suite::Step::done;
    }));
    EXPECT_EQ(rows(), 2);
}

TEST_F(TransactionTest, ACommitTheServerDidNotMakeIsAFailure) {
    services().信息框 = [&](HostInt, const std::string& code, const std::string&) {
        shown.push_back(code);
        return 0;
    };
    // The connection is lost after the last statement: the server undoes the transaction, and the
    // commit service, which answers nothing, cannot say so.
    auto commit = services().保存事务;
    services().保存事务 = [&](HostInt c, const std::string& tables) {
        db.exec("KILL CONNECTION " + std::to_string(mysql_thread_id(db.connection())));
        commit(c, tables);
    };
    EXPECT_FALSE(run([&] {
        insertTask();
        return suite::Step::done;
    }));
    EXPECT_EQ(shown, std::vector<std::string>{"failed"});
    EXPECT_EQ(db.count("zg_rwnr"), 0);
}

TEST_F(TransactionTest, AWrappedServiceFailsTheThirdStatement) {
    int calls = 0;
    auto real = services().执行语句;
    services().执行语句 = [&](HostInt c, const std::string& sql) { return ++calls == 3 ? 0 : real(c, sql); };
    std::vector<int> results;
    run([&] {
        for (int i = 0; i < 4; ++i)
            results.push_back(insertAssignment("000" + std::to_string(i)));
        return suite::Step::failed;
    });
    EXPECT_EQ(results, (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(rows(), 0);

    suite::resetServices();
    EXPECT_NE(insertAssignment("0009"), 0);
    EXPECT_EQ(calls, 4);
}

} // namespace
