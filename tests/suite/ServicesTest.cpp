#include "SuiteFixture.h"

#include "forms/PictureGroup.h"
#include "store/Db.h"
#include "store/Text.h"
#include "suite/SiblingLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using ServicesTest = SuiteTest;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SiblingLibrary, BothSpellingsReachOneFileThatTellsItsVersion) {
    EXPECT_EQ(suite::libraryFile("BASE_SERVICES.dll"), "base_services.so");
    EXPECT_EQ(suite::libraryFile("base_services.dll"), "base_services.so");
    EXPECT_EQ(suite::libraryFile("help_viewer"), "help_viewer.so");

    std::string error;
    EXPECT_EQ(suite::openSibling("no_such_sibling.dll", error), nullptr);
    EXPECT_NE(error.find("no_such_sibling.so"), std::string::npos) << error;

    void* library = suite::openSibling("message_alerts.dll", error);
    ASSERT_NE(library, nullptr) << error;
    using VersionFn = const char*(SUITE_CALL*)();
    auto version =
        reinterpret_cast<VersionFn>(dlsym(library, text::utf8ToGbk("系统接口_取版本信息")->c_str()));
    ASSERT_NE(version, nullptr);
    const std::string text = text::gbkToUtf8(version()).value_or("");
    EXPECT_NE(text.find("\r\n模块版本：2.0.00.06.1201\r\n发布日期：2006-12-01\r\n"), std::string::npos)
        << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 12);
    EXPECT_TRUE(text.ends_with("\r\n"));
    dlclose(library);
}

TEST_F(ServicesTest, ZeroConnectionAnswersFailureWithoutCrashing) {
    auto& s = services();
    EXPECT_EQ(s.执行语句(0, "SELECT 1"), 0);
    EXPECT_EQ(s.单项查询(0, "SELECT 1 AS a", "a"), "");
    EXPECT_EQ(s.多项查询(0, "SELECT 1"), 0);
    EXPECT_EQ(s.取服务器时间(0), "");
    EXPECT_EQ(s.取主标题(0), "");
    EXPECT_EQ(s.取副标题(0, "0701"), "");
    EXPECT_EQ(s.取权限(0, "0001", "0701"), "");
    EXPECT_EQ(s.信息框(0, "001_007_00004", ""), 0);
    EXPECT_EQ(s.取配置(0, "工具条高度", "009"), "");
    EXPECT_EQ(s.取默认方案编号(0, "007_006", "0001"), "");
    EXPECT_EQ(s.筛选(0, "007_006", "0001", "SELECT * FROM zg_rwnr"), "");
    EXPECT_EQ(s.添加人员(0, "", "", "", "0001", 1, 0, "选择部门", "bm", 1), "");
    EXPECT_EQ(s.刷新超表(0, 1, "007_006_01", "SELECT * FROM zg_rwnr", 1, 1, "0001"), 0);
    EXPECT_EQ(s.取记录总数(0, "SELECT * FROM zg_rwnr", "007_006_01"), -1);
    s.日志报告(0, "0001", "007", "00001", "zg_rwnr|INSERT");
    s.通知(0, "0001", "0002,", "标题", "内容", "007", "0701", 1);
    s.开始事务(0, "zg_rwnr");
    s.保存事务(0, "zg_rwnr");
    s.回滚事务(0, "zg_rwnr");
}

TEST_F(ServicesTest, FailingStatementsAnswerFailure) {
    auto& s = services();
    EXPECT_EQ(s.执行语句(conn(), "INSERT INTO no_such_table VALUES (1)"), 0);
    EXPECT_EQ(s.单项查询(conn(), "SELECT * FROM no_such_table", "id"), "");
    EXPECT_EQ(s.单项查询(conn(), "SELECT id FROM zg_rwnr", "id"), ""); // no row
    EXPECT_EQ(s.单项查询(conn(), "SELECT 1 AS a", "b"), "");           // no such field
    EXPECT_EQ(s.多项查询(conn(), "SELECT * FROM no_such_table"), 0);
    EXPECT_EQ(s.取记录总数(conn(), "SELECT * FROM no_such_table", "007_006_01"), -1);
}

