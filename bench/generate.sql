-- The benchmark company, generated into the current database after db/schema.sql and
-- db/suite_schema.sql (db/suite_demo.sql follows it). Set @seed and @scale before sourcing it.
-- The same seed and scale give the same rows: every choice is a CRC32 of the seed, a tag and the
-- row number. Set-based throughout; the sequence engine (seq_0_to_N) numbers the rows. @generator,
-- if set, is kept with the company: scripts/bench sets it to this file's digest and generates again
-- when the file has changed.
--
-- At scale 1: 5,000 employees in 150 departments over three levels, 200,000 tasks, 1,000,000
-- assignments over the eight states, 300,000 letters.
-- - Employees 1 to 10 have 2,000 ordinary assignments each, plus one per large task of their
--   department; employee 1 is the benchmark's recipient.
-- - Four large departments (51 to 54, level three) have 500 members each; every large task goes
--   to two of them, so it has 1,000 recipients.
-- - Twenty managers issue 2,000 ordinary tasks each, and the large tasks between them; the first
--   manager is the benchmark's issuer.

SET @seed = CAST(COALESCE(@seed, 1) AS SIGNED), @scale = COALESCE(@scale, 1);
SET @employees = CAST(GREATEST(200, ROUND(5000 * @scale)) AS SIGNED);
SET @members = LEAST(500, @employees DIV 10);
SET @tasks = CAST(GREATEST(2000, ROUND(200000 * @scale)) AS SIGNED);
SET @big_tasks = CAST(GREATEST(2, ROUND(100 * @scale)) AS SIGNED);
SET @normal_tasks = @tasks - @big_tasks;
SET @big_assignments = @big_tasks * 2 * @members;
SET @slots = GREATEST(@normal_tasks, CAST(ROUND(1000000 * @scale) AS SIGNED) - @big_assignments);
-- Every ordinary task gets @slot_base recipients, the first @slot_extra of them one more.
SET @slot_base = @slots DIV @normal_tasks, @slot_extra = @slots MOD @normal_tasks;
SET @assignments = @big_assignments + @slots;
SET @letters = CAST(ROUND(300000 * @scale) AS SIGNED);
-- The heavy users' own lists are as long in a small company as in a large one (at scale 0.1 they
-- take the first place of every ordinary task), so that the lists' growth from scale to scale is
-- the company's, not theirs.
SET @heavy_users = 10;
SET @heavy_share = LEAST(2000, @normal_tasks DIV @heavy_users);
SET @managers = 20, @manager_share = LEAST(2000, @normal_tasks DIV 40);
SET @first_manager = 4 * @members + 1;
-- Ordinary recipients are drawn from employees 11 on; @step keeps a task's recipients apart.
SET @pool = @employees - @heavy_users;
SET @step = @pool DIV (@slot_base + 1);

-- Departments: 10 centres, 40 departments under them, 100 groups under those; three positions
-- share codes with departments, as the personnel module's other categories do.
INSERT INTO personmanage_sort (id, 类别编号, 类别名称, 上级编号, 分类项)
SELECT seq, seq,
       CASE WHEN seq <= 10 THEN CONCAT(ELT(seq, '行政', '业务', '技术', '财务', '生产', '市场', '物流', '质量', '研发', '客服'), '中心')
            WHEN seq <= 50 THEN CONCAT(ELT(1 + seq MOD 8, '综合', '人力', '销售', '采购', '计划', '安全', '信息', '法务'), '部', seq - 10)
            ELSE CONCAT(ELT(1 + seq MOD 6, '华东', '华北', '华南', '西部', '东北', '中部'), '组', seq - 50) END,
       CASE WHEN seq <= 10 THEN '0' WHEN seq <= 50 THEN 1 + (seq - 11) MOD 10 ELSE 11 + (seq - 51) MOD 40 END,
       'bm'
