-- Every change of an assignment's state during a load run, for the checks after it: written by
-- triggers with the administrator's rights, so the application account needs no access to it.
-- Run by scripts/load in the load database after the company is generated.
CREATE TABLE IF NOT EXISTS load_transitions (
  id INT NOT NULL AUTO_INCREMENT,
  assignment INT NOT NULL,
  employee VARCHAR(20) COLLATE utf8mb4_bin NOT NULL,
  task VARCHAR(20) COLLATE utf8mb4_bin NOT NULL,
  from_state VARCHAR(20) COLLATE utf8mb4_bin NULL,
  to_state VARCHAR(20) COLLATE utf8mb4_bin NOT NULL,
  at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP, -- the time of the changing statement
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
ALTER TABLE load_transitions ADD COLUMN IF NOT EXISTS at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP;

-- Both insert with VALUES: an INSERT ... SELECT takes the table's AUTO-INC lock, which every
-- writer of an assignment would then queue for, so that the run would measure this table.
DROP TRIGGER IF EXISTS load_assignment_created;
CREATE TRIGGER load_assignment_created AFTER INSERT ON zg_rwsp FOR EACH ROW
  INSERT INTO load_transitions (assignment, employee, task, from_state, to_state)
  VALUES (NEW.编号, NEW.职工编号, NEW.任务编号, NULL, NEW.任务状态);

DROP TRIGGER IF EXISTS load_assignment_changed;
DELIMITER //
CREATE TRIGGER load_assignment_changed AFTER UPDATE ON zg_rwsp FOR EACH ROW
  IF NOT (NEW.任务状态 <=> OLD.任务状态) THEN
    INSERT INTO load_transitions (assignment, employee, task, from_state, to_state)
    VALUES (NEW.编号, NEW.职工编号, NEW.任务编号, OLD.任务状态, NEW.任务状态);
  END IF //
DELIMITER ;

-- What the users were told had happened, filled by task_load after the run.
CREATE TABLE IF NOT EXISTS load_claims (
  kind VARCHAR(20) NOT NULL,
  employee VARCHAR(20) COLLATE utf8mb4_bin NOT NULL,
  task VARCHAR(20) COLLATE utf8mb4_bin NOT NULL,
  assignment VARCHAR(20) COLLATE utf8mb4_bin NOT NULL,
  title VARCHAR(200) NOT NULL,
  letter VARCHAR(20) COLLATE utf8mb4_bin NOT NULL,
  KEY (kind)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