TEST_F(ServicesTest, StatementsAndQueriesCarryChineseTexts) {
    auto& s = services();
    EXPECT_NE(
        s.执行语句(conn(),
                   "INSERT INTO zg_rwnr (发送人编号, 任务标题) VALUES ('0001', '縗报告'), ('0001', '二')"),
        0);
    EXPECT_EQ(s.单项查询(conn(), "SELECT 任务标题 FROM zg_rwnr ORDER BY id", "任务标题"), "縗报告");

    const HostInt handle = s.多项查询(conn(), "SELECT 任务标题 FROM zg_rwnr ORDER BY id");
    ASSERT_NE(handle, 0);
    store::ResultSet rows(db.connection(), reinterpret_cast<st_mysql_res*>(handle));
    EXPECT_EQ(rows.rowCount(), 2u);
    ASSERT_TRUE(rows.first() && rows.next());
    EXPECT_EQ(rows.field("任务标题"), "二");

    EXPECT_TRUE(std::regex_match(s.取服务器时间(conn()), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
}

TEST_F(ServicesTest, TextThatGbkCannotHoldIsNeverSent) {
    auto& s = services();
    EXPECT_EQ(s.执行语句(conn(), "INSERT INTO zg_rwnr (任务标题) VALUES ('笑😀')"), 0);
    EXPECT_EQ(db.count("zg_rwnr"), 0);
    EXPECT_EQ(s.取权限(conn(), "0001😀", "0701"), "");
}

TEST_F(ServicesTest, TitlesRightsAndConfiguration) {
    auto& s = services();
    EXPECT_EQ(s.取主标题(conn()), "Quorvex企业管理系统");
    EXPECT_EQ(s.取副标题(conn(), "0701"), "下发任务通知管理");
    EXPECT_EQ(s.取副标题(conn(), "9999"), "");
    EXPECT_EQ(s.取权限(conn(), "0001", "0701"), "01,02,04,05,06,07,");
    EXPECT_EQ(s.取权限(conn(), "0002", "0701"), "01,04,05,06,");
    EXPECT_EQ(s.取权限(conn(), "0001", "9999"), "");
    EXPECT_EQ(s.取配置(conn(), "工具条高度", "009"), "55");
    EXPECT_EQ(s.取配置(conn(), "分隔条是否移动", "010"), "1");
    EXPECT_EQ(s.取配置(conn(), "工具条高度", "010"), "");

    struct Case {
        const char* rights;
        const char* code;
        int granted;
    };
    for (const Case& c : {Case{"01,02,04,", "02", 1}, Case{"01,04,05,06,", "02", 0}, Case{"01,012,", "12", 0},
                          Case{"01,02", "02", 1}, Case{"01,02,", "", 0}, Case{"", "02", 0}})
        EXPECT_EQ(s.是否有某权限(c.rights, c.code) != 0, c.granted != 0) << c.rights << " / " << c.code;
}

TEST_F(ServicesTest, OperationLogAndNotificationsAreStored) {
    auto& s = services();
    s.日志报告(conn(), "0001", "007", "00001", "zg_rwnr|INSERT INTO zg_rwnr (任务标题) VALUES ('It''s')");
    EXPECT_EQ(
        db.scalar(
            "SELECT CONCAT_WS('/', employee, module, operation, logged_statement) FROM suite_operation_log"),
        "0001/007/00001/zg_rwnr|INSERT INTO zg_rwnr (任务标题) VALUES ('It''s')");

    // The detail arrives with quotes and backslashes doubled; the notification keeps the title as written.
    s.通知(conn(), "0001", "0012,0015,", "您有新的任务通知，请查阅任务通知。", "任务标题：It''s a \\\\path",
           "007", "0701", 42);
    EXPECT_EQ(
        db.scalar("SELECT CONCAT_WS('/', sender, recipients, headline, detail, module, menu, item_id) FROM "
                  "suite_notifications"),
        "0001/0012,0015,/您有新的任务通知，请查阅任务通知。/任务标题：It's a \\path/007/0701/42");
}

TEST_F(ServicesTest, BreadcrumbsGoToTheFaultLog) {
    const std::string log = ::testing::TempDir() + "fault_" + db.name() + ".log";
    std::remove(log.c_str());
    setenv("TASK_FAULT_LOG", log.c_str(), 1);
    services().错误报告("007_2001_003", "0001", "2.0.00.07.0122");
    services().错误报告("001_ec_公共接口_1001_002", "ec_公共接口", "2.0.00.06.1127");
    unsetenv("TASK_FAULT_LOG");
    const std::string text = readFile(log);
    EXPECT_TRUE(std::regex_search(
        text, std::regex("\t007_2001_003\t0001\t2\\.0\\.00\\.07\\.0122\n.*\t001_ec_公共接口_1001_002\t"
                         "ec_公共接口\t2\\.0\\.00\\.06\\.1127\n$")))
        << text;
    std::remove(log.c_str());
}

TEST_F(ServicesTest, SkinFilesHoldTheNumberedPictures) {
    auto& s = services();
    EXPECT_EQ(readFile(s.界面色_取子窗口图片()).substr(1, 3), "PNG");

    const auto toolbar = forms::parsePictureGroup(readFile(s.界面色_取工具条图片组()));
    ASSERT_TRUE(toolbar);
    EXPECT_GE(toolbar->size(), 80u);
    const auto tree = forms::parsePictureGroup(readFile(s.界面色_取树型框小图片图片组()));
    ASSERT_TRUE(tree);
    EXPECT_FALSE(tree->empty());

    const auto buttons = forms::parsePictureGroup(readFile(s.界面色_取超级按钮图片组()));
    ASSERT_TRUE(buttons);
    ASSERT_GE(buttons->size(), 42u);
    for (int first : {36, 39}) {
        EXPECT_NE((*buttons)[first], (*buttons)[first + 1]);
        EXPECT_NE((*buttons)[first + 1], (*buttons)[first + 2]);
        EXPECT_NE((*buttons)[first], (*buttons)[first + 2]);
    }
    EXPECT_NE(s.界面色_取背景颜色(), s.界面色_取边框颜色());
}

} // namespace
