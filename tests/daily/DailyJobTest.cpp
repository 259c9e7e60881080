// taskhost --remind and --calendar-import as an administrator and a timer run them, on the real
// database: the calendar's edge days, the ladder of a late recipient day by day, one notice per
// person and day, two jobs at once and a job that stopped midway.
#include "support/TestDatabase.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The status stays -1 when the program could not be started or did not exit normally, which no
// expected exit code matches.
struct HostRun {
    int status = -1;
    std::string output;
};

// Runs the host program against the test's database and waits for it. The arguments go into a
// shell command as they are, so they must already be fit for the shell. TASK_TEST_DEFAULTS_FILE
// has to be set. Error output is merged into the normal output, so tests that compare the whole
// text cover both.
HostRun taskhost(testing_support::TestDatabase& db, const std::string& arguments) {
    const std::string command = std::string(TASKHOST) + " --module " + TASK_DISPATCH_LIBRARY +
                                " --defaults-file '" + std::getenv("TASK_TEST_DEFAULTS_FILE") +
                                "' --database " + db.name() + " " + arguments + " 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    // Reads to the end before pclose, so the program cannot block on a full pipe. A line longer
    // than the buffer arrives in pieces and is joined again.
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The day is passed in, so the results do not depend on the clock of the machine.
HostRun remind(testing_support::TestDatabase& db, const std::string& today) {
    return taskhost(db, "--remind --today " + today);
}

// An administrator's file, in the test program's temporary folder, removed when the program ends.
std::string writtenFile(const std::string& text) {
    struct RemovedAtExit {
        std::string path;
        ~RemovedAtExit() { std::remove(path.c_str()); }
    };
    // Static, so the path is made once and the file is removed once, at program end. Every call
    // overwrites the same file: a run must have finished reading it before the next call. The
    // process id keeps test programs running side by side apart.
    static const RemovedAtExit file{::testing::TempDir() + "calendar_" + std::to_string(getpid()) + ".csv"};
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is returned. Binary mode keeps the line ends as written.
    std::ofstream(file.path, std::ios::binary) << text;
    return file.path;
}

// The Spring Festival of 2027 in this test: 2-6 to 2-13 off, Saturday 2-20 worked.
const char* const springFestival =
    "date,kind,name\n2027-1-1,休,元旦\n2027-2-6,休,春节\n2027-2-7,休,春节\n"
    "2027-2-8,休,春节\n2027-2-9,休,春节\n2027-2-10,休,春节\n2027-2-11,休,春节\n"
    "2027-2-12,休,春节\n2027-2-13,休,春节\n2027-2-20,班,春节调休\n";

// 0001 issues (department 3 under 1); 0002 and 0003 work in 5 (under 2), whose head is 0005;
// 0009 supervises department 1 and so 3.
void company(testing_support::TestDatabase& db) {
    db.load("db/suite_demo.sql");
    // Code 5 occurs twice, once as a 'bm' row and once as a 'gw' row, so a lookup by code alone
    // would find both.
    db.exec(
        "INSERT INTO personmanage_sort (id, 类别编号, 类别名称, 上级编号, 分类项) VALUES (1, '1', "
        "'行政中心', "
        "'0', 'bm'), (2, '2', '业务中心', '0', 'bm'), (3, '3', '办公室', '1', 'bm'), (5, '5', '销售部', '2', "
        "'bm'), (6, '5', '职员', '0', 'gw')");
    db.exec("INSERT INTO personnel_file (id, 员工编号, 姓名, 所属部门) VALUES (1, '0001', '张伟', '3'), (2, "
            "'0002', "
            "'王芳', '5'), (3, '0003', '李娜', '5'), (5, '0005', '陈静', '5'), (9, '0009', '周杰', '1')");
    // Department 5 has a head but no supervisor, and department 3 has no row of its own, so its
    // supervisor can only come from department 1 above it.
    db.exec(
        "INSERT INTO zg_rw_department_heads (department, head, supervisor) VALUES ('5', '0005', ''), ('1', "
        "'0009', '0009')");
}

// Stores a task already published and in effect from 2027-1-4, without recipients; these are added
// by assignment(). The id is also part of the title, which lets the expected notices tell tasks
// apart. An empty end means no end date.
void task(testing_support::TestDatabase& db, int id, const std::string& end,
          const std::string& issuer = "0001") {
    db.exec("INSERT INTO zg_rwnr (id, 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, 生效日期, "
            "终止日期, "
            "任务标题, 任务内容) VALUES (" +
            std::to_string(id) + ", '" + issuer +
            "', '', '', '2027-1-4 8:0:0', '2027-1-4 8:0:0', '2027-1-4', '" + end + "', '任务" +
            std::to_string(id) + "', '内容')");
}

void assignment(testing_support::TestDatabase& db, int task, const std::string& employee, const char* state) {
    db.exec("INSERT INTO zg_rwsp (职工编号, 任务编号, 是否查看, 任务状态) VALUES ('" + employee + "', '" +
            std::to_string(task) + "', '真', '" + state + "')");
}

// The notifications of the day, "recipients detail" a line each, in order.
std::string noticesOn(testing_support::TestDatabase& db, const std::string& day) {
    // GROUP_CONCAT gives NULL when no row matches; IFNULL turns that into an empty string, so a
    // day without notices compares equal to "".
    return db.scalar(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT(recipients, ' ', detail) ORDER BY id SEPARATOR '\\n'), '') "
        "FROM suite_notifications WHERE DATE(sent_at) = '" +
        day + "'");
}