FROM seq_1_to_150;
INSERT INTO personmanage_sort (id, 类别编号, 类别名称, 上级编号, 分类项) VALUES
  (151, '1', '总经理', '0', 'gw'), (152, '2', '部门经理', '0', 'gw'), (153, '3', '职员', '0', 'gw');

-- Employees: the large departments first, then the managers in the centres, the others spread over
-- the remaining 146 departments.
INSERT INTO personnel_file (id, 员工编号, 姓名, 所属部门)
SELECT seq, LPAD(seq, 6, '0'),
       CONCAT(ELT(1 + h MOD 24, '王', '李', '张', '刘', '陈', '杨', '黄', '赵', '吴', '周', '徐', '孙', '马', '朱', '胡',
                  '郭', '何', '高', '林', '罗', '郑', '梁', '谢', '宋'),
              ELT(1 + (h DIV 24) MOD 30, '伟', '芳', '娜', '敏', '静', '丽', '强', '磊', '军', '洋', '勇', '艳', '杰', '涛',
                  '明', '超', '秀', '霞', '平', '刚', '桂', '斌', '婷', '鹏', '辉', '华', '玲', '浩', '宇', '琳'),
              IF(h MOD 3 = 0, ELT(1 + (h DIV 720) MOD 8, '文', '建', '国', '海', '志', '新', '春', '晓'), '')),
       CASE WHEN seq < @first_manager THEN 51 + (seq - 1) DIV @members
            WHEN seq < @first_manager + @managers THEN 1 + (seq - @first_manager) MOD 10
            ELSE IF(h MOD 146 < 50, 1 + h MOD 146, 5 + h MOD 146) END
FROM (SELECT seq, CRC32(CONCAT_WS(':', @seed, 'employee', seq)) AS h FROM seq_1_to_100000000 WHERE seq <= @employees) e;

-- Every assignment first as numbers: the large tasks' members, then the ordinary tasks' recipients
-- task by task, where slot 0 of the first tasks belongs to the heavy users, 2,000 tasks each.
-- x (0 to 99) chooses the state.
CREATE TEMPORARY TABLE bench_slots (
  number INT NOT NULL,
  task INT NOT NULL,
  slot INT NOT NULL,
  employee INT NOT NULL,
  x INT NOT NULL,
  PRIMARY KEY (task, slot)
) ENGINE=InnoDB;
INSERT INTO bench_slots (number, task, slot, employee, x)
SELECT number, task, slot, employee, CRC32(CONCAT_WS(':', @seed, 'state', number)) MOD 100
FROM (SELECT b.seq * 2 * @members + m.seq + 1 AS number, b.seq + 1 AS task, m.seq AS slot,
             1 + (b.seq MOD 2) * 2 * @members + m.seq AS employee
      FROM seq_0_to_100000000 b JOIN seq_0_to_100000000 m
      WHERE b.seq < @big_tasks AND m.seq < 2 * @members) big;
INSERT INTO bench_slots (number, task, slot, employee, x)
SELECT @big_assignments + 1 + r, @big_tasks + 1 + i, slot,
       IF(slot = 0 AND i < @heavy_users * @heavy_share, 1 + i DIV @heavy_share,
          11 + (CRC32(CONCAT_WS(':', @seed, 'recipients', i)) + slot * @step) MOD @pool),
       CRC32(CONCAT_WS(':', @seed, 'state', @big_assignments + 1 + r)) MOD 100
FROM (SELECT seq AS r,
             IF(seq < @slot_extra * (@slot_base + 1), seq DIV (@slot_base + 1),
                @slot_extra + (seq - @slot_extra * (@slot_base + 1)) DIV @slot_base) AS i,
             IF(seq < @slot_extra * (@slot_base + 1), seq MOD (@slot_base + 1),
                (seq - @slot_extra * (@slot_base + 1)) MOD @slot_base) AS slot
      FROM seq_0_to_100000000 WHERE seq < @slots) s;

