-- The stand-in suite libraries' own tables, in the same database as the module's. Runs as one batch
-- of statements. The tables take the database's character set; codes and keys are compared exactly
-- (BINARY: that set's binary collation).

-- Titles: the row with the empty menu holds the suite's main title, the others a menu's subtitle.
CREATE TABLE IF NOT EXISTS suite_titles (
  menu VARCHAR(20) BINARY NOT NULL,
  title VARCHAR(200) NOT NULL DEFAULT '',
  PRIMARY KEY (menu)
) ENGINE=InnoDB;

-- A user's rights under a menu: right codes, each followed by "," ("01,02,04,").
CREATE TABLE IF NOT EXISTS suite_permissions (
  employee VARCHAR(20) BINARY NOT NULL,
  menu VARCHAR(20) BINARY NOT NULL,
  rights VARCHAR(200) BINARY NOT NULL DEFAULT '',
  PRIMARY KEY (employee, menu)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS suite_messages (
  code VARCHAR(30) BINARY NOT NULL,
  text VARCHAR(500) NOT NULL DEFAULT '',
  kind ENUM('information', 'warning', 'error', 'question') NOT NULL DEFAULT 'information',
  PRIMARY KEY (code)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS suite_configuration (
  config_group VARCHAR(20) BINARY NOT NULL,
  config_key VARCHAR(100) BINARY NOT NULL,
  value TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (config_group, config_key)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS suite_operation_log (
  id INT NOT NULL AUTO_INCREMENT,
  employee VARCHAR(20) BINARY NOT NULL DEFAULT '',
  module VARCHAR(20) BINARY NOT NULL DEFAULT '',
  operation VARCHAR(20) BINARY NOT NULL DEFAULT '',
  logged_statement MEDIUMTEXT NOT NULL,
  logged_at DATETIME NOT NULL,
  PRIMARY KEY (id),
  KEY idx_suite_operation_log_employee (employee, logged_at)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS suite_notifications (
  id INT NOT NULL AUTO_INCREMENT,
  sender VARCHAR(20) BINARY NOT NULL DEFAULT '',
  recipients TEXT BINARY NOT NULL,
  headline VARCHAR(200) NOT NULL DEFAULT '',
  detail TEXT NOT NULL,
  module VARCHAR(20) BINARY NOT NULL DEFAULT '',
  menu VARCHAR(20) BINARY NOT NULL DEFAULT '',
  item_id INT NOT NULL DEFAULT 0,
  sent_at DATETIME NOT NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB;

-- Display schemes of a list code: page size, the field whose value each row carries (also the
-- paging order) and whether the list code uses the scheme when the user has chosen none.
CREATE TABLE IF NOT EXISTS suite_display_schemes (
  scheme VARCHAR(20) BINARY NOT NULL,
  list_code VARCHAR(20) BINARY NOT NULL,
  name VARCHAR(100) NOT NULL DEFAULT '',
  page_size INT NOT NULL DEFAULT 20,
  key_field VARCHAR(64) NOT NULL DEFAULT 'id',
  newest_first TINYINT NOT NULL DEFAULT 1,
  is_default TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (scheme),
  KEY idx_suite_display_schemes_list (list_code)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS suite_scheme_columns (
  scheme VARCHAR(20) BINARY NOT NULL,
  position INT NOT NULL,
  field VARCHAR(64) NOT NULL,
  title VARCHAR(100) NOT NULL DEFAULT '',
  width INT NOT NULL DEFAULT 100,
  PRIMARY KEY (scheme, position)
) ENGINE=InnoDB;

-- The scheme a user chose for a list code in the filter dialog.
CREATE TABLE IF NOT EXISTS suite_user_schemes (
  employee VARCHAR(20) BINARY NOT NULL,
  list_code VARCHAR(20) BINARY NOT NULL,
  scheme VARCHAR(20) BINARY NOT NULL,
  PRIMARY KEY (employee, list_code)
) ENGINE=InnoDB;
