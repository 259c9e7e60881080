// The daily job publishing recurring tasks on the real database: each occurrence once, on its day or
// the first working day after it, as an ordinary task with unread assignments; late runs, two runs
// at once and a run that stopped midway.
#include "support/TestDatabase.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

int remind(testing_support::TestDatabase& db, const std::string& today, std::string* output = nullptr) {
    const std::string command = std::string(TASKHOST) + " --module " + TASK_DISPATCH_LIBRARY +
                                " --defaults-file '" + std::getenv("TASK_TEST_DEFAULTS_FILE") +
                                "' --database " + db.name() + " --remind --today " + today + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        text += buffer.data();
    const int status = pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 0001 issues to department 5 (0002, 0003) and to 0002 himself; 2027-2-8 to 2-12 are holidays.
void company(testing_support::TestDatabase& db) {
    db.load("db/suite_demo.sql");
    db.exec("INSERT INTO personmanage_sort (id, 类别编号, 类别名称, 上级编号, 分类项) VALUES (5, '5', "
            "'销售部', '0', "
            "'bm')");
    db.exec("INSERT INTO personnel_file (id, 员工编号, 姓名, 所属部门) VALUES (1, '0001', '张伟', '3'), (2, "
            "'0002', "
            "'王芳', '5'), (3, '0003', '李娜', '5')");
    db.exec("INSERT INTO zg_rw_calendar_years (year, imported_at) VALUES (2027, NOW())");
    db.exec(
        "INSERT INTO zg_rw_calendar (day, kind, name) VALUES ('2027-2-8', 'holiday', '春节'), ('2027-2-9', "
        "'holiday', '春节'), ('2027-2-10', 'holiday', '春节'), ('2027-2-11', 'holiday', '春节'), "
        "('2027-2-12', "
        "'holiday', '春节'), ('2027-2-20', 'workday', '春节调休')");
}

// A weekly series on Mondays (and the given further weekdays), running three working days.
void weekly(testing_support::TestDatabase& db, int id, unsigned weekdays = 1, int catchUp = 1) {
    db.exec(
        "INSERT INTO zg_rw_series (id, issuer, departments, employees, title, content, rule, weekdays, n, "
        "run_days, first_day, catch_up) VALUES (" +
        std::to_string(id) + ", '0001', ',5,', ',0002,', '周报" + std::to_string(id) +
        "', '请提交周报', 'weekly', " + std::to_string(weekdays) + ", 1, 3, '2027-1-4', " +
        std::to_string(catchUp) + ")");
}

// The series' occurrences: "rule day>effective..end(assignments)" each.
std::string occurrences(testing_support::TestDatabase& db, int series) {
    return db.scalar(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT(DATE_FORMAT(o.day, '%Y-%c-%e'), '>', n.生效日期, '..', "
        "n.终止日期, '(', (SELECT COUNT(*) FROM zg_rwsp s WHERE s.任务编号 = CAST(n.id AS CHAR) AND "
        "s.任务状态 = '未阅读'), ')') ORDER BY o.day SEPARATOR ' '), '') FROM zg_rw_series_occurrences o "
        "JOIN zg_rwnr n ON n.id = o.task_id WHERE o.series_id = " +
        std::to_string(series));
}

TEST(SeriesJob, EachOccurrenceIsPublishedOnceOnItsDayOrTheFirstWorkingDayAfter) {
    testing_support::TestDatabase db;
    company(db);
    weekly(db, 1);
    for (const char* day : {"2027-2-1", "2027-2-2", "2027-2-5", "2027-2-8", "2027-2-12", "2027-2-15",
                            "2027-2-16", "2027-2-20", "2027-2-22"})
        for (int run = 0; run < 2; ++run) {
            std::string output;
            ASSERT_EQ(remind(db, day, &output), 0) << day << "\n" << output;
        }
    // 2-8 falls in the holidays and moves onto 2-15, which is its own rule day too: one task, under
    // the earlier day. Each runs three working days; the make-up Saturday 2-20 counts.
    EXPECT_EQ(occurrences(db, 1), "2027-2-1>2027-2-1..2027-2-3(2) 2027-2-8>2027-2-15..2027-2-17(2) "
                                  "2027-2-22>2027-2-22..2027-2-24(2)");
    // Ordinary tasks: the publication's own announcement and journal rows.
    EXPECT_EQ(db.count("zg_rwnr"), 3);
    EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(DISTINCT 接收部门编号, '|', 接收人编号) FROM zg_rwnr"),
              ",5,|,0002,");
    EXPECT_EQ(db.count("zg_rwsp_journal WHERE cause = 'published'"), 6);
    EXPECT_EQ(db.count("suite_notifications WHERE headline = '您有新的任务通知，请查阅任务通知。'"), 3);
}

TEST(SeriesJob, ALateRunPublishesTheMissedOccurrencesUpToTheSeriesLimitEachWithItsOwnDates) {
    testing_support::TestDatabase db;
    company(db);
    weekly(db, 1);       // only the latest
    weekly(db, 2, 1, 3); // up to three
    weekly(db, 3, 1, 3);
    db.exec("UPDATE zg_rw_series SET active = 0 WHERE id = 3"); // paused
    std::string output;
    ASSERT_EQ(remind(db, "2027-1-27", &output), 0) << output;
    EXPECT_NE(output.find("published: 4 occurrences of recurring tasks (4 of earlier days)"),
              std::string::npos)
        << output;
    EXPECT_EQ(occurrences(db, 1), "2027-1-25>2027-1-25..2027-1-27(2)");
    EXPECT_EQ(occurrences(db, 2), "2027-1-11>2027-1-11..2027-1-13(2) 2027-1-18>2027-1-18..2027-1-20(2) "
                                  "2027-1-25>2027-1-25..2027-1-27(2)");
    EXPECT_EQ(occurrences(db, 3), "");
}

TEST(SeriesJob, TwoJobsAtOncePublishEachOccurrenceOnce) {
    testing_support::TestDatabase db;
    company(db);
    for (int id = 1; id <= 20; ++id)
        weekly(db, id);
    int first = -1, second = -1;
    std::thread a([&] { first = remind(db, "2027-1-4"); });
    std::thread b([&] { second = remind(db, "2027-1-4"); });
    a.join();
    b.join();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(db.count("zg_rw_series_occurrences"), 20);
    EXPECT_EQ(db.count("zg_rwnr"), 20);
    EXPECT_EQ(db.count("zg_rwsp"), 40);
}

TEST(SeriesJob, ARunThatStoppedMidwayKeepsWhatItPublishedAndTheNextPublishesTheRestOnce) {
    testing_support::TestDatabase db;
    company(db);
    for (int id = 1; id <= 3; ++id)
        weekly(db, id);
    db.exec("CREATE TRIGGER refuse_series_2 BEFORE INSERT ON zg_rw_series_occurrences FOR EACH ROW BEGIN IF "
            "NEW.series_id = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    std::string output;
    EXPECT_EQ(remind(db, "2027-1-4", &output), 1);
    EXPECT_NE(output.find("failed: the occurrence of 2027-1-4 of recurring task 2 was not published"),
              std::string::npos)
        << output;
    EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(series_id) FROM zg_rw_series_occurrences"), "1");
    EXPECT_EQ(db.count("zg_rwnr"), 1) << "the refused occurrence left no task";

    db.exec("DROP TRIGGER refuse_series_2");
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(remind(db, "2027-1-4"), 0);
    EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(series_id ORDER BY series_id) FROM zg_rw_series_occurrences"),
              "1,2,3");
    EXPECT_EQ(db.count("zg_rwnr"), 3);
}

TEST(SeriesJob, AJobKilledMidwayLeavesWholePublicationsAndTheNextRunPublishesEachOnce) {
    testing_support::TestDatabase db;
    company(db);
    for (int id = 1; id <= 300; ++id)
        weekly(db, id);
    // Killed after a moment, wherever it is then (the publications take about a millisecond each).
    const std::string command =
        std::string(TASKHOST) + " --module " + TASK_DISPATCH_LIBRARY + " --defaults-file '" +
        std::getenv("TASK_TEST_DEFAULTS_FILE") + "' --database " + db.name() +
        " --remind --today 2027-1-4 >/dev/null 2>&1 & pid=$!; sleep 0.15; kill -9 $pid; "
        "wait $pid";
    std::system(command.c_str());
    const long long before = db.count("zg_rw_series_occurrences");
    // What was committed is whole: every occurrence has its task with its two assignments, and no task
    // is there without its occurrence.
    EXPECT_EQ(db.count("zg_rwnr"), before);
    EXPECT_EQ(db.count("zg_rwsp"), 2 * before);
    EXPECT_EQ(remind(db, "2027-1-4"), 0);
    EXPECT_EQ(db.count("zg_rw_series_occurrences"), 300);
    EXPECT_EQ(db.count("zg_rwnr"), 300);
    EXPECT_EQ(db.count("zg_rwsp"), 600);
    EXPECT_EQ(db.count("zg_rwsp_journal WHERE cause = 'published'"), 600);
    std::cout << "killed job: " << before << " of 300 occurrences published before the kill\n";
}

} // namespace
