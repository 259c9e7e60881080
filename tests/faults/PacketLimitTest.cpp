// A server whose packet limit (max_allowed_packet) an administrator has set low, 32 KiB here: the
// module's multi-row inserts stay below it, and a content that could not be sent even alone is
// refused before anything is sent, with the length message, instead of costing the connection.
#include "operations/Publication.h"
#include "store/ConnectionState.h"
#include "store/Lengths.h"
#include "support/ModuleHarness.h"

#include <mysql.h>

namespace {

constexpr long long packetLimit = 32 * 1024;

class PacketLimit : public testing_support::ModuleHarness {
  protected:
    void SetUp() override {
        ModuleHarness::SetUp();
        // The limit is the server's, taken by each connection when it opens: set for the moment this
        // connection opens, so that other tests' connections keep the usual one.
        const std::string usual = db->scalar("SELECT @@GLOBAL.max_allowed_packet");
        db->exec("SET GLOBAL max_allowed_packet = " + std::to_string(packetLimit));
        conn_ = db->openConnection();
        db->exec("SET GLOBAL max_allowed_packet = " + usual);
    }
    void TearDown() override {
        mysql_close(conn_);
        ModuleHarness::TearDown();
    }
    st_mysql* conn_ = nullptr;
};

TEST_F(PacketLimit, AssignmentsGoInStatementsBelowTheLimitAndATooLongContentIsRefusedBeforeSending) {
    EXPECT_EQ(store::statementLimit(conn_), std::size_t(packetLimit));

    // 3,000 recipients: about 120 KB of assignment rows.
    db->exec("INSERT INTO personmanage_sort (id, 类别编号, 类别名称) VALUES (9, '0901', '大部门')");
    db->exec(
        "INSERT INTO personnel_file (员工编号, 姓名, 所属部门) WITH RECURSIVE d (i) AS (SELECT 0 UNION ALL "
        "SELECT i + 1 FROM d WHERE i < 9), n (i) AS (SELECT a.i + 10 * b.i + 100 * c.i + 1000 * e.i + 1 "
        "FROM d a, d b, d c, d e) SELECT 900000 + i, CONCAT('员工', i), '0901' FROM n WHERE i <= 3000");
    const suite::Actor actor{reinterpret_cast<HostInt>(conn_), "0001", "0701"};
    operations::NewTask task{.生效日期 = "2030-1-5",
                             .终止日期 = "2030-2-5",
                             .任务标题 = "大部门的任务",
                             .任务内容 = std::string(20000, 'x'),
                             .所选部门标识 = {"9"},
                             .接收部门列表 = ",0901,"};
    const auto published = operations::publishTask(actor, task);
    EXPECT_EQ(published.outcome, suite::Outcome::stored);
    EXPECT_EQ(db->count("zg_rwsp WHERE 任务编号 = '" + std::to_string(published.taskId) + "'"), 3000);
    EXPECT_FALSE(store::connectionLost(conn_));

    // A content the column holds but one statement to this server cannot carry, also where quotes
    // make it longer once escaped; a shorter one passes.
    const auto sendable = std::to_string(packetLimit - store::statementReserve);
    EXPECT_EQ(store::whyTextUnstorable(conn_, "任务内容", std::string(60000, 'x')),
              "任务内容超过" + sendable + "字节");
    EXPECT_EQ(store::whyTextUnstorable(conn_, "任务内容", std::string(20000, '\'')),
              "任务内容超过" + sendable + "字节");
    EXPECT_EQ(store::whyTextUnstorable(conn_, "任务内容", std::string(20000, 'x')), std::nullopt);
    EXPECT_FALSE(store::connectionLost(conn_));
}

} // namespace
