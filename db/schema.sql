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
  KEY idx_zg_rwnr_sender (发送人编号),
  -- Statistics of a period find publication times and end dates by their months' prefixes
  -- ("2027-1-", "2027-01-").
  KEY idx_zg_rwnr_published (发布时间),
  KEY idx_zg_rwnr_end (终止日期)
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
