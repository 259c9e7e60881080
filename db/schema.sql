-- The task tables and the two personnel tables they read. Runs as one batch of statements.
-- The tables take the database's character set (utf8mb4, utf8mb3 or GBK). Codes, states, flags, id
-- lists and times are compared exactly (BINARY: that set's binary collation); names, titles and
-- contents are free text in the database's collation. Ids kept in text columns (任务编号) are decimal text: compare them with
-- quoted texts so that the indexes serve.

CREATE TABLE IF NOT EXISTS zg_rwnr (
  id INT NOT NULL AUTO_INCREMENT,
  发送人编号 VARCHAR(20) BINARY NOT NULL DEFAULT '',
  接收部门编号 TEXT BINARY NOT NULL DEFAULT '',
  接收人编号 TEXT BINARY NOT NULL DEFAULT '',
  创建时间 VARCHAR(30) BINARY NOT NULL DEFAULT '',
  发布时间 VARCHAR(30) BINARY NOT NULL DEFAULT '',
  生效日期 VARCHAR(20) BINARY NOT NULL DEFAULT '',
  终止日期 VARCHAR(20) BINARY NOT NULL DEFAULT '',
  任务标题 VARCHAR(200) NOT NULL DEFAULT '',
  任务内容 TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY idx_zg_rwnr_sender (发送人编号)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS zg_rwsp (
  编号 INT NOT NULL AUTO_INCREMENT,
  职工编号 VARCHAR(20) BINARY NOT NULL DEFAULT '',
  任务编号 VARCHAR(20) BINARY NOT NULL DEFAULT '',
  是否查看 VARCHAR(10) BINARY NOT NULL DEFAULT '',
  任务状态 VARCHAR(20) BINARY NOT NULL DEFAULT '',
  PRIMARY KEY (编号),
  -- One assignment per recipient and task, also when two hosts open a task at the same moment.
  UNIQUE KEY uq_zg_rwsp_employee_task (职工编号, 任务编号),
  KEY idx_zg_rwsp_employee_state (职工编号, 任务状态),
  KEY idx_zg_rwsp_task (任务编号)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS zg_rwxj (
  编号 INT NOT NULL AUTO_INCREMENT,
  发送人编号 VARCHAR(20) BINARY NOT NULL DEFAULT '',
  接收人编号 VARCHAR(20) BINARY NOT NULL DEFAULT '',
  时间 VARCHAR(30) BINARY NOT NULL DEFAULT '',
  任务编号 VARCHAR(20) BINARY NOT NULL DEFAULT '',
  发布状态 VARCHAR(10) BINARY NOT NULL DEFAULT '',
  信件标题 VARCHAR(200) NOT NULL DEFAULT '',
  信件内容 TEXT NOT NULL DEFAULT '',
  信件类型 VARCHAR(20) BINARY NOT NULL DEFAULT '',
  PRIMARY KEY (编号),
  KEY idx_zg_rwxj_sender (发送人编号, 发布状态),
  KEY idx_zg_rwxj_addressee (接收人编号, 发布状态),
  KEY idx_zg_rwxj_assignment (任务编号)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS personnel_file (
  id INT NOT NULL AUTO_INCREMENT,
  员工编号 VARCHAR(20) BINARY NOT NULL,
  姓名 VARCHAR(50) NOT NULL DEFAULT '',
  所属部门 VARCHAR(20) BINARY NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY idx_personnel_file_number (员工编号),
  KEY idx_personnel_file_department (所属部门)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS personmanage_sort (
  id INT NOT NULL AUTO_INCREMENT,
  类别编号 VARCHAR(20) BINARY NOT NULL DEFAULT '',
  类别名称 VARCHAR(100) NOT NULL DEFAULT '',
  上级编号 VARCHAR(20) BINARY NOT NULL DEFAULT '0',
  分类项 VARCHAR(20) BINARY NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY idx_personmanage_sort_code (类别编号),
  KEY idx_personmanage_sort_kind_parent (分类项, 上级编号)
) ENGINE=InnoDB;

-- recipient index
-- The elements of the two id lists of every task, one row each (kind 'd' for 接收部门编号, 'p' for
-- 接收人编号), so that a user's tasks are found by key instead of by reading every list. The
-- triggers keep it true for every writer of zg_rwnr; the lists stay the stored truth. An element
-- is a non-empty text between two commas: exactly what the containment rule ",X," matches. Codes
-- compare without padding, as LIKE does. Elements beyond 255 characters are not kept (no employee
-- number or department code is that long); readers look such values up in the lists. The comment
-- 'filling' marks an index that db/upgrade/recipient_index has not finished filling.
--
-- Each row also carries its task's title and content, of the type and collation zg_rwnr gives them
-- (the upgrade script makes them so where its columns differ; NULL only where the task's is), so that a search tests a user's tasks
-- where his index rows lie together instead of reading each task from wherever it is stored.
--
-- A list is split as a JSON array: JSON_QUOTE escapes every character JSON needs escaped and none
-- of its escapes holds a comma, so replacing each comma by "," gives one array item per piece; the
-- first piece (before the first comma) and the last (after the last) are no elements. The elements
-- of both lists are deduplicated before the texts join them: a union of rows with a TEXT column
-- would go through a temporary table on disk (twice the time for a list of 1,000 people). The
-- pieces are utf8mb4, JSON's own set, whatever the lists' set: it holds every character of any of
-- them, and an element converts back to the index's set unchanged as it is stored.
--
-- The index takes its definitions from this database's zg_rwnr: the codes the character set of the
-- lists, with that set's binary collation without padding; the copies the type and collation of the
-- texts. A new index gets the comment @zg_rwnr_recipients_comment when it is set (the upgrade sets
-- 'filling').
SET @zg_rwnr_recipients_copies = (
  SELECT GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '` ', COLUMN_TYPE, ' CHARACTER SET ', CHARACTER_SET_NAME,
                             ' COLLATE ', COLLATION_NAME, ' NULL') ORDER BY ORDINAL_POSITION SEPARATOR ', ')
  FROM information_schema.COLUMNS
  WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'zg_rwnr' AND COLUMN_NAME IN ('任务标题', '任务内容'));
SET @zg_rwnr_recipients_table = (
  SELECT CONCAT('CREATE TABLE IF NOT EXISTS zg_rwnr_recipients (task_id INT NOT NULL, kind CHAR(1) BINARY NOT NULL, ',
                'code VARCHAR(255) CHARACTER SET ', CHARACTER_SET_NAME, ' COLLATE ', CHARACTER_SET_NAME,
                '_nopad_bin NOT NULL, ', @zg_rwnr_recipients_copies, ', PRIMARY KEY (kind, code, task_id), ',
                'KEY idx_zg_rwnr_recipients_task (task_id)) ENGINE=InnoDB COMMENT ',
                QUOTE(COALESCE(@zg_rwnr_recipients_comment, '')))
  FROM information_schema.COLUMNS
  WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'zg_rwnr' AND COLUMN_NAME = '接收人编号');
PREPARE zg_rwnr_recipients_table FROM @zg_rwnr_recipients_table;
EXECUTE zg_rwnr_recipients_table;
DEALLOCATE PREPARE zg_rwnr_recipients_table;

-- An index made before it carried the texts gets the two columns, empty, and counts as filling until
-- db/upgrade/recipient_index has filled them (the triggers below write them).
SET @zg_rwnr_recipients_copies = IF(
  (SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()
     AND TABLE_NAME = 'zg_rwnr_recipients' AND COLUMN_NAME IN ('任务标题', '任务内容')) = 0,
  CONCAT('ALTER TABLE zg_rwnr_recipients ADD COLUMN (', @zg_rwnr_recipients_copies, '), COMMENT ''filling'''),
  'DO 0');
PREPARE zg_rwnr_recipients_copies FROM @zg_rwnr_recipients_copies;
EXECUTE zg_rwnr_recipients_copies;
DEALLOCATE PREPARE zg_rwnr_recipients_copies;

-- TRUNCATE fires no trigger: who empties zg_rwnr that way empties zg_rwnr_recipients with it
-- (db/upgrade/check_recipient_index finds what was left). The new task's elements are only added:
-- a statement that first looked for rows kept under the new id would lock the end of the index,
-- and two publications at once would deadlock on it.
CREATE OR REPLACE TRIGGER zg_rwnr_recipients_insert AFTER INSERT ON zg_rwnr FOR EACH ROW
  INSERT INTO zg_rwnr_recipients (task_id, kind, code, 任务标题, 任务内容)
  SELECT NEW.id, e.kind, e.code, NEW.任务标题, NEW.任务内容
  FROM (
    SELECT 'd' AS kind, e.code
    FROM JSON_TABLE(CONCAT('[', REPLACE(JSON_QUOTE(NEW.接收部门编号), ',', '","'), ']'), '$[*]'
                    COLUMNS (n FOR ORDINALITY, code VARCHAR(256) CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin PATH '$')) e
    WHERE e.n > 1 AND e.n <= LENGTH(NEW.接收部门编号) - LENGTH(REPLACE(NEW.接收部门编号, ',', '')) AND e.code <> ''
      AND CHAR_LENGTH(e.code) <= 255
    UNION
    SELECT 'p' AS kind, e.code
    FROM JSON_TABLE(CONCAT('[', REPLACE(JSON_QUOTE(NEW.接收人编号), ',', '","'), ']'), '$[*]'
                    COLUMNS (n FOR ORDINALITY, code VARCHAR(256) CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin PATH '$')) e
    WHERE e.n > 1 AND e.n <= LENGTH(NEW.接收人编号) - LENGTH(REPLACE(NEW.接收人编号, ',', '')) AND e.code <> ''
      AND CHAR_LENGTH(e.code) <= 255) e;

-- An update that changes a list (or the id) replaces the task's elements: the old go here, the new
-- are added by the trigger that follows, which repeats the split of the insert trigger (one stored
-- procedure for both, its lists and texts passed as parameters, made them 15–25 % slower).
CREATE OR REPLACE TRIGGER zg_rwnr_recipients_update_old AFTER UPDATE ON zg_rwnr FOR EACH ROW
  DELETE FROM zg_rwnr_recipients
  WHERE task_id = OLD.id AND NOT (NEW.id <=> OLD.id AND NEW.接收部门编号 <=> OLD.接收部门编号 AND
                                  NEW.接收人编号 <=> OLD.接收人编号);

CREATE OR REPLACE TRIGGER zg_rwnr_recipients_update_new AFTER UPDATE ON zg_rwnr FOR EACH ROW
  FOLLOWS zg_rwnr_recipients_update_old
  INSERT INTO zg_rwnr_recipients (task_id, kind, code, 任务标题, 任务内容)
  SELECT NEW.id, e.kind, e.code, NEW.任务标题, NEW.任务内容
  FROM (
    SELECT 'd' AS kind, e.code
    FROM JSON_TABLE(CONCAT('[', REPLACE(JSON_QUOTE(NEW.接收部门编号), ',', '","'), ']'), '$[*]'
                    COLUMNS (n FOR ORDINALITY, code VARCHAR(256) CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin PATH '$')) e
    WHERE e.n > 1 AND e.n <= LENGTH(NEW.接收部门编号) - LENGTH(REPLACE(NEW.接收部门编号, ',', '')) AND e.code <> ''
      AND CHAR_LENGTH(e.code) <= 255
    UNION
    SELECT 'p' AS kind, e.code
    FROM JSON_TABLE(CONCAT('[', REPLACE(JSON_QUOTE(NEW.接收人编号), ',', '","'), ']'), '$[*]'
                    COLUMNS (n FOR ORDINALITY, code VARCHAR(256) CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin PATH '$')) e
    WHERE e.n > 1 AND e.n <= LENGTH(NEW.接收人编号) - LENGTH(REPLACE(NEW.接收人编号, ',', '')) AND e.code <> ''
      AND CHAR_LENGTH(e.code) <= 255) e
  WHERE NOT (NEW.id <=> OLD.id AND NEW.接收部门编号 <=> OLD.接收部门编号 AND NEW.接收人编号 <=> OLD.接收人编号);

-- A changed title or content is copied to the elements the lists kept. Compared as bytes: the
-- columns' collation takes "A" and "a" for one text, the exact search does not.
CREATE OR REPLACE TRIGGER zg_rwnr_recipients_update_text AFTER UPDATE ON zg_rwnr FOR EACH ROW
  FOLLOWS zg_rwnr_recipients_update_new
  UPDATE zg_rwnr_recipients SET 任务标题 = NEW.任务标题, 任务内容 = NEW.任务内容
  WHERE task_id = NEW.id AND NOT (CAST(NEW.任务标题 AS BINARY) <=> CAST(OLD.任务标题 AS BINARY) AND
                                  CAST(NEW.任务内容 AS BINARY) <=> CAST(OLD.任务内容 AS BINARY));

CREATE OR REPLACE TRIGGER zg_rwnr_recipients_delete AFTER DELETE ON zg_rwnr FOR EACH ROW
  DELETE FROM zg_rwnr_recipients WHERE task_id = OLD.id;
-- end of the recipient index

-- assignment journal
-- One row per change of an assignment, written by the change's own transaction: created at
-- publication (or when a department's member first opens the task), read, accepted, requested by a
-- letter, approved, terminated, urged, reminded, escalated. Urging, reminders and escalation keep
-- the state (state_before = state_after) and name whom they notified, on which channel, with which
-- step and message. changed_at is the server's time of the change. A deleted task takes its rows
-- with it. History, supervision and statistics read this table and the letters.
CREATE TABLE IF NOT EXISTS zg_rwsp_journal (
  id BIGINT NOT NULL AUTO_INCREMENT,
  assignment_id INT NOT NULL,
  task_id INT NOT NULL,
  employee VARCHAR(20) BINARY NOT NULL,
  state_before VARCHAR(20) BINARY NOT NULL DEFAULT '',
  state_after VARCHAR(20) BINARY NOT NULL,
  changed_at DATETIME NOT NULL,
  actor VARCHAR(20) BINARY NOT NULL DEFAULT '',
  cause VARCHAR(20) BINARY NOT NULL,
  letter_id INT NULL,
  notified VARCHAR(20) BINARY NOT NULL DEFAULT '',
  channel VARCHAR(20) BINARY NOT NULL DEFAULT '',
  step VARCHAR(40) BINARY NOT NULL DEFAULT '',
  message VARCHAR(500) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY idx_zg_rwsp_journal_task (task_id, assignment_id),
  KEY idx_zg_rwsp_journal_assignment (assignment_id, cause, changed_at),
  KEY idx_zg_rwsp_journal_notified (notified, changed_at),
  KEY idx_zg_rwsp_journal_time (changed_at)
) ENGINE=InnoDB;
-- end of the assignment journal

-- statistics figures
-- What the supervision statistics count, kept true by triggers as assignments, tasks and the journal
-- change, so that a period's figures are read from a few rows per department however large the
-- company. zg_rw_stat_assignments holds every assignment as the figures count it: the recipient's
-- department when the assignment was made (a later move does not rewrite a closed month), the task's
-- issuer, publication and end days (kept per task in zg_rw_stat_tasks, read from the stored texts
-- once), and counts_as, its category:
--   1 completed on time (approved on or before the end day, or without one), 2 completed late,
--   3 completed without a recorded approval (older than the journal), 4 refused, 5 terminated,
--   6 open without an end day, 7 open with one.
-- Whether an open one is overdue depends on today and is decided when the figures are read: open_end
-- holds its end day, so the ones not yet due are found by their index.
-- zg_rw_stat_counts holds the assignments of each department and category per day and per month
-- (the row of the month's first day), once by publication and once by end day: the spans of
-- zg_rw_stat_spans.
-- A task is stored before its assignments: an assignment of no stored task is not counted.
-- TRUNCATE fires no trigger: who empties zg_rwnr or zg_rwsp that way empties these tables with them
-- (a row left under a reused id is replaced, and its counts with it).
-- db/upgrade/zg_rw_stat gives an existing database these tables, filled.
CREATE TABLE IF NOT EXISTS zg_rw_stat_tasks (
  task_id INT NOT NULL,
  issuer VARCHAR(20) BINARY NOT NULL,
  published DATE NULL,
  end_day DATE NULL,
  PRIMARY KEY (task_id)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS zg_rw_stat_assignments (
  assignment_id INT NOT NULL,
  task_id INT NOT NULL,
  employee VARCHAR(20) BINARY NOT NULL,
  department VARCHAR(20) BINARY NOT NULL DEFAULT '',
  issuer VARCHAR(20) BINARY NOT NULL,
  published DATE NULL,
  end_day DATE NULL,
  state VARCHAR(20) BINARY NOT NULL,
  done_day DATE NULL, -- the day of the last approval of its completion
  counts_as TINYINT NOT NULL DEFAULT 0,
  delay_days INT AS (IF(counts_as = 2, DATEDIFF(done_day, end_day), 0)) VIRTUAL,
  open_end DATE AS (IF(counts_as = 7, end_day, NULL)) PERSISTENT,
  PRIMARY KEY (assignment_id),
  KEY idx_zg_rw_stat_assignments_task (task_id),
  KEY idx_zg_rw_stat_assignments_published (published),
  KEY idx_zg_rw_stat_assignments_end (end_day),
  KEY idx_zg_rw_stat_assignments_issuer_published (issuer, published),
  KEY idx_zg_rw_stat_assignments_issuer_end (issuer, end_day),
  KEY idx_zg_rw_stat_assignments_department_published (department, published),
  KEY idx_zg_rw_stat_assignments_department_end (department, end_day),
  KEY idx_zg_rw_stat_assignments_open_end (open_end)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS zg_rw_stat_spans (
  basis CHAR(1) BINARY NOT NULL, -- 'p' by publication day, 'e' by end day
  span CHAR(1) BINARY NOT NULL,  -- 'd' the day, 'm' the month that begins on it
  PRIMARY KEY (basis, span)
) ENGINE=InnoDB;
INSERT IGNORE INTO zg_rw_stat_spans (basis, span) VALUES ('p', 'd'), ('p', 'm'), ('e', 'd'), ('e', 'm');

CREATE TABLE IF NOT EXISTS zg_rw_stat_counts (
  basis CHAR(1) BINARY NOT NULL,
  span CHAR(1) BINARY NOT NULL,
  day DATE NOT NULL,
  department VARCHAR(20) BINARY NOT NULL,
  counts_as TINYINT NOT NULL,
  assignments INT NOT NULL,
  delay_days BIGINT NOT NULL,
  PRIMARY KEY (basis, span, day, department, counts_as)
) ENGINE=InnoDB;

-- The day of a stored time or date ("2027-1-4", "2027-01-04 09:30:00"); NULL for any other text or an
-- impossible date, without the warning that would fail the writing statement in strict mode.
CREATE OR REPLACE FUNCTION zg_rw_stat_day(t VARCHAR(30)) RETURNS DATE DETERMINISTIC NO SQL
RETURN (SELECT IF(y >= 1000 AND m BETWEEN 1 AND 12 AND d BETWEEN 1 AND DAYOFMONTH(LAST_DAY(MAKEDATE(y, 1) + INTERVAL m - 1 MONTH)),
                  MAKEDATE(y, 1) + INTERVAL m - 1 MONTH + INTERVAL d - 1 DAY, NULL)
        FROM (SELECT CAST(SUBSTRING_INDEX(s, '-', 1) AS UNSIGNED) AS y,
                     CAST(SUBSTRING_INDEX(SUBSTRING_INDEX(s, '-', 2), '-', -1) AS UNSIGNED) AS m,
                     CAST(SUBSTRING_INDEX(s, '-', -1) AS UNSIGNED) AS d
              FROM (SELECT SUBSTRING_INDEX(t, ' ', 1) AS s) p
              WHERE s REGEXP '^[0-9]{4}-[0-9]{1,2}-[0-9]{1,2}$') q);

CREATE OR REPLACE FUNCTION zg_rw_stat_counts_as(state VARCHAR(20), end_day DATE, done_day DATE) RETURNS TINYINT DETERMINISTIC NO SQL
RETURN CASE WHEN state = '已完成' THEN CASE WHEN done_day IS NULL THEN 3 WHEN end_day IS NULL OR done_day <= end_day THEN 1 ELSE 2 END
            WHEN state = '已拒绝' THEN 4 WHEN state = '被终止' THEN 5 WHEN end_day IS NULL THEN 6 ELSE 7 END;

CREATE OR REPLACE TRIGGER zg_rw_stat_assignments_categorise_new BEFORE INSERT ON zg_rw_stat_assignments FOR EACH ROW
  SET NEW.counts_as = zg_rw_stat_counts_as(NEW.state, NEW.end_day, NEW.done_day);
CREATE OR REPLACE TRIGGER zg_rw_stat_assignments_categorise BEFORE UPDATE ON zg_rw_stat_assignments FOR EACH ROW
  SET NEW.counts_as = zg_rw_stat_counts_as(NEW.state, NEW.end_day, NEW.done_day);

-- Adds an assignment (p_sign 1) to the row of each span of zg_rw_stat_counts that has a day for it,
-- or takes it away (-1); 0 does nothing.
CREATE OR REPLACE PROCEDURE zg_rw_stat_count(p_department VARCHAR(20), p_published DATE, p_end_day DATE,
                                             p_counts_as TINYINT, p_delay_days INT, p_sign INT)
  INSERT INTO zg_rw_stat_counts (basis, span, day, department, counts_as, assignments, delay_days)
  SELECT s.basis, s.span, IF(s.basis = 'p', p_published, p_end_day)
           - INTERVAL IF(s.span = 'm', DAYOFMONTH(IF(s.basis = 'p', p_published, p_end_day)) - 1, 0) DAY,
         p_department, p_counts_as, p_sign, p_sign * p_delay_days
  FROM zg_rw_stat_spans s WHERE p_sign <> 0 AND IF(s.basis = 'p', p_published, p_end_day) IS NOT NULL
  ON DUPLICATE KEY UPDATE assignments = assignments + VALUES(assignments),
                          delay_days = zg_rw_stat_counts.delay_days + VALUES(delay_days);

CREATE OR REPLACE TRIGGER zg_rw_stat_assignments_count_new AFTER INSERT ON zg_rw_stat_assignments FOR EACH ROW
  CALL zg_rw_stat_count(NEW.department, NEW.published, NEW.end_day, NEW.counts_as, NEW.delay_days, 1);
CREATE OR REPLACE TRIGGER zg_rw_stat_assignments_uncount AFTER DELETE ON zg_rw_stat_assignments FOR EACH ROW
  CALL zg_rw_stat_count(OLD.department, OLD.published, OLD.end_day, OLD.counts_as, OLD.delay_days, -1);
-- A change that leaves every counted value as it was (a recipient who reads or accepts) counts nothing.
CREATE OR REPLACE TRIGGER zg_rw_stat_assignments_uncount_old AFTER UPDATE ON zg_rw_stat_assignments FOR EACH ROW
  CALL zg_rw_stat_count(OLD.department, OLD.published, OLD.end_day, OLD.counts_as, OLD.delay_days,
                        IF(OLD.department <=> NEW.department AND OLD.published <=> NEW.published
                           AND OLD.end_day <=> NEW.end_day AND OLD.counts_as <=> NEW.counts_as
                           AND OLD.delay_days <=> NEW.delay_days, 0, -1));
CREATE OR REPLACE TRIGGER zg_rw_stat_assignments_count_changed AFTER UPDATE ON zg_rw_stat_assignments FOR EACH ROW
  FOLLOWS zg_rw_stat_assignments_uncount_old
  CALL zg_rw_stat_count(NEW.department, NEW.published, NEW.end_day, NEW.counts_as, NEW.delay_days,
                        IF(OLD.department <=> NEW.department AND OLD.published <=> NEW.published
                           AND OLD.end_day <=> NEW.end_day AND OLD.counts_as <=> NEW.counts_as
                           AND OLD.delay_days <=> NEW.delay_days, 0, 1));

-- The sources. A task's days are read from its texts when it is stored or changed; its assignments
-- take them from there. The task is found by its id, which 任务编号 holds as decimal text.
CREATE OR REPLACE TRIGGER zg_rw_stat_task_made AFTER INSERT ON zg_rwnr FOR EACH ROW
  REPLACE INTO zg_rw_stat_tasks (task_id, issuer, published, end_day)
  VALUES (NEW.id, NEW.发送人编号, zg_rw_stat_day(NEW.发布时间), zg_rw_stat_day(NEW.终止日期));
CREATE OR REPLACE TRIGGER zg_rw_stat_task_changed AFTER UPDATE ON zg_rwnr FOR EACH ROW
  INSERT INTO zg_rw_stat_tasks (task_id, issuer, published, end_day)
  SELECT NEW.id, NEW.发送人编号, zg_rw_stat_day(NEW.发布时间), zg_rw_stat_day(NEW.终止日期) FROM DUAL
  WHERE NOT (NEW.发送人编号 <=> OLD.发送人编号 AND NEW.发布时间 <=> OLD.发布时间 AND NEW.终止日期 <=> OLD.终止日期)
  ON DUPLICATE KEY UPDATE issuer = VALUES(issuer), published = VALUES(published), end_day = VALUES(end_day);
CREATE OR REPLACE TRIGGER zg_rw_stat_task_deleted AFTER DELETE ON zg_rwnr FOR EACH ROW
  DELETE FROM zg_rw_stat_tasks WHERE task_id = OLD.id;
CREATE OR REPLACE TRIGGER zg_rw_stat_task_days AFTER UPDATE ON zg_rw_stat_tasks FOR EACH ROW
  UPDATE zg_rw_stat_assignments SET issuer = NEW.issuer, published = NEW.published, end_day = NEW.end_day
  WHERE task_id = NEW.task_id;

CREATE OR REPLACE TRIGGER zg_rw_stat_assignment_made AFTER INSERT ON zg_rwsp FOR EACH ROW
  REPLACE INTO zg_rw_stat_assignments (assignment_id, task_id, employee, department, issuer, published, end_day, state)
  SELECT NEW.编号, t.task_id, NEW.职工编号,
         COALESCE((SELECT p.所属部门 FROM personnel_file p WHERE p.员工编号 = NEW.职工编号), ''),
         t.issuer, t.published, t.end_day, NEW.任务状态
  FROM zg_rw_stat_tasks t
  WHERE t.task_id = IF(NEW.任务编号 REGEXP '^[0-9]{1,9}$', CAST(NEW.任务编号 AS UNSIGNED), NULL);
CREATE OR REPLACE TRIGGER zg_rw_stat_assignment_changed AFTER UPDATE ON zg_rwsp FOR EACH ROW
  UPDATE zg_rw_stat_assignments SET state = NEW.任务状态
  WHERE assignment_id = NEW.编号 AND NOT (NEW.任务状态 <=> OLD.任务状态);
CREATE OR REPLACE TRIGGER zg_rw_stat_assignment_deleted AFTER DELETE ON zg_rwsp FOR EACH ROW
  DELETE FROM zg_rw_stat_assignments WHERE assignment_id = OLD.编号;
CREATE OR REPLACE TRIGGER zg_rw_stat_approved AFTER INSERT ON zg_rwsp_journal FOR EACH ROW
  UPDATE zg_rw_stat_assignments SET done_day = GREATEST(COALESCE(done_day, DATE(NEW.changed_at)), DATE(NEW.changed_at))
  WHERE assignment_id = NEW.assignment_id AND NEW.cause = 'approved' AND NEW.state_after = '已完成';
-- end of the statistics figures

-- daily job
-- The working-day calendar: the days of a loaded year that differ from their weekday, a holiday
-- ('holiday') or a make-up working day on a weekend ('workday'), and the years loaded. A year
-- without a row in zg_rw_calendar_years counts every day as a working day.
CREATE TABLE IF NOT EXISTS zg_rw_calendar (
  day DATE NOT NULL,
  kind VARCHAR(10) BINARY NOT NULL,
  name VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (day)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS zg_rw_calendar_years (
  year SMALLINT NOT NULL,
  imported_at DATETIME NOT NULL,
  PRIMARY KEY (year)
) ENGINE=InnoDB;

-- Recurring tasks: what each occurrence publishes (recipients as the id lists of zg_rwnr), the rule
-- ('weekly' on the weekdays of the mask, bit 0 Monday; 'monthday' on day n; 'monthworkday' on the
-- n-th working day; 'everyn' every n working days from the first day), the working days each
-- occurrence runs, and how many missed occurrences a late run still publishes (catch_up).
CREATE TABLE IF NOT EXISTS zg_rw_series (
  id INT NOT NULL AUTO_INCREMENT,
  issuer VARCHAR(20) BINARY NOT NULL,
  departments TEXT BINARY NOT NULL DEFAULT '',
  employees TEXT BINARY NOT NULL DEFAULT '',
  title VARCHAR(200) NOT NULL DEFAULT '',
  content TEXT NOT NULL DEFAULT '',
  rule VARCHAR(12) BINARY NOT NULL,
  weekdays TINYINT UNSIGNED NOT NULL DEFAULT 0,
  n INT NOT NULL DEFAULT 1,
  run_days INT NOT NULL DEFAULT 1,
  first_day DATE NOT NULL,
  last_day DATE NULL,
  active TINYINT NOT NULL DEFAULT 1,
  catch_up INT NOT NULL DEFAULT 1,
  PRIMARY KEY (id),
  KEY idx_zg_rw_series_issuer (issuer)
) ENGINE=InnoDB;

-- Each occurrence of a series, published at most once: the key is the series and the day the rule
-- gives (an occurrence moved off a free day keeps its day here). task_id is the published task.
CREATE TABLE IF NOT EXISTS zg_rw_series_occurrences (
  series_id INT NOT NULL,
  day DATE NOT NULL,
  task_id INT NOT NULL,
  published_at DATETIME NOT NULL,
  PRIMARY KEY (series_id, day),
  KEY idx_zg_rw_series_occurrences_task (task_id)
) ENGINE=InnoDB;

-- The escalation ladder: an issuer's steps (issuer '' is the company's default, used for issuers
-- without steps of their own). A step notifies whom ('recipient', 'head' of the recipient's
-- department, 'supervisor' of the issuer's department, 'issuer') on the working day offset_days
-- from the end date (negative before it, 1 the first working day after), then, when repeat_every
-- is above 0, every repeat_every working days while the assignment is open.
CREATE TABLE IF NOT EXISTS zg_rw_ladder_steps (
  issuer VARCHAR(20) BINARY NOT NULL DEFAULT '',
  step_no INT NOT NULL,
  offset_days INT NOT NULL,
  whom VARCHAR(12) BINARY NOT NULL,
  repeat_every INT NOT NULL DEFAULT 0,
  PRIMARY KEY (issuer, step_no)
) ENGINE=InnoDB;

-- The head and the supervisor of a department (personmanage_sort 类别编号 of kind 'bm'); a
-- department without one uses its parent's.
CREATE TABLE IF NOT EXISTS zg_rw_department_heads (
  department VARCHAR(20) BINARY NOT NULL,
  head VARCHAR(20) BINARY NOT NULL DEFAULT '',
  supervisor VARCHAR(20) BINARY NOT NULL DEFAULT '',
  PRIMARY KEY (department)
) ENGINE=InnoDB;

-- The one notification a person gets from the daily job on a day; its row is written in the
-- transaction that sends it, so that a second run, or one on another machine, sends nothing.
CREATE TABLE IF NOT EXISTS zg_rw_digests (
  employee VARCHAR(20) BINARY NOT NULL,
  day DATE NOT NULL,
  items INT NOT NULL,
  PRIMARY KEY (employee, day)
) ENGINE=InnoDB;

-- What each run of a command without a window reported (the daily job, a calendar import), read
-- back by the host program that started it under its key.
CREATE TABLE IF NOT EXISTS zg_rw_runs (
  run_key VARCHAR(64) BINARY NOT NULL,
  command VARCHAR(20) BINARY NOT NULL,
  day DATE NOT NULL,
  finished_at DATETIME NOT NULL,
  succeeded TINYINT NOT NULL,
  report TEXT NOT NULL,
  PRIMARY KEY (run_key)
) ENGINE=InnoDB;
-- end of the daily job