-- Tasks: the large ones to two large departments, the ordinary ones to the recipients of their
-- slots; the managers issue the last 40,000 and the large ones. One task every 788 seconds (at
-- scale 1) from 2020 on; 2 % have no end date.
CREATE TEMPORARY TABLE bench_lists (
  task INT NOT NULL PRIMARY KEY,
  persons TEXT NOT NULL
) ENGINE=InnoDB;
INSERT INTO bench_lists (task, persons)
SELECT task, CONCAT(',', GROUP_CONCAT(LPAD(employee, 6, '0') ORDER BY slot SEPARATOR ','), ',')
FROM bench_slots WHERE task > @big_tasks GROUP BY task;

INSERT INTO zg_rwnr (id, 发送人编号, 接收部门编号, 接收人编号, 创建时间, 发布时间, 生效日期, 终止日期, 任务标题, 任务内容)
SELECT id, LPAD(issuer, 6, '0'), IF(id <= @big_tasks, IF(id MOD 2 = 1, ',51,52,', ',53,54,'), ''),
       COALESCE(l.persons, ''), DATE_FORMAT(created, '%Y-%m-%d %H:%i:%s'), DATE_FORMAT(created, '%Y-%m-%d %H:%i:%s'),
       CONCAT(YEAR(effective), '-', MONTH(effective), '-', DAYOFMONTH(effective)),
       IF(open_ended, '', CONCAT(YEAR(ending), '-', MONTH(ending), '-', DAYOFMONTH(ending))),
       CONCAT(ELT(1 + (h DIV 17) MOD 10, '第一季度', '第二季度', '第三季度', '第四季度', '年度', '月度', '本周', '下半年',
                  '上半年', '专项'),
              ELT(1 + (h DIV 170) MOD 16, '销售总结', '客户回访', '市场调研', '培训计划', '档案整理', '采购清单', '设备检修',
                  '安全检查', '预算编制', '工作报告', '质量抽检', '库存盘点', '费用报销', '招聘计划', '项目验收', '会议纪要')),
       CONCAT('请', ELT(1 + (h DIV 2720) MOD 8, '各位同事', '相关负责人', '项目组成员', '部门全体', '值班人员', '各小组长',
                       '新入职同事', '后勤人员'),
              IF(open_ended, '尽快', CONCAT('于', YEAR(ending), '年', MONTH(ending), '月', DAYOFMONTH(ending), '日前')),
              ELT(1 + (h DIV 21760) MOD 6, '提交书面报告', '完成整理并归档', '汇总数据并报送', '组织讨论并形成纪要',
                  '核对明细并签字确认', '拟定方案报领导审批'),
              '，', ELT(1 + (h DIV 130560) MOD 6, '如有问题及时沟通。', '注意保留原始记录。', '逾期请说明原因。',
                        '材料统一交办公室。', '完成后在系统中提交申请。', '涉及费用的请附明细。'))
FROM (SELECT id, h, created, open_ended,
             CASE WHEN id <= @big_tasks THEN @first_manager + (id - 1) MOD @managers
                  WHEN id > @tasks - @managers * @manager_share THEN @first_manager + (@tasks - id) DIV @manager_share
                  ELSE 11 + h MOD @pool END AS issuer,
             DATE(created) + INTERVAL (h DIV 7) MOD 3 DAY AS effective,
             DATE(created) + INTERVAL (h DIV 7) MOD 3 + 7 + (h DIV 13) MOD 84 DAY AS ending
      FROM (SELECT seq AS id, CRC32(CONCAT_WS(':', @seed, 'task', seq)) AS h,
                   TIMESTAMP('2020-01-01 08:00:00') + INTERVAL FLOOR(seq * 157680000 / @tasks) SECOND AS created,
                   CRC32(CONCAT_WS(':', @seed, 'open', seq)) MOD 50 = 0 AS open_ended
            FROM seq_1_to_100000000 WHERE seq <= @tasks) t) t
LEFT JOIN bench_lists l ON l.task = t.id;

