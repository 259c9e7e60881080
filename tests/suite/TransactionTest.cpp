#include "SuiteFixture.h"

#include "store/Db.h"
#include "suite/Transaction.h"

#include <algorithm>
#include <mysql.h>

namespace {

class TransactionTest : public SuiteTest {
  protected:
    TransactionTest() {
        // The chosen insert that fails: an assignment for the employee "fails".
        db.exec("CREATE TRIGGER zg_rwsp_fails BEFORE INSERT ON zg_rwsp FOR EACH ROW "
                "IF NEW.职工编号 = 'fails' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'chosen insert "
                "fails'; END IF");
        // The next @deadlocks task inserts of the connection fail as the victims of a deadlock do.
        db.exec("CREATE TRIGGER zg_rwnr_deadlocks BEFORE INSERT ON zg_rwnr FOR EACH ROW "
                "IF IFNULL(@deadlocks, 0) > 0 THEN SET @deadlocks = @deadlocks - 1; SIGNAL SQLSTATE '40001' "
                "SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found when trying to get lock'; END IF");
        services().信息框 = [this](HostInt, const std::string& code, const std::string&) {
            shown.push_back(code);
            return 0;
        };
    }
    void deadlocks(int n) { services().执行语句(conn(), "SET @deadlocks = " + std::to_string(n)); }
    // The operation log as the administrator reads it (the application account only writes it).
    std::vector<std::string> retryReports() {
        std::vector<std::string> reports;
        if (db.count("suite_operation_log") == 0) return reports;
        std::string all = db.scalar("SELECT GROUP_CONCAT(logged_statement ORDER BY id SEPARATOR '\\n') FROM "
                                    "suite_operation_log");
        for (std::size_t start = 0, end; start <= all.size(); start = end + 1) {
            end = std::min(all.find('\n', start), all.size());
            reports.push_back(all.substr(start, end - start));
        }
        return reports;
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
        return suite::runTransaction({conn(), "0001", "zg_rwnr,zg_rwsp"}, body, {"failed", ""});
    }
    std::vector<std::string> shown;
};

TEST_F(TransactionTest, OnlyABodyThatFinishedIsCommitted) {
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

// A deadlock victim runs again whole, from its first statement: its earlier statements are not
// kept twice, nothing of the failed runs stays, and each retry is in the operation log.
TEST_F(TransactionTest, ADeadlockRunsTheWholeBodyAgainAFewTimes) {
    const auto body = [&] {
        if (!insertAssignment("0002")) return suite::Step::failed;
        return insertTask() ? suite::Step::done : suite::Step::failed;
    };
    for (const int victims : {1, 4, 5}) {
        SCOPED_TRACE(victims);
        db.exec("DELETE FROM zg_rwnr; DELETE FROM zg_rwsp; DELETE FROM suite_operation_log");
        shown.clear();
        deadlocks(victims);
        const bool committed = run(body);
        EXPECT_EQ(committed, victims < 5); // five runs at most
        EXPECT_EQ(rows(), committed ? 2 : 0);
        EXPECT_EQ(shown, committed ? std::vector<std::string>{} : std::vector<std::string>{"failed"});
        const auto reports = retryReports();
        ASSERT_EQ(reports.size(), static_cast<std::size_t>(std::min(victims, 4)));
        EXPECT_EQ(reports[0],
                  "zg_rwnr,zg_rwsp|1213 Deadlock found when trying to get lock; run again (2 of 5)");
    }
    // A failure of the body's own, and a body that stopped, are not run again.
    deadlocks(0);
    db.exec("DELETE FROM suite_operation_log");
    int runs = 0;
    EXPECT_FALSE(run([&] {
        ++runs;
        return insertAssignment("fails") ? suite::Step::done : suite::Step::failed;
    }));
    deadlocks(1);
    EXPECT_FALSE(run([&] {
        ++runs;
        insertTask();
        return suite::Step::stopped;
    }));
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(retryReports().empty());
}

// The operation log's report is the last statement of most bodies, and its service answers nothing:
// when the server makes it a deadlock's victim, the whole transaction is gone before the COMMIT.
TEST_F(TransactionTest, ADeadlockAtTheLogReportRunsTheBodyAgain) {
    const auto report = services().日志报告;
    int victims = 1;
    services().日志报告 = [&](HostInt c, const std::string& employee, const std::string& module,
                              const std::string& operation, const std::string& text) {
        if (victims == 0) return report(c, employee, module, operation, text);
        --victims;
        services().执行语句(c, "ROLLBACK"); // what the server does to a victim
        deadlocks(1);
        insertTask(); // leaves the victim's error on the connection
    };
    EXPECT_TRUE(run([&] {
        if (!insertAssignment("0002")) return suite::Step::failed;
        services().日志报告(conn(), "0001", "007", "00001", "zg_rwsp|INSERT");
        return suite::Step::done;
    }));
    EXPECT_EQ(db.count("zg_rwsp"), 1);
    EXPECT_EQ(db.count("zg_rwnr"), 0);
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(retryReports().size(), 2u);
    EXPECT_TRUE(retryReports()[0].starts_with("zg_rwnr,zg_rwsp|1213 ")) << retryReports()[0];
}

TEST_F(TransactionTest, AStatementOutsideATransactionIsSentAgainAfterADeadlock) {
    deadlocks(1);
    int sent = 0;
    EXPECT_TRUE(suite::runStatement({conn(), "0002", "zg_rwnr"}, [&] {
        ++sent;
        return insertTask() != 0;
    }));
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(db.count("zg_rwnr"), 1);
    EXPECT_EQ(retryReports().size(), 1u);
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
