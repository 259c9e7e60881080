// The short lock wait rides on each statement as a per-statement setting. A server that takes such
// settings gets it; one that refuses them as a syntax error gets the statements as they are and
// works as before, with its own lock wait.
#include "ClientProbes.h"
#include "operations/Publication.h"
#include "store/ConnectionState.h"
#include "support/ModuleHarness.h"

#include <mysql.h>

namespace {

using StatementSettings = testing_support::ModuleHarness;

TEST_F(StatementSettings, AServerThatRefusesThemGetsPlainStatementsAndStoresAsBefore) {
    db->exec("INSERT INTO personnel_file (id, 员工编号, 姓名, 所属部门) VALUES (3, '0003', '赵强', '5')");
    const operations::NewTask task{.生效日期 = "2030-1-5",
                                   .终止日期 = "2030-2-5",
                                   .任务标题 = "月报",
                                   .任务内容 = "写月报",
                                   .所选职工标识 = {"3"},
                                   .接收职工列表 = ",0003,"};
    for (const bool refusing : {false, true}) {
        st_mysql* conn = db->openConnection();
        if (refusing) probes::refuseStatementSettings(conn);
        EXPECT_EQ(store::lockWaitPrefix(conn).empty(), refusing);
        const auto published =
            operations::publishTask({reinterpret_cast<HostInt>(conn), "0001", "0701"}, task);
        EXPECT_EQ(published.outcome, suite::Outcome::stored) << refusing;
        EXPECT_EQ(db->count("zg_rwsp WHERE 任务编号 = '" + std::to_string(published.taskId) + "'"), 1);
        probes::refuseStatementSettings(nullptr);
        mysql_close(conn);
    }
}

} // namespace
