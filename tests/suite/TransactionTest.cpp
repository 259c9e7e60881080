#include "SuiteFixture.h"

#include "store/Db.h"
#include "suite/Transaction.h"

#include <algorithm>
#include <mysql.h>
#include <stdexcept>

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

    suite::Outcome run(const std::function<suite::Step(suite::Attempt&)>& body) {
        return suite::Transaction({conn(), "0001", "zg_rwnr,zg_rwsp"}).run(body);
    }
};

using suite::Outcome;
using suite::Step;

TEST_F(TransactionTest, OnlyABodyThatFinishedIsCommitted) {
    EXPECT_EQ(run([&](suite::Attempt&) {
                  EXPECT_NE(insertTask(), 0);
                  EXPECT_NE(insertAssignment("0002"), 0);
                  return insertAssignment("fails") ? Step::done : Step::failed;
              }),
              Outcome::failed);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(run([&](suite::Attempt&) {
                  insertTask();
                  return Step::conflict;
              }),
              Outcome::conflict);
    EXPECT_EQ(rows(), 0);

    EXPECT_EQ(run([&](suite::Attempt&) {
                  insertTask();
                  // Another host does not see the row before the commit.
                  EXPECT_EQ(db.count("zg_rwnr"), 0);
                  insertAssignment("0002");
                  return Step::done;
              }),
              Outcome::stored);
    EXPECT_EQ(rows(), 2);
}

// A body that throws leaves nothing behind: the transaction object rolls back as the exception
// passes, and the connection is free for the next one.
TEST_F(TransactionTest, ABodyThatThrowsIsRolledBack) {
    EXPECT_THROW(run([&](suite::Attempt&) -> Step {
                     insertTask();
                     throw std::runtime_error("body failed");
                 }),
                 std::runtime_error);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(run([&](suite::Attempt&) { return insertTask() ? Step::done : Step::failed; }),
              Outcome::stored);
    EXPECT_EQ(rows(), 1);
}

// What a body asks to report after the rollback reaches the operation log, which shares the
// connection; a report made inside the rolled-back transaction is undone with it.
TEST_F(TransactionTest, AFailedStatementIsReportedAfterTheRollback) {
    EXPECT_EQ(run([&](suite::Attempt& attempt) {
                  attempt.log("00001", "zg_rwnr", "INSERT done");
                  attempt.logAfterRollback("00004", "zg_rwsp", "UPDATE unchanged");
                  return attempt.failed("00002", "zg_rwsp", "INSERT refused");
              }),
              Outcome::failed);
    EXPECT_EQ(retryReports(),
              (std::vector<std::string>{"zg_rwsp|UPDATE unchanged", "zg_rwsp|INSERT refused"}));
    EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(operation ORDER BY id) FROM suite_operation_log"),
              "00004,00002");
}

TEST_F(TransactionTest, ACommitWhoseConnectionWentHasAnUnknownOutcome) {
    // The connection is lost after the last statement: here the server undoes the transaction, but
    // the client cannot tell that from a COMMIT applied whose answer was lost (the fault tests' probe).
    auto commit = services().保存事务;
    services().保存事务 = [&](HostInt c, const std::string& tables) {
        db.exec("KILL CONNECTION " + std::to_string(mysql_thread_id(db.connection())));
        commit(c, tables);
    };
    EXPECT_EQ(run([&](suite::Attempt&) {
                  insertTask();
                  return Step::done;
              }),
              Outcome::unknown);
    EXPECT_EQ(db.count("zg_rwnr"), 0);
}

// A deadlock victim runs again whole, from its first statement: its earlier statements are not
// kept twice, nothing of the failed runs stays, each failed run reports its failed write as any
// failed write is reported, and what a run found starts afresh in the next one.
TEST_F(TransactionTest, ADeadlockRunsTheWholeBodyAgainAFewTimes) {
    const auto body = [&](suite::Attempt& attempt, std::vector<int>& found) {
        found.push_back(insertAssignment("0002"));
        if (!found.back()) return Step::failed;
        return insertTask() ? Step::done : attempt.failed("00002", "zg_rwnr", "INSERT INTO zg_rwnr");
    };
    for (const int victims : {1, 4, 5}) {
        SCOPED_TRACE(victims);
        db.exec("DELETE FROM zg_rwnr; DELETE FROM zg_rwsp; DELETE FROM suite_operation_log");
        deadlocks(victims);
        std::vector<int> found;
        const auto outcome =
            suite::Transaction({conn(), "0001", "zg_rwnr,zg_rwsp"}).run<std::vector<int>>(found, body);
        const bool committed = victims < 5; // five runs at most
        EXPECT_EQ(outcome, committed ? Outcome::stored : Outcome::failed);
        EXPECT_EQ(found, std::vector<int>{1});
        EXPECT_EQ(rows(), committed ? 2 : 0);
        EXPECT_EQ(retryReports(), std::vector<std::string>(victims, "zg_rwnr|INSERT INTO zg_rwnr"));
        EXPECT_EQ(db.count("suite_operation_log WHERE operation <> '00002'"), 0);
    }
    // A failure of the body's own, and a conflict, are not run again.
    deadlocks(0);
    db.exec("DELETE FROM suite_operation_log");
    int runs = 0;
    EXPECT_EQ(run([&](suite::Attempt&) {
                  ++runs;
                  return insertAssignment("fails") ? Step::done : Step::failed;
              }),
              Outcome::failed);
    deadlocks(1);
    EXPECT_EQ(run([&](suite::Attempt&) {
                  ++runs;
                  insertTask();
                  return Step::conflict;
              }),
              Outcome::conflict);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(retryReports().empty());
}

// The operation log's service answers nothing: when the server makes its report a deadlock's victim,
// the whole transaction is gone, and a write the body makes after it would stand on its own at once
// (on a cluster, another node's write wins so over this one's).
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
    EXPECT_EQ(run([&](suite::Attempt& attempt) {
                  if (!insertAssignment("0002")) return Step::failed;
                  attempt.log("00001", "zg_rwsp", "INSERT");
                  const bool written = attempt.execute("INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, "
                                                       "任务状态) VALUES ('0003', '1', '假', '未阅读')");
                  return written ? Step::done : Step::failed;
              }),
              Outcome::stored);
    EXPECT_EQ(db.count("zg_rwsp"), 2); // both of the run that was kept, nothing of the undone one
    EXPECT_EQ(db.count("zg_rwnr"), 0);
    // The undone run failed no write of its own: only the report of the run that was kept.
    EXPECT_EQ(retryReports(), std::vector<std::string>{"zg_rwsp|INSERT"});
}

TEST_F(TransactionTest, AWrappedServiceFailsTheThirdStatement) {
    int calls = 0;
    auto real = services().执行语句;
    services().执行语句 = [&](HostInt c, const std::string& sql) { return ++calls == 3 ? 0 : real(c, sql); };
    std::vector<int> results;
    run([&](suite::Attempt&) {
        for (int i = 0; i < 4; ++i)
            results.push_back(insertAssignment("000" + std::to_string(i)));
        return Step::failed;
    });
    EXPECT_EQ(results, (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(rows(), 0);

    suite::resetServices();
    EXPECT_NE(insertAssignment("0009"), 0);
    EXPECT_EQ(calls, 4);
}

} // namespace