TEST(CalendarImport, LoadsAYearReportsItsChangesAndRefusesAMalformedFileWhole) {
    testing_support::TestDatabase db;
    db.load("db/suite_demo.sql");
    HostRun run = taskhost(db, "--calendar-import " + writtenFile(springFestival));
    EXPECT_EQ(run.status, 0) << run.output;
    // Ten days: New Year, the eight days from 2-6 to 2-13 and the make-up Saturday 2-20. Without
    // that Saturday nine are holidays.
    EXPECT_EQ(run.output, "calendar: 2027: 10 days (10 added, 0 changed, 0 removed)\n");
    EXPECT_EQ(db.count("zg_rw_calendar WHERE kind = 'holiday'"), 9);
    EXPECT_EQ(db.scalar("SELECT name FROM zg_rw_calendar WHERE day = '2027-2-20'"), "春节调休");

    // The year again, one holiday less and one renamed: the year's days are replaced.
    std::string changed = springFestival;
    const std::string dropped = "2027-2-13,休,春节\n";
    changed.erase(changed.find(dropped), dropped.size());
    // Only the name of 1-1 differs, which counts as one change; with the dropped 2-13 the ten days
    // become nine.
    changed.replace(changed.find("元旦"), std::string("元旦").size(), "新年");
    run = taskhost(db, "--calendar-import " + writtenFile(changed));
    EXPECT_EQ(run.output, "calendar: 2027: 9 days (0 added, 1 changed, 1 removed)\n");

    // A malformed line anywhere loads nothing, and names the line.
    run = taskhost(db, "--calendar-import " +
                           writtenFile(std::string(springFestival) + "2028-1-1,休,元旦\n2028-13-1,休,x\n"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.output,
        "calendar: nothing loaded: line 13: the date is not a date of the form 2027-1-4: 2028-13-1,休,x\n");
    EXPECT_EQ(db.count("zg_rw_calendar"), 9);
    EXPECT_EQ(db.count("zg_rw_calendar_years"), 1);

    // The demo year shipped with the package replaces it.
    run = taskhost(db, "--calendar-import " + std::string(TASK_SOURCE_DIR) + "/db/calendar_2027.csv");
    // The nine stored days are all in the shipped file, since none is removed; with the 25 added
    // ones they make 34.
    EXPECT_EQ(run.output, "calendar: 2027: 34 days (25 added, 1 changed, 0 removed)\n");
}

TEST(HeadsImport, ReplacesTheHeadsAndRefusesAnUnknownDepartmentOrEmployeeWhole) {
    testing_support::TestDatabase db;
    company(db);
    // Both rows from company() are replaced: department 5 changes its head from 0005 to 0003, and
    // department 1 keeps its supervisor but loses its head.
    HostRun run =
        taskhost(db, "--heads-import " + writtenFile("department,head,supervisor\n5,0003,\n1,,0009\n"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "heads: 2 departments with a head or supervisor\n");
    EXPECT_EQ(
        db.scalar("SELECT GROUP_CONCAT(department, ':', head, ':', supervisor ORDER BY department) FROM "
                  "zg_rw_department_heads"),
        "1::0009,5:0003:");
    const std::pair<const char*, const char*> refused[] = {
        {"5,0003,\n6,0003,\n", "line 2: no department has the code 6: 6,0003,"},
        {"5,0004,\n", "line 1: no employee has the number 0004: 5,0004,"},
        {"5,0003,\n1,,\n5,0002,\n", "line 3: the department is already on line 1: 5,0002,"},
        {"5;0003\n", "line 1: expected department,head,supervisor: 5;0003"},
    };
    for (const auto& [file, why] : refused) {
        run = taskhost(db, "--heads-import " + writtenFile(file));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, std::string("heads: nothing loaded: ") + why + "\n");
    }
    // Checked after all four refusals: the two rows of the first import are still there.
    EXPECT_EQ(db.count("zg_rw_department_heads"), 2);
}

TEST(DailyJob, ALateRecipientIsRemindedThenHisHeadThenTheSupervisorEachOnceAndNothingAfterHeCompletes) {
    testing_support::TestDatabase db;
    company(db);
    ASSERT_EQ(taskhost(db, "--calendar-import " + writtenFile(springFestival)).status, 0);
    // Stored under an empty issuer, the steps still apply to the tasks of 0001. For the end
    // 2027-2-15 they fall on 2-5 (recipient), 2-16 (head and issuer) and 2-17 (supervisor). No
    // step repeats.
    db.exec("INSERT INTO zg_rw_ladder_steps (issuer, step_no, offset_days, whom, repeat_every) VALUES ('', "
            "1, -1, "
            "'recipient', 0), ('', 2, 1, 'head', 0), ('', 3, 2, 'supervisor', 0), ('', 4, 1, 'issuer', 0)");
    // Task 1 ends on the first working day after the holidays; 0003 finished it already. Task 2 has no
    // end date, task 3 one that is no date (written by another program).
    task(db, 1, "2027-2-15");
    task(db, 2, "");
    task(db, 3, "2027-2-30");
    assignment(db, 1, "0002", "未完成");
    assignment(db, 1, "0003", "已完成");
    assignment(db, 2, "0002", "未完成");
    assignment(db, 3, "0002", "未完成");

    // The recipients column ends in a comma, hence "0002, " before the text. Step 2 goes to 0005,
    // head of the recipient's department 5. Step 3 goes to 0009 by way of the issuer: 0001 is in
    // department 3, below department 1. Only 王芳 is named as late because 李娜 has finished.
    struct Day {
        const char* day;
        const char* notices;
    } days[] = {
        {"2027-2-4", ""},
        {"2027-2-5", "0002, 任务「任务1」将于 2027-2-15 到期"}, // the working day before, across the holidays
        {"2027-2-8", ""},
        {"2027-2-15", ""},
        {"2027-2-16", "0001, 您下发的任务「任务1」已逾期（终止日期 2027-2-15）：王芳\n"
                      "0005, 任务「任务1」已逾期（终止日期 2027-2-15）：王芳"},
        {"2027-2-17", "0009, 张伟下发的任务「任务1」已逾期（终止日期 2027-2-15）：王芳"},
        {"2027-2-18", ""},
    };
    for (const auto& [day, notices] : days) {
        const HostRun run = remind(db, day);
        EXPECT_EQ(run.status, 0) << day << "\n" << run.output;
        EXPECT_EQ(noticesOn(db, day), notices) << day;
        const HostRun again = remind(db, day);
        EXPECT_EQ(again.status, 0) << again.output;
        EXPECT_EQ(noticesOn(db, day), notices) << day << ": the second run of the day sent something";
    }
    // Steps 2, 3 and 4 count as escalated; the reminder of step 1 to the recipient does not.
    EXPECT_EQ(db.count("zg_rwsp_journal WHERE cause = 'escalated'"), 3);
    // On 2-16 step 4 is stored before step 2, because 0001 comes before 0005: the order follows
    // the people told, not the step numbers. The dates are those given by --today.
    EXPECT_EQ(
        db.scalar("SELECT GROUP_CONCAT(CONCAT(step, '>', notified, '@', DATE(changed_at)) ORDER BY id) FROM "
                  "zg_rwsp_journal WHERE step LIKE 'step %'"),
        "step 1>0002@2027-02-05,step 4>0001@2027-02-16,step 2>0005@2027-02-16,step 3>0009@2027-02-17");

    db.exec("UPDATE zg_rwsp SET 任务状态 = '已完成' WHERE 任务编号 = '1'");
    // Both days are working days, 2-19 a Friday and 2-20 the make-up Saturday, so silence is not
    // due to a free day.
    EXPECT_EQ(remind(db, "2027-2-19").status, 0);
    EXPECT_EQ(remind(db, "2027-2-20").status, 0);
    EXPECT_EQ(db.count("suite_notifications WHERE DATE(sent_at) >= '2027-2-19'"), 0);
}

TEST(DailyJob, TheReminderCountsWorkingDaysOnlyInYearsWithACalendar) {
    testing_support::TestDatabase db;
    company(db);
    // This test stores no ladder steps; the lead of two days comes from this setting.
    db.exec("INSERT INTO suite_configuration (config_group, config_key, value) VALUES ('007', "
            "'任务提醒天数', '2')");
    ASSERT_EQ(taskhost(db, "--calendar-import " + writtenFile(springFestival)).status, 0);
    // 2027-1-4 is two working days after 2026-12-30 (2026 has no calendar: 12-31 counts, then the
    // holiday and the weekend are passed over); 2027-1-6 two after 2027-1-4, 2027-1-7 three.
    task(db, 1, "2027-1-4");
    task(db, 2, "2027-1-6");
    task(db, 3, "2027-1-7");
    for (int t : {1, 2, 3})
        assignment(db, t, "0002", "未阅读");
    const HostRun run = remind(db, "2026-12-30");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(noticesOn(db, "2026-12-30"), "0002, 任务「任务1」将于 2027-1-4 到期");
    // Comparing the whole report also pins the lines for work not done. Only 2027 was imported, so
    // the run in 2026 says that every day counts, and of the three assignments only task 1 is near
    // enough.
    EXPECT_EQ(run.output,
              "day: 2026-12-30 (no calendar: every day counts)\nreminded: 1 assignments\n"
              "published: 0 occurrences of recurring tasks (0 of earlier days)\n"
              "escalated: 0 assignments (nothing)\nnotified: 1 people, one notice each\nskipped: nothing\n");
    // Task 1 ends today but was announced on 12-30, and task 3 is still three working days away,
    // so only task 2 is reported.
    remind(db, "2027-1-4");
    EXPECT_EQ(noticesOn(db, "2027-1-4"), "0002, 任务「任务2」将于 2027-1-6 到期");
}

TEST(DailyJob, TwoJobsAtOnceTellEveryoneOnce) {
    testing_support::TestDatabase db;
    company(db);
    std::string people;
    // Forty people, 0100 to 0139, each with a task of their own ending the day after the run, so
    // each is due exactly one notice.
    for (int i = 100; i < 140; ++i) {
        people += std::string(people.empty() ? "" : ", ") + "(" + std::to_string(i) + ", '0" +
                  std::to_string(i) + "', '员工', '5')";
        task(db, i, "2027-3-2");
        assignment(db, i, "0" + std::to_string(i), "未完成");
    }
    db.exec("INSERT INTO personnel_file (id, 员工编号, 姓名, 所属部门) VALUES " + people);
    // Each thread writes only its own result, and both are read after the joins.
    HostRun first, second;
    std::thread a([&] { first = remind(db, "2027-3-1"); });
    std::thread b([&] { second = remind(db, "2027-3-1"); });
    a.join();
    b.join();
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(db.count("suite_notifications"), 40);
    EXPECT_EQ(db.count("zg_rwsp_journal"), 40);
    // Together with the total of 40 this shows one notice each; the total alone would also fit one
    // person told twice and another not at all.
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT recipients) FROM suite_notifications"), "40");
}