-- Assignments over the eight states, stored after their tasks as the module stores them: 30 %
-- unread, 15 % not accepted, 20 % not completed, 5 % awaiting review, 18 % completed, 4 % refusing,
-- 4 % refused, 4 % terminated.
INSERT INTO zg_rwsp (编号, 职工编号, 任务编号, 是否查看, 任务状态)
SELECT number, LPAD(employee, 6, '0'), task, IF(k = 0, '假', '真'),
       ELT(1 + k, '未阅读', '未接受', '未完成', '待审核', '已完成', '拒绝中', '已拒绝', '被终止')
FROM (SELECT number, employee, task,
             (x >= 30) + (x >= 45) + (x >= 65) + (x >= 70) + (x >= 88) + (x >= 92) + (x >= 96) AS k
      FROM bench_slots) a;

-- Letters about random assignments: reports and requests from the recipient to the issuer,
-- replies the other way; one in ten is a draft. Written within 60 days after the task.
INSERT INTO zg_rwxj (编号, 发送人编号, 接收人编号, 时间, 任务编号, 发布状态, 信件标题, 信件内容, 信件类型)
SELECT n + 1, IF(upward, recipient, issuer), IF(upward, issuer, recipient),
       CONCAT(YEAR(written), '-', MONTH(written), '-', DAYOFMONTH(written), ' ', HOUR(written), ':', MINUTE(written), ':',
              SECOND(written)),
       assignment, IF(draft, '未发送', '已发送'), IF(draft, title, CONCAT(type, '：', title)), content, type
FROM (SELECT l.n, l.assignment, l.draft, l.type, l.type IN ('任务汇报', '拒绝申请', '完成申请') AS upward,
             ELT(1 + (l.h DIV 10) MOD 8, '本周进展', '已按要求完成', '人手不足', '时间冲突', '资料已提交', '请补充数据',
                 '同意', '需要延期') AS title,
             ELT(1 + (l.h DIV 80) MOD 6, '具体情况见附件说明。', '已与相关同事确认。', '请审阅后回复。', '数据已录入系统。',
                 '下周继续跟进。', '如有疑问请电话联系。') AS content,
             a.职工编号 AS recipient, t.发送人编号 AS issuer,
             STR_TO_DATE(t.创建时间, '%Y-%m-%d %H:%i:%s') + INTERVAL 3600 + (l.h DIV 480) MOD 5184000 SECOND AS written
      FROM (SELECT seq AS n, 1 + CRC32(CONCAT_WS(':', @seed, 'letter', seq)) MOD @assignments AS assignment,
                   CRC32(CONCAT_WS(':', @seed, 'content', seq)) AS h,
                   CRC32(CONCAT_WS(':', @seed, 'draft', seq)) MOD 10 = 0 AS draft,
                   ELT(1 + (k >= 35) + (k >= 60) + (k >= 70) + (k >= 75),
                       '任务汇报', '汇报回复', '拒绝申请', '拒绝回复', '完成申请') AS type
            FROM (SELECT seq, CRC32(CONCAT_WS(':', @seed, 'type', seq)) MOD 100 AS k
                  FROM seq_0_to_100000000 WHERE seq < @letters) s) l
      JOIN zg_rwsp a ON a.编号 = l.assignment
      JOIN zg_rwnr t ON t.id = CAST(a.任务编号 AS UNSIGNED)) x;

-- The journal of every assignment, consistent with its state and the task's dates: published, read
-- a few hours later, accepted, a request some days after, and the issuer's decision; seven in ten
-- completions are approved on or before the end date, the others up to nine days after it. The
-- stored state joins texts of the connection's set: converted, so that GBK tables mix with them.
INSERT INTO zg_rwsp_journal (assignment_id, task_id, employee, state_before, state_after, changed_at, actor, cause)
SELECT j.assignment, j.task, j.employee,
       ELT(s.seq, '', '未阅读', '未接受', IF(j.refusal, '未接受', '未完成'), IF(j.refusal, '拒绝中', '待审核'),
           j.before_termination),
       ELT(s.seq, '未阅读', '未接受', '未完成', IF(j.refusal, '拒绝中', '待审核'), CONVERT(j.state USING utf8mb4),
           '被终止'),
       ELT(s.seq, j.published, j.read_at, j.accepted_at, j.requested_at, j.decided_at, j.accepted_at),
       IF(s.seq IN (1, 5, 6), j.issuer, j.employee),
       ELT(s.seq, 'published', 'read', 'accepted', 'requested', 'approved', 'terminated')
FROM (SELECT q.*, q.published + INTERVAL 1 + q.assignment MOD 47 HOUR AS read_at,
             q.published + INTERVAL 49 + q.assignment MOD 13 HOUR AS accepted_at,
             q.published + INTERVAL 3 + q.assignment MOD 9 DAY AS requested_at,
             GREATEST(q.published + INTERVAL 3 + q.assignment MOD 9 DAY + INTERVAL 1 HOUR,
                      IF(q.ending IS NULL OR q.assignment MOD 10 < 7,
                         COALESCE(q.ending + INTERVAL 16 HOUR - INTERVAL q.assignment MOD 3 DAY,
                                  q.published + INTERVAL 4 + q.assignment MOD 9 DAY),
                         q.ending + INTERVAL 10 HOUR + INTERVAL 1 + q.assignment MOD 9 DAY)) AS decided_at
      FROM (SELECT a.编号 AS assignment, t.id AS task, a.职工编号 AS employee, a.任务状态 AS state,
                   t.发送人编号 AS issuer, a.任务状态 IN ('拒绝中', '已拒绝') AS refusal,
                   IF(a.编号 MOD 2 = 0, '未接受', '未完成') AS before_termination,
                   a.任务状态 <> '未阅读' AS was_read, a.任务状态 IN ('未完成', '待审核', '已完成') AS was_accepted,
                   a.任务状态 IN ('待审核', '已完成', '拒绝中', '已拒绝') AS requested,
                   a.任务状态 IN ('已完成', '已拒绝') AS decided, a.任务状态 = '被终止' AS was_terminated,
                   STR_TO_DATE(t.发布时间, '%Y-%m-%d %H:%i:%s') AS published,
                   STR_TO_DATE(NULLIF(t.终止日期, ''), '%Y-%c-%e') AS ending
            FROM zg_rwsp a JOIN zg_rwnr t ON t.id = CAST(a.任务编号 AS UNSIGNED)) q) j
JOIN seq_1_to_6 s ON (s.seq = 1) OR (s.seq = 2 AND j.was_read) OR (s.seq = 3 AND j.was_accepted AND NOT j.refusal)
                  OR (s.seq = 4 AND j.requested) OR (s.seq = 5 AND j.decided) OR (s.seq = 6 AND j.was_terminated);

-- Rights under the task menu: the managers may issue tasks.
INSERT INTO suite_permissions (employee, menu, rights)
SELECT 员工编号, '0701', IF(id >= @first_manager AND id < @first_manager + @managers, '01,02,04,05,06,07,', '01,04,05,06,')
FROM personnel_file;

DROP TEMPORARY TABLE bench_lists;
DROP TEMPORARY TABLE bench_slots;
ANALYZE TABLE zg_rwnr, zg_rwsp, zg_rwxj, zg_rwsp_journal, personnel_file, personmanage_sort;

-- What the benchmark reads back: who it signs in as and which departments it publishes to.
CREATE TABLE bench_generated (
  seed INT NOT NULL,
  scale DOUBLE NOT NULL,
  recipient VARCHAR(20) NOT NULL,
  issuer VARCHAR(20) NOT NULL,
  publish_departments VARCHAR(100) NOT NULL,
  generator VARCHAR(64) NOT NULL
) ENGINE=InnoDB;
INSERT INTO bench_generated (seed, scale, recipient, issuer, publish_departments, generator)
VALUES (@seed, @scale, LPAD(1, 6, '0'), LPAD(@first_manager, 6, '0'), '53,54', COALESCE(@generator, ''));