TEST(DailyJob, AJobThatStoppedMidwayIsRunAgainAndDoesNothingTwice) {
    testing_support::TestDatabase db;
    company(db);
    for (int t : {1, 2})
        task(db, t, "2027-3-2");
    assignment(db, 1, "0002", "未完成");
    assignment(db, 2, "0003", "未完成");
    assignment(db, 2, "0005", "未完成");
    // A statement of the job fails (as when it is stopped there): its batch of people is undone
    // whole, nothing is half-done, and the next run sends it all, once.
    db.exec(
        "CREATE TRIGGER refuse_0003 BEFORE INSERT ON zg_rwsp_journal FOR EACH ROW BEGIN IF NEW.notified = "
        "'0003' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    HostRun run = remind(db, "2027-3-1");
    EXPECT_EQ(run.status, 1);
    // The batch is named by its first person: 0002 and the next two, 0003 and 0005. All three are
    // undone although only one was refused.
    EXPECT_NE(run.output.find("failed: the notices to 0002 and the next 2 people were not stored"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(db.count("suite_notifications"), 0);
    EXPECT_EQ(db.count("zg_rwsp_journal"), 0);
    EXPECT_EQ(db.count("zg_rw_digests"), 0);

    db.exec("DROP TRIGGER refuse_0003");
    // The first pass sends what the failed run left undone; the second has to leave the same rows,
    // so one set of expectations serves both.
    for (int again = 0; again < 2; ++again) {
        run = remind(db, "2027-3-1");
        EXPECT_EQ(run.status, 0) << run.output;
        // Each stored value ends in a comma and GROUP_CONCAT adds another between values, which
        // gives the double commas.
        EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(recipients ORDER BY id) FROM suite_notifications"),
                  "0002,,0003,,0005,");
        EXPECT_EQ(db.count("zg_rwsp_journal"), 3);
    }
}

// The same job through the Windows host program and DLL under Wine, when the Windows leg of the
// tests gives its host command and the option file of the application account over loopback: the
// calendar is imported from a Windows path, the ladder and a weekly task run twice on a day.
TEST(WindowsDailyJob, ImportsTheCalendarAndRunsTheJobOnceADay) {
    const char* host = std::getenv("TASK_WINDOWS_HOST");
    const char* defaults = std::getenv("TASK_WINDOWS_DEFAULTS_FILE");
    if (!host || !*host || !defaults || !*defaults) GTEST_SKIP() << "no Windows host given";
    // Wine maps drive Z: to the root of the Unix file system, so /tmp/a.csv becomes Z:\tmp\a.csv.
    // The single quotes around these paths in the commands keep the shell from taking the
    // backslashes as escapes.
    const auto windowsPath = [](const std::string& path) {
        std::string p = "Z:" + path;
        std::replace(p.begin(), p.end(), '/', '\\');
        return p;
    };
    testing_support::TestDatabase db;
    company(db);
    // Weekday value 1 is the lowest bit, Monday, and the first day 2027-2-8 is a Monday inside the
    // holidays.
    db.exec("INSERT INTO zg_rw_series (issuer, departments, employees, title, content, rule, weekdays, "
            "first_day) "
            "VALUES ('0001', ',5,', '', '周报', '请提交周报', 'weekly', 1, '2027-2-8')");
    task(db, 1, "2027-2-15");
    assignment(db, 1, "0002", "未完成");
    // Works like taskhost() but passes no --module. The host command is not quoted, so it may
    // consist of several words. If the pipe cannot be opened, the -1 does not count as a normal
    // exit and the status stays -1.
    const auto windowsHost = [&](const std::string& arguments) {
        HostRun run;
        const std::string command = std::string(host) + " --defaults-file '" + windowsPath(defaults) +
                                    "' --database " + db.name() + " " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 4096> buffer;
        while (pipe && std::fgets(buffer.data(), buffer.size(), pipe))
            run.output += buffer.data();
        const int status = pipe ? pclose(pipe) : -1;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    };
    HostRun run = windowsHost("--calendar-import '" + windowsPath(writtenFile(springFestival)) + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    // Searched for instead of compared whole, so other output around the line does not fail the
    // test.
    EXPECT_NE(run.output.find("calendar: 2027: 10 days (10 added, 0 changed, 0 removed)"), std::string::npos)
        << run.output;
    // The day is one working day before 2-15, so the ladder reminds once over both runs, while the
    // weekly task has not reached its first day.
    for (int again = 0; again < 2; ++again) {
        run = windowsHost("--remind --today 2027-2-5");
        EXPECT_EQ(run.status, 0) << run.output;
    }
    EXPECT_EQ(noticesOn(db, "2027-2-5"), "0002, 任务「任务1」将于 2027-2-15 到期");
    // Rule day 2-8 moves to 2-15, the first working day after the holidays, and meets that
    // Monday's own occurrence there. One task is published for both, recorded under the earlier
    // day.
    run = windowsHost("--remind --today 2027-2-15");
    EXPECT_NE(run.output.find("published: 1 occurrences"), std::string::npos) << run.output;
    EXPECT_EQ(db.count("zg_rw_series_occurrences WHERE day = '2027-2-8'"), 1) << "2-8 falls in the holidays";
}

} // namespace
